#include "platform/collect/BoundedFileRead.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

using Outcome = BoundedFileRead::Outcome;

TEST(BoundedFileRead, ReadsAFileUpToItsLimitAndNoFurther)
{
    const TemporaryFolder folder;
    const std::string file = folder.PathOf("table");
    TemporaryFolder::WriteAll(file, "0123456789");
    const BoundedFileRead::Result exact = BoundedFileRead::Of(file, 10);
    EXPECT_EQ(exact.outcome, Outcome::Read);
    EXPECT_EQ(exact.bytes, "0123456789");
    EXPECT_EQ(BoundedFileRead::Of(file, 9).outcome, Outcome::TooLarge);
    const BoundedFileRead::Result empty = BoundedFileRead::Of(folder.PathOf("missing"), 10);
    EXPECT_EQ(empty.outcome, Outcome::Missing);
    EXPECT_EQ(empty.errorNumber, ENOENT);
}

// /proc files say they are empty; what they hold is counted as it is read.
TEST(BoundedFileRead, AFileLongerThanItsSizeSaysIsCutAtTheLimit)
{
    EXPECT_EQ(BoundedFileRead::Of("/proc/self/maps", 64).outcome, Outcome::TooLarge);
}

TEST(BoundedFileRead, DevicesPipesAndFoldersAreNoFiles)
{
    const TemporaryFolder folder;
    const std::string pipe = folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = folder.PathOf("zero");
    std::filesystem::create_symlink("/dev/zero", link);
    for (const std::string& path : {pipe, link, folder.Folder().string()})
        EXPECT_EQ(BoundedFileRead::Of(path, 1024).outcome, Outcome::NotAFile) << path;
}

} // namespace
