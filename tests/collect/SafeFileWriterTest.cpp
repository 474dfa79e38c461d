#include "platform/collect/SafeFileWriter.h"

#include "platform/collect/SafeFileTemporaries.h"
#include "support/InjectedWriteFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <linux/capability.h>
#include <map>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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

// A folder nobody may write takes no temporary file: refused before anything is written (for root
// too), as the folder's refusal and not the file's, whether the file is there or not.
TEST_F(SafeFileWriterTest, AFolderNobodyMayWriteIsRefusedBeforeWriting)
{
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    std::ofstream(locked / "there.seq") << "kept";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    for (const char* name : {"there.seq", "new.seq"}) {
        SCOPED_TRACE(name);
        SafeFileWriter writer(locked / name);
        writer.stream() << "new";
        EXPECT_FALSE(writer.checkTarget());
        EXPECT_EQ(writer.errorNumber(), EACCES);
        EXPECT_FALSE(writer.fileWasReadOnly());
        EXPECT_EQ(writer.error(), "Unable to write file " + (locked / name).string() +
                                      ": the folder cannot be written: Permission denied");
        EXPECT_FALSE(writer.commit());
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(locked / "there.seq"), "kept");
    EXPECT_FALSE(fs::exists(locked / "new.seq"));
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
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
    EXPECT_EQ(SafeFileTemporaries::NameFor("gene.seq", 4242, 7), ".gene.seq.vantiro-4242-7.tmp");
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

namespace {

TEST_F(SafeFileWriterTest, ALinkToNothingIsRefusedAndNoFileIsMadeAtItsEnd)
{
    const fs::path link = folder_ / "report.txt";
    fs::create_symlink(folder_ / "elsewhere" / "notes.txt", link);
    fs::create_directory(folder_ / "elsewhere");

    SafeFileWriter writer(link);
    writer.stream() << "new";
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(), "Unable to write file " + link.string() +
                                  ": it is a symbolic link to a file that does not exist");
    EXPECT_EQ(writer.errorNumber(), ENOENT);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_empty(folder_ / "elsewhere"));
}

TEST_F(SafeFileWriterTest, ALoopOfLinksIsRefusedWithItsOwnMessage)
{
    fs::create_symlink("second.seq", folder_ / "first.seq");
    fs::create_symlink("first.seq", folder_ / "second.seq");

    SafeFileWriter writer(folder_ / "first.seq");
    writer.stream() << "new";
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(), "Unable to write file " + (folder_ / "first.seq").string() +
                                  ": its symbolic links form a loop");
    EXPECT_EQ(writer.errorNumber(), ELOOP);
    EXPECT_TRUE(fs::is_symlink(folder_ / "first.seq"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "second.seq"));
    EXPECT_EQ(FilesInFolder(), 2u);
}

// Another user's link in a shared sticky folder is not followed: the kernel refuses it, and
// the file it points to stays as it was.
TEST_F(SafeFileWriterTest, AStrangersLinkInASharedStickyFolderIsNotFollowed)
{
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    int protectedLinks = 0;
    setting >> protectedLinks;
    if (::geteuid() != 0 || protectedLinks != 1)
        GTEST_SKIP() << "needs root and a kernel that protects links in sticky folders";
    const fs::path shared = folder_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path notes = folder_ / "notes.txt";
    std::ofstream(notes) << "the victim's notes";
    const fs::path link = shared / "report.txt";
    fs::create_symlink(notes, link);
    ASSERT_EQ(::lchown(link.c_str(), 4321, 4321), 0);

    SafeFileWriter writer(link);
    writer.stream() << "a report";
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.errorNumber(), EACCES);
    EXPECT_EQ(ReadAll(notes), "the victim's notes");
    EXPECT_TRUE(fs::is_symlink(link));
}

struct FirstWrite {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool seen = false;
};
FirstWrite firstWrite;

