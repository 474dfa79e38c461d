#include "platform/collect/SafeFileWriter.h"

#include "platform/collect/SafeFileTemporaries.h"
#include "support/InjectedWriteFailure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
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

namespace {

TEST_F(SafeFileWriterTest, AFileNobodyMayWriteIsRefusedAndKept)
{
    // No write permission bit at all: refused for root too, who could write it.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                 fs::perms::owner_read | fs::perms::owner_exec}) {
        const fs::path target = folder_ / "locked.seq";
        fs::remove(target);
        std::ofstream(target) << "kept";
        fs::permissions(target, mode);

        SafeFileWriter writer(target);
        writer.stream() << "new";
        EXPECT_FALSE(writer.commit());
        EXPECT_EQ(writer.errorNumber(), EACCES);
        EXPECT_NE(writer.error().find(target.string()), std::string::npos) << writer.error();
        EXPECT_EQ(ReadAll(target), "kept");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, mode);
        EXPECT_EQ(FilesInFolder(), 1u);
        fs::permissions(target, fs::perms::owner_all);
    }
}

TEST_F(SafeFileWriterTest, ASymbolicLinkIsWrittenThrough)
{
    fs::create_directory(folder_ / "real");
    const fs::path file = folder_ / "real" / "gene.seq";
    std::ofstream(file) << "old";
    fs::create_symlink("real/gene.seq", folder_ / "link.seq");
    fs::create_symlink(folder_ / "link.seq", folder_ / "chain.seq");

    for (const char* name : {"link.seq", "chain.seq"}) {
        SafeFileWriter writer(folder_ / name);
        writer.stream() << "through " << name;
        ASSERT_TRUE(writer.commit()) << writer.error();
        EXPECT_EQ(ReadAll(file), std::string("through ") + name);
        EXPECT_TRUE(fs::is_symlink(folder_ / name));
    }
    EXPECT_EQ(fs::read_symlink(folder_ / "link.seq"), "real/gene.seq");
    EXPECT_EQ(FilesInFolder(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), fs::directory_iterator()), 1);

    fs::permissions(file, fs::perms::owner_read);
    SafeFileWriter writer(folder_ / "link.seq");
    writer.stream() << "refused";
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(ReadAll(file), "through chain.seq");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.seq"));
}

TEST_F(SafeFileWriterTest, AFullDiskIsReportedWithItsCause)
{
    const fs::path target = folder_ / "gene.seq";
    std::ofstream(target) << "old";
    SafeFileWriter writer(target);
    writer.stream() << "new content";
    {
        InjectedWriteFailure diskFull(ENOSPC);
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(writer.errorNumber(), ENOSPC);
    EXPECT_NE(writer.error().find("No space left on device"), std::string::npos) << writer.error();
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST(SafeFileTemporaries, NamesCarryTheMarkAndTheWriter)
{
    EXPECT_EQ(SafeFileTemporaries::NameFor("/d/.gene.seq", 4242, 7), "/d/.gene.seq.vantiro-4242-7.tmp");
    struct Case {
        const char* name;
        long writer; // 0: not one of ours
    };
    const Case cases[] = {
        {".gene.seq.vantiro-4242-7.tmp", 4242},
        {".a.vantiro-1-1.tmp", 1},
        {"gene.seq.vantiro-4242-7.tmp", 0},   // not hidden
        {".gene.seq.4242.7.tmp", 0},           // no mark
        {".gene.seq.vantiro-4242-7", 0},       // no ending
        {".gene.seq.vantiro-42x2-7.tmp", 0},
        {".gene.seq.vantiro-4242-.tmp", 0},
        {".gene.seq.vantiro--7.tmp", 0},
        {".vantiro-4242-7.tmp", 0},            // no target name
        {".gene.seq", 0},
    };
    for (const Case& c : cases) {
        const auto writer = SafeFileTemporaries::WriterOf(c.name);
        EXPECT_EQ(writer.value_or(0), c.writer) << c.name;
    }
}

// A process id that no running process has: a child that has ended and been reaped.
long EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(SafeFileWriterTest, TemporariesOfEndedSavesAreRemovedWhenTheFolderIsNextWritten)
{
    const fs::path stale = folder_ / SafeFileTemporaries::NameFor(".gene.seq", EndedProcessId(), 1);
    const fs::path running = folder_ / SafeFileTemporaries::NameFor(".gene.seq", ::getppid(), 1);
    const fs::path own = folder_ / SafeFileTemporaries::NameFor(".other.seq", ::getpid(), 999);
    const fs::path foreign = folder_ / ".gene.seq.12345.1.tmp";
    for (const fs::path& path : {stale, running, own, foreign})
        std::ofstream(path) << "partial";

    SafeFileWriter writer(folder_ / "another.seq");
    writer.stream() << "x";
    ASSERT_TRUE(writer.commit()) << writer.error();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(own));
    EXPECT_TRUE(fs::exists(foreign));
}

} // namespace
