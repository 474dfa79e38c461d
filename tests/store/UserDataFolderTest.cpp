#include "store/PHomeFolder.h"
#include "store/PInstalledData.h"
#include "store/PUserDataFolder.h"

#include "support/TemporaryFolder.h"
#include "platform/collect/SafeFileWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// An installation under a prefix of its own, laid out as `cmake --install` lays it out.
class UserDataFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        prefix = folder.Folder() / "prefix";
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share/vantiro/data");
        fs::create_directories(prefix / "share/vantiro/help");
        fs::create_directories(prefix / "share/vantiro/Waves");
        fs::create_directories(prefix / "libexec/vantiro");
        TemporaryFolder::WriteAll((prefix / "bin/vantiro").string(), "program");
        TemporaryFolder::WriteAll((prefix / "libexec/vantiro/clustalw").string(), "adapter");
        TemporaryFolder::WriteAll(Shipped("PREF.TBL"), "shipped preferences");
        TemporaryFolder::WriteAll(Shipped("CODON.TBL"), "shipped codons");
        user = folder.Folder() / "user/.local/share/vantiro";
    }

    std::string Shipped(const std::string& table) const { return (prefix / "share/vantiro/data" / table).string(); }
    std::string Users(const std::string& table) const { return (user / "data" / table).string(); }
    PInstalledData Installed() const
    {
        const auto installed = PInstalledData::BesideProgram(prefix / "bin/vantiro");
        EXPECT_TRUE(installed.has_value());
        return installed.value_or(PInstalledData({}, {}));
    }

    TemporaryFolder folder;
    fs::path prefix;
    fs::path user;
};

TEST_F(UserDataFolderTest, FindsTheShippedFoldersOnlyBesideAnInstalledProgram)
{
    const PInstalledData installed = Installed();
    EXPECT_EQ(installed.GetFolder(), prefix / "share/vantiro");
    EXPECT_EQ(installed.GetAdapter(), prefix / "libexec/vantiro/clustalw");
    EXPECT_FALSE(PInstalledData::BesideProgram(folder.Folder() / "build/vantiro5").has_value());
}