ssize_t RecordFirstWrite(int descriptor, const void* bytes, std::size_t count)
{
    struct stat info {};
    if (!firstWrite.seen && ::fstat(descriptor, &info) == 0)
        firstWrite = {static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid, true};
    return ::write(descriptor, bytes, count);
}

// What the temporary was like when its first byte was written.
FirstWrite SaveAndWatch(const fs::path& target)
{
    firstWrite = {};
    const SafeFileWriter::WriteCall previous = SafeFileWriter::ReplaceWriteCall(&RecordFirstWrite);
    SafeFileWriter writer(target);
    writer.stream() << "content";
    const bool saved = writer.commit();
    SafeFileWriter::ReplaceWriteCall(previous);
    EXPECT_TRUE(saved) << writer.error();
    return firstWrite;
}

TEST_F(SafeFileWriterTest, TheTemporaryHasItsModeBeforeItsFirstByte)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const mode_t mode : {0600, 0640, 0664, 0444 | 0200}) {
        const fs::path target = folder_ / "private.seq";
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        const FirstWrite seen = SaveAndWatch(target);
        EXPECT_TRUE(seen.seen);
        EXPECT_EQ(seen.mode, mode);
        fs::remove(target);
    }
    EXPECT_EQ(SaveAndWatch(folder_ / "new.seq").mode, 0666 & ~mask);
}

TEST_F(SafeFileWriterTest, TheReplacementKeepsTheOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    const fs::path target = folder_ / "shared.seq";
    std::ofstream(target) << "old";
    ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);

    const FirstWrite seen = SaveAndWatch(target);
    EXPECT_EQ(seen.owner, 4321u);
    EXPECT_EQ(seen.group, 4322u);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

// Root without the right to give files away stands for a user who may write another user's file
// in a shared folder but may not give the replacement that owner and group.
bool GiveUpChangingOwners()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, rights) != 0)
        return false;
    rights[0].effective &= ~(1u << CAP_CHOWN);
    return ::syscall(SYS_capset, &header, rights) == 0;
}

