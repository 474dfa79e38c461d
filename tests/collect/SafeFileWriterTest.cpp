#include "platform/collect/SafeFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("collect-safe-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Only the target remains: no temporary files are left behind.
    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(SafeFileWriterTest, ReplacesTheOldFileAndKeepsItsPermissions)
{
    const fs::path target = folder_ / "PREF.TBL";
    std::ofstream(target) << "old content";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    SafeFileWriter writer(target);
    writer.stream() << "new ";
    writer.write(std::string("bytes\0\n", 7));
    ASSERT_TRUE(writer.commit()) << writer.error();

    EXPECT_EQ(ReadAll(target), std::string("new bytes\0\n", 11));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeFileWriterTest, NewFileGetsTheUsualPermissions)
{
    const fs::path target = folder_ / "new.tbl";
    SafeFileWriter writer(target);
    writer.stream() << "x";
    ASSERT_TRUE(writer.commit()) << writer.error();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(target).permissions() & fs::perms::all),
              0666 & ~mask);
}

TEST_F(SafeFileWriterTest, FailureLeavesTheOldFileAndNamesIt)
{
    // A folder in the target's place cannot be replaced by a file.
    const fs::path target = folder_ / "ENZYME.TBL";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "kept";

    SafeFileWriter writer(target);
    writer.stream() << "new";
    EXPECT_FALSE(writer.commit());
    EXPECT_NE(writer.error().find(target.string()), std::string::npos) << writer.error();
    EXPECT_EQ(ReadAll(target / "inside"), "kept");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeFileWriterTest, MissingFolderFails)
{
    SafeFileWriter writer(folder_ / "missing" / "file.ord");
    writer.stream() << "x";
    EXPECT_FALSE(writer.commit());
    EXPECT_NE(writer.error().find("file.ord"), std::string::npos);
}

} // namespace