TEST_F(UserDataFolderTest, TheFirstStartCopiesTheTablesAndPointsAtTheShippedFolders)
{
    std::string error;
    ASSERT_TRUE(PUserDataFolder::Prepare(Installed(), user, error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(Users("PREF.TBL")), "shipped preferences");
    EXPECT_EQ(TemporaryFolder::ReadAll(Users("CODON.TBL")), "shipped codons");
    EXPECT_FALSE(fs::is_symlink(Users("PREF.TBL")));
    EXPECT_EQ(fs::read_symlink(user / "help"), prefix / "share/vantiro/help");
    EXPECT_EQ(fs::read_symlink(user / "Waves"), prefix / "share/vantiro/Waves");
    EXPECT_EQ(TemporaryFolder::ReadAll(Users("clustalw")), "adapter");
    // Another user of the machine cannot look in.
    struct stat status {};
    ASSERT_EQ(stat(user.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(UserDataFolderTest, ATableThatExistsIsNeverOverwritten)
{
    std::string error;
    ASSERT_TRUE(PUserDataFolder::Prepare(Installed(), user, error)) << error;
    TemporaryFolder::WriteAll(Users("PREF.TBL"), "my own preferences");
    fs::remove(Users("CODON.TBL"));
    TemporaryFolder::WriteAll(Shipped("PREF.TBL"), "newer shipped preferences");
    ASSERT_TRUE(PUserDataFolder::Prepare(Installed(), user, error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(Users("PREF.TBL")), "my own preferences");
    // A table the user lost comes back from the defaults.
    EXPECT_EQ(TemporaryFolder::ReadAll(Users("CODON.TBL")), "shipped codons");
}

TEST_F(UserDataFolderTest, LinksFollowAMovedInstallationButTheUsersOwnFolderStays)
{
    std::string error;
    fs::create_directories(user);
    fs::create_directory(user / "help");
    TemporaryFolder::WriteAll((user / "help/mine.html").string(), "mine");
    fs::create_symlink("/nowhere/Waves", user / "Waves");
    ASSERT_TRUE(PUserDataFolder::Prepare(Installed(), user, error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll((user / "help/mine.html").string()), "mine");
    EXPECT_EQ(fs::read_symlink(user / "Waves"), prefix / "share/vantiro/Waves");
}

ssize_t FullDisk(int, const void*, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

// Installed under ~/.local, the shipped folder is ~/.local/share/vantiro: the user's tables must
// not lie where the next installation writes.
TEST_F(UserDataFolderTest, TheUsersTablesStayApartFromAnInstallationInTheSameFolder)
{
    EXPECT_EQ(PUserDataFolder::ApartFrom(Installed(), prefix / "share/vantiro"), prefix / "share/vantiro/user");
    EXPECT_EQ(PUserDataFolder::ApartFrom(Installed(), prefix / "share/./vantiro/"),
              prefix / "share/./vantiro/" / "user");
    EXPECT_EQ(PUserDataFolder::ApartFrom(Installed(), user), user);
    std::string error;
    ASSERT_TRUE(PUserDataFolder::Prepare(Installed(), prefix / "share/vantiro/user", error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll((prefix / "share/vantiro/user/data/PREF.TBL").string()), "shipped preferences");
}

TEST_F(UserDataFolderTest, AFullDiskLeavesNoHalfTableAndSaysWhy)
{
    const SafeFileWriter::WriteCall kept = SafeFileWriter::ReplaceWriteCall(&FullDisk);
    std::string error;
    const bool prepared = PUserDataFolder::Prepare(Installed(), user, error);
    SafeFileWriter::ReplaceWriteCall(kept);
    EXPECT_FALSE(prepared);
    EXPECT_NE(error.find(user.string() + "/data/"), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(user / "data"));
    // With room again the next start makes them.
    ASSERT_TRUE(PUserDataFolder::Prepare(Installed(), user, error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(Users("PREF.TBL")), "shipped preferences");
}

TEST_F(UserDataFolderTest, AFolderThatCannotBeMadeIsNamed)
{
    TemporaryFolder::WriteAll((folder.Folder() / "file").string(), "");
    std::string error;
    EXPECT_FALSE(PUserDataFolder::Prepare(Installed(), folder.Folder() / "file/vantiro", error));
    EXPECT_EQ(error.rfind((folder.Folder() / "file").string(), 0), 0u) << error;
}

TEST(UserDataFolderLocateTest, FollowsTheBaseDirectoryRules)
{
    EXPECT_EQ(PUserDataFolder::Locate("/x/data", "/home/u"), fs::path("/x/data/vantiro"));
    // A relative value is to be ignored.
    EXPECT_EQ(PUserDataFolder::Locate("rel/data", "/home/u"), fs::path("/home/u/.local/share/vantiro"));
    EXPECT_EQ(PUserDataFolder::Locate(nullptr, "/home/u"), fs::path("/home/u/.local/share/vantiro"));
    EXPECT_EQ(PUserDataFolder::Locate(nullptr, nullptr), fs::path());
}

// The environment of a case, put back as it was afterwards.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* before = std::getenv(name);
            kept.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            if (value != nullptr)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~Environment()
    {
        for (const auto& [name, value] : kept) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

// The one rule of the windows and the subcommands, each step going before the next.
TEST_F(UserDataFolderTest, TheHomeFolderIsNamedThenVantiroHomeThenTheUsersFolderThenTheStartFolder)
{
    const fs::path current = fs::current_path();
    const std::string xdg = (folder.Folder() / "xdg").string();
    const fs::path program = prefix / "bin/vantiro", notInstalled = folder.Folder() / "build/vantiro5";
    const struct {
        std::optional<std::string> named;
        const char* vantiroHome;
        fs::path program;
        fs::path home;
    } cases[] = {
        {"mine", "/elsewhere", program, current / "mine"},
        {std::nullopt, "/elsewhere", program, "/elsewhere"},
        {std::nullopt, "", program, folder.Folder() / "xdg/vantiro"},
        {std::nullopt, nullptr, program, folder.Folder() / "xdg/vantiro"},
        {std::nullopt, nullptr, notInstalled, current},
    };
    for (const auto& c : cases) {
        const Environment environment{{"VANTIRO_HOME", c.vantiroHome}, {"XDG_DATA_HOME", xdg.c_str()}};
        std::string error;
        EXPECT_EQ(PHomeFolder::Choose(c.named, c.program, error), c.home) << c.home << ": " << error;
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(TemporaryFolder::ReadAll(xdg + "/vantiro/data/PREF.TBL"), "shipped preferences");

    const Environment nowhere{{"VANTIRO_HOME", nullptr}, {"XDG_DATA_HOME", nullptr}, {"HOME", nullptr}};
    std::string error;
    EXPECT_EQ(PHomeFolder::Choose(std::nullopt, program, error), std::nullopt);
    EXPECT_EQ(error, "neither XDG_DATA_HOME nor HOME names a folder");
}

} // namespace