TEST_F(SafeFileWriterTest, AnOwnerAndGroupThatCannotBeKeptAreReported)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const fs::path target = folder_ / "shared.seq";
    std::ofstream(target) << "old";
    ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
    const group* ownGroup = ::getgrgid(::getegid());
    ASSERT_NE(ownGroup, nullptr);
    const std::string expected = "The file " + target.string() + " now belongs to you and group " +
                                 ownGroup->gr_name + ": its owner and group could not be kept.";
    const pid_t child = ::fork();
    if (child == 0) {
        if (!GiveUpChangingOwners())
            ::_exit(2);
        SafeFileWriter writer(target);
        writer.stream() << "new";
        ::_exit(writer.commit() && writer.notice() == expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not saved, or not told: " << expected;
    EXPECT_EQ(ReadAll(target), "new");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_gid, ::getegid());
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

TEST_F(SafeFileWriterTest, ANameAsLongAsTheFolderTakesIsSaved)
{
    for (const std::size_t length : {235u, 236u, 255u}) {
        const fs::path target = folder_ / std::string(length, 'n');
        SafeFileWriter writer(target);
        writer.stream() << "saved";
        ASSERT_TRUE(writer.commit()) << writer.error();
        EXPECT_EQ(ReadAll(target), "saved");
        fs::remove(target);
    }
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST(SafeFileTemporaries, ALongNameIsShortenedBeforeACharacter)
{
    std::string name;
    for (int i = 0; i < 127; ++i)
        name += "\xC3\xA9";
    name += 'a';
    std::string kept;
    for (int i = 0; i < 117; ++i)
        kept += "\xC3\xA9";
    const std::string temporary = SafeFileTemporaries::NameFor(name, 4242, 7);
    EXPECT_EQ(temporary, "." + kept + ".vantiro-4242-7.tmp");
    EXPECT_EQ(SafeFileTemporaries::WriterOf(temporary).value_or(0), 4242);
    EXPECT_EQ(SafeFileTemporaries::NameFor(std::string(255, 'n'), 4242, 7).size(), 255u);
}

} // namespace

namespace {

std::map<std::string, std::string> AttributesOf(const fs::path& path)
{
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t length = ::llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t size = ::lgetxattr(path.c_str(), names + at, value, sizeof value);
        attributes[names + at] = std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    }
    return attributes;
}

// A POSIX access ACL as the kernel stores it: version 2, then (tag, permissions, id) entries:
// the owner rw-, user 1234 r--, the group r--, the mask r--, others ---.
std::string AccessAcl()
{
    const unsigned char bytes[] = {2, 0, 0, 0,    1, 0, 6, 0, 255, 255, 255, 255, 2,    0,    4,    0,   0xd2, 4, 0, 0,
                                   4, 0, 4, 0,    255, 255, 255, 255, 0x10, 0, 4, 0, 255, 255,  255, 255, 0x20, 0, 0, 0,
                                   255, 255, 255, 255};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(SafeFileWriterTest, TheReplacementKeepsExtendedAttributesAndAcls)
{
    const fs::path target = folder_ / "gene.seq";
    std::ofstream(target) << "old";
    if (::setxattr(target.c_str(), "user.lab", "gel room", 8, 0) != 0)
        GTEST_SKIP() << "the test folder's file system takes no user extended attributes: " << std::strerror(errno);
    ASSERT_EQ(::setxattr(target.c_str(), "user.empty", "", 0, 0), 0);
    const std::string acl = AccessAcl();
    if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system takes no ACLs: " << std::strerror(errno);
    const std::map<std::string, std::string> before = AttributesOf(target);
    ASSERT_EQ(before.size(), 3u);

    SafeFileWriter writer(target);
    writer.stream() << "new";
    ASSERT_TRUE(writer.commit()) << writer.error();
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(AttributesOf(target), before);
    EXPECT_EQ(AttributesOf(target).at("system.posix_acl_access"), acl);
    EXPECT_EQ(AttributesOf(target).at("user.lab"), "gel room");
}

// A pipe, a socket or a device in the target's place is refused and stays what it is.
TEST_F(SafeFileWriterTest, APipeASocketOrADeviceIsNeverReplacedByAFile)
{
    struct Case {
        std::string name;
        std::string kind;
        mode_t type;
    };
    const fs::path pipe = folder_ / "pipe.seq";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Bound by its short name from inside the folder: a temporary folder's full path can be
    // longer than a socket address holds.
    std::strncpy(address.sun_path, "socket.seq", sizeof address.sun_path - 1);
    const fs::path workingFolder = fs::current_path();
    fs::current_path(folder_);
    const int bound = ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fs::current_path(workingFolder);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
    std::vector<Case> cases{{"pipe.seq", "a named pipe", S_IFIFO}, {"socket.seq", "a socket", S_IFSOCK}};
    const fs::path device = folder_ / "device.seq";
    if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0)
        cases.push_back({"device.seq", "a device", S_IFCHR});
    const std::size_t files = FilesInFolder();
    for (const Case& c : cases) {
        const fs::path target = folder_ / c.name;
        SafeFileWriter writer(target);
        writer.stream() << "x";
        EXPECT_FALSE(writer.commit()) << c.name;
        EXPECT_EQ(writer.error(), "Unable to write file " + target.string() + ": it is " + c.kind + ", not a regular file");
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.type) << c.name;
        // Through a link as well.
        const fs::path link = folder_ / ("link-" + c.name);
        fs::create_symlink(target, link);
        SafeFileWriter throughLink(link);
        throughLink.stream() << "x";
        EXPECT_FALSE(throughLink.commit()) << c.name;
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.type) << c.name;
        fs::remove(link);
    }
    EXPECT_EQ(FilesInFolder(), files) << "no temporary is left";
    ::close(listening);
}

} // namespace
