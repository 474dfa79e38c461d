#include "platform/collect/PrivateFileWriter.h"
#include "platform/collect/PrivateFolder.h"
#include "platform/collect/PrivateFolderKey.h"
#include "platform/collect/ReadOnlyFileMap.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t PermissionsOf(const std::filesystem::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrivateFolder, IsMadeTheUsersAloneAndAnOwnFolderOpenToOthersIsClosed)
{
    const TemporaryFolder temporary;
    const std::filesystem::path made = temporary.Folder() / "made" / "cache";
    PrivateFolder fresh(made);
    ASSERT_TRUE(fresh.Open()) << fresh.Error();
    EXPECT_EQ(PermissionsOf(made), 0700u);

    const std::filesystem::path open = temporary.Folder() / "open";
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    PrivateFolder narrowed(open);
    ASSERT_TRUE(narrowed.Open()) << narrowed.Error();
    EXPECT_EQ(PermissionsOf(open), 0700u);
}

TEST(PrivateFolder, RefusesALinkAFileAndAnotherUsersFolder)
{
    const TemporaryFolder temporary;
    const std::filesystem::path real = temporary.Folder() / "real";
    std::filesystem::create_directory(real);
    std::filesystem::create_symlink(real, temporary.Folder() / "link");
    TemporaryFolder::WriteAll(temporary.PathOf("file"), "x");
    for (const char* name : {"link", "file"}) {
        PrivateFolder folder(temporary.Folder() / name);
        EXPECT_FALSE(folder.Open()) << name;
        EXPECT_EQ(folder.Error(), "The folder " + temporary.PathOf(name)
                                      + " is a symbolic link or no folder, not a folder of your own.");
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    const std::filesystem::path foreign = temporary.Folder() / "foreign";
    std::filesystem::create_directory(foreign);
    ASSERT_EQ(::chown(foreign.c_str(), 12345, 12345), 0);
    ::chmod(foreign.c_str(), 0777);
    PrivateFolder folder(foreign);
    EXPECT_FALSE(folder.Open());
    EXPECT_EQ(folder.Error(), "The folder " + foreign.string() + " belongs to another user.");
    EXPECT_EQ(PermissionsOf(foreign), 0777u);
}

// Only a regular file of the user's that no one else may touch is mapped; a link is not
// followed and a pipe not waited on.
TEST(PrivateFolder, MapsOnlyARegularFileOfTheUsersAlone)
{
    const TemporaryFolder temporary;
    PrivateFolder folder(temporary.Folder() / "cache");
    ASSERT_TRUE(folder.Open());
    const std::filesystem::path in = folder.Path();
    const std::string outside = temporary.PathOf("outside");
    TemporaryFolder::WriteAll(outside, "bytes");
    ::chmod(outside.c_str(), 0600);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool mapped;
    };
    const Case cases[] = {
        {"own", [](const std::string& path) { TemporaryFolder::WriteAll(path, "bytes"); ::chmod(path.c_str(), 0600); }, true},
        {"readable", [](const std::string& path) { TemporaryFolder::WriteAll(path, "bytes"); ::chmod(path.c_str(), 0644); }, false},
        {"writable", [](const std::string& path) { TemporaryFolder::WriteAll(path, "bytes"); ::chmod(path.c_str(), 0620); }, false},
        {"link", [&](const std::string& path) { std::filesystem::create_symlink(outside, path); }, false},
        {"pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, false},
        {"foreign",
         [](const std::string& path) {
             TemporaryFolder::WriteAll(path, "bytes");
             ::chmod(path.c_str(), 0600);
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(path.c_str(), 12345, 12345), 0);
             }
         },
         ::geteuid() != 0},
    };
    for (const Case& one : cases) {
        one.make((in / one.name).string());
        EXPECT_EQ(folder.Map(one.name)->Bytes(), one.mapped ? "bytes" : "") << one.name;
    }
}

// A new file replaces whatever stood at its name, a link included, and never writes through
// it; until Commit the old file stands; an uncommitted file leaves nothing behind.
TEST(PrivateFolder, WritesANewFileInPlaceOfALinkWithoutFollowingIt)
{
    const TemporaryFolder temporary;
    PrivateFolder folder(temporary.Folder() / "cache");
    ASSERT_TRUE(folder.Open());
    const std::string precious = temporary.PathOf("precious");
    TemporaryFolder::WriteAll(precious, "the user's own words");
    std::filesystem::create_symlink(precious, folder.Path() / "index");

    std::unique_ptr<PrivateFileWriter> abandoned = folder.Create("index");
    ASSERT_NE(abandoned, nullptr);
    ASSERT_TRUE(abandoned->Write("half"));
    EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
    abandoned.reset();
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"index"});

    std::unique_ptr<PrivateFileWriter> writer = folder.Create("index");
    ASSERT_TRUE(writer->Write("new ") && writer->Write("index"));
    ASSERT_TRUE(writer->Commit()) << writer->Error();
    EXPECT_EQ(TemporaryFolder::ReadAll(precious), "the user's own words");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "index"));
    EXPECT_EQ(PermissionsOf(folder.Path() / "index"), 0600u);
    EXPECT_EQ(folder.Map("index")->Bytes(), "new index");

    std::unique_ptr<PrivateFileWriter> second = folder.Create("index");
    ASSERT_TRUE(second->Write("other"));
    EXPECT_FALSE(second->Commit(false));
    EXPECT_EQ(folder.Map("index")->Bytes(), "new index");
    second.reset();
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"index"});
}

TEST(PrivateFolderKey, IsMadeOnceOfSixteenBytesAndADamagedOneIsReplaced)
{
    const TemporaryFolder temporary;
    PrivateFolder folder(temporary.Folder() / "cache");
    ASSERT_TRUE(folder.Open());
    const std::optional<SipHash::Key> made = PrivateFolderKey::Of(folder);
    ASSERT_TRUE(made.has_value());
    const std::filesystem::path file = folder.Path() / PrivateFolderKey::kFileName;
    EXPECT_EQ(PermissionsOf(file), 0600u);
    EXPECT_EQ(std::filesystem::file_size(file), 16u);
    EXPECT_EQ(PrivateFolderKey::Of(folder), made);

    TemporaryFolder::WriteAll(file.string(), "short");
    const std::optional<SipHash::Key> replaced = PrivateFolderKey::Of(folder);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_NE(replaced, made);
    EXPECT_EQ(std::filesystem::file_size(file), 16u);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{PrivateFolderKey::kFileName});
}

} // namespace
