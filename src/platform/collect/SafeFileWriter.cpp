#include "platform/collect/SafeFileWriter.h"

#include "platform/collect/SafeFileAttributes.h"
#include "platform/collect/SafeFileTarget.h"
#include "platform/collect/SafeFileTemporaries.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(int folder) : folder_(folder) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (!kept_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }

    // A new name beside the target, readable by the user alone until its mode is set.
    bool create(const std::string& targetName)
    {
        static std::atomic<unsigned> counter = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = SafeFileTemporaries::NameFor(targetName, ::getpid(), ++counter);
            descriptor_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (descriptor_ >= 0 || errno != EEXIST) {
                break;
            }
        }
        if (descriptor_ < 0) {
            kept_ = true; // nothing of ours to remove
        }
        return descriptor_ >= 0;
    }
    int descriptor() const { return descriptor_; }
    const std::string& name() const { return name_; }
    bool close()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }
    void keep() { kept_ = true; }

private:
    int folder_;
    std::string name_;
    int descriptor_ = -1;
    bool kept_ = false;
};

// The process's umask, read without changing it (another thread may be creating files).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:")) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
        }
    }
    return 077; // unknown: the new file stays the user's alone
}

std::string GroupName(gid_t group)
{
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->gr_name;
    }
    return std::to_string(group);
}

// What the user is told when a replacement could not keep the old file's owner or group.
std::string LostOwnershipNotice(const std::filesystem::path& target, bool ownerKept, bool groupKept, gid_t group)
{
    const std::string file = "The file " + target.string() + " now belongs to ";
    const std::string toGroup = "group " + GroupName(group);
    if (!ownerKept && !groupKept) {
        return file + "you and " + toGroup + ": its owner and group could not be kept.";
    }
    if (!ownerKept) {
        return file + "you: its owner could not be kept.";
    }
    return file + toGroup + ": its group could not be kept.";
}

// A file the user may not write, or one that nobody may write (which root could, but would not
// expect to, replace).
bool IsReadOnly(const SafeFileTarget& target)
{
    const struct stat* file = target.existing();
    if (file == nullptr || !S_ISREG(file->st_mode))
        return false;
    return ::faccessat(target.folder(), target.name().c_str(), W_OK, 0) != 0 || (file->st_mode & 0222) == 0;
}

// The folder where the temporary file would be made: 0 when the user may write it, else the
// system's reason. A folder that nobody may write is refused for root too, as a file is.
int FolderRefusal(const SafeFileTarget& target)
{
    if (::faccessat(target.folder(), ".", W_OK | X_OK, 0) != 0)
        return errno;
    struct stat folder {};
    if (::fstat(target.folder(), &folder) == 0 && (folder.st_mode & 0222) == 0)
        return EACCES;
    return 0;
}

// What an existing target other than a regular file is; null for a regular file or none.
const char* OtherKind(const struct stat* file)
{
    if (file == nullptr || S_ISREG(file->st_mode))
        return nullptr;
    if (S_ISFIFO(file->st_mode))
        return "a named pipe";
    if (S_ISSOCK(file->st_mode))
        return "a socket";
    if (S_ISCHR(file->st_mode) || S_ISBLK(file->st_mode))
        return "a device";
    if (S_ISDIR(file->st_mode))
        return "a folder";
    return "no regular file";
}

SafeFileWriter::NoticeSink noticeSink = nullptr;
SafeFileWriter::WriteCall writeCall = ::write;

} // namespace

SafeFileWriter::WriteCall SafeFileWriter::ReplaceWriteCall(WriteCall call)
{
    const WriteCall previous = writeCall;
    writeCall = call;
    return previous;
}

SafeFileWriter::SafeFileWriter(std::filesystem::path target) : target_(std::move(target)) {}

void SafeFileWriter::write(std::string_view bytes)
{
    content_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool SafeFileWriter::fail(const std::string& step, int errorNumber)
{
    error_ = "Unable to write file " + target_.string() + ": " + step + ": " +
             std::strerror(errorNumber);
    errorNumber_ = errorNumber;
    return false;
}

bool SafeFileWriter::writeTemporary(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = writeCall(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return fail("write", written < 0 ? errno : EIO);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

SafeFileWriter::NoticeSink SafeFileWriter::ReplaceNoticeSink(NoticeSink sink)
{
    const NoticeSink previous = noticeSink;
    noticeSink = sink;
    return previous;
}

bool SafeFileWriter::failBecause(const std::string& reason, int errorNumber)
{
    error_ = "Unable to write file " + target_.string() + ": " + reason;
    errorNumber_ = errorNumber;
    return false;
}

// Before any byte is written: the replacement takes the old file's group, owner and mode as
// far as the user may; a new file gets the usual permissions.
bool SafeFileWriter::prepareTemporary(int descriptor, const struct stat* old)
{
    if (old == nullptr) {
        return ::fchmod(descriptor, 0666 & ~CurrentUmask()) == 0 || fail("set permissions", errno);
    }
    struct stat made {};
    if (::fstat(descriptor, &made) != 0) {
        return fail("set permissions", errno);
    }
    const bool groupKept = made.st_gid == old->st_gid || ::fchown(descriptor, static_cast<uid_t>(-1), old->st_gid) == 0;
    const bool ownerKept = made.st_uid == old->st_uid || ::fchown(descriptor, old->st_uid, static_cast<gid_t>(-1)) == 0;
    mode_t mode = old->st_mode & 07777;
    if (!ownerKept) {
        mode &= ~S_ISUID;
    }
    if (!groupKept) {
        mode &= ~S_ISGID;
    }
    if (::fchmod(descriptor, mode) != 0) {
        return fail("set permissions", errno);
    }
    if (!ownerKept || !groupKept) {
        notice_ = LostOwnershipNotice(target_, ownerKept, groupKept, made.st_gid);
    }
    return true;
}

bool SafeFileWriter::keepAttributes(int descriptor, const SafeFileTarget& target)
{
    if (target.existing() == nullptr) {
        return true;
    }
    std::string failure;
    int errorNumber = 0;
    if (!SafeFileAttributes::Copy((target.folderPath() / target.name()).string(), descriptor, failure, errorNumber)) {
        return failBecause(failure, errorNumber);
    }
    return true;
}

bool SafeFileWriter::checkTarget()
{
    SafeFileTarget target;
    return checkTarget(target);
}

bool SafeFileWriter::checkTarget(SafeFileTarget& target)
{
    error_.clear();
    errorNumber_ = 0;
    fileWasReadOnly_ = false;
    notice_.clear();
    targetRefusal_.clear();
    if (!target.Resolve(target_)) {
        return failBecause(target.reason(), target.errorNumber());
    }
    // A save makes a regular file: it never puts one in the place of a pipe, device or socket.
    if (const char* kind = OtherKind(target.existing())) {
        targetRefusal_ = std::string("it is ") + kind + ", not a regular file";
        return failBecause(targetRefusal_, EINVAL);
    }
    fileWasReadOnly_ = IsReadOnly(target);
    if (fileWasReadOnly_) {
        return fail("the file is read only", EACCES);
    }
    if (const int refusal = FolderRefusal(target); refusal != 0) {
        return fail("the folder cannot be written", refusal);
    }
    return true;
}

bool SafeFileWriter::commit()
{
    SafeFileTarget target;
    if (!checkTarget(target)) {
        return false;
    }
    if (!content_) {
        return fail("formatting", EIO);
    }
    SafeFileTemporaries::RemoveStale(target.folderPath());
    TemporaryFile temporary(target.folder());
    if (!temporary.create(target.name())) {
        return fail("create temporary file", errno);
    }
    if (!prepareTemporary(temporary.descriptor(), target.existing()) ||
        !keepAttributes(temporary.descriptor(), target) ||
        !writeTemporary(temporary.descriptor(), content_.str())) {
        return false;
    }
    if (::fsync(temporary.descriptor()) != 0) {
        return fail("sync", errno);
    }
    if (!temporary.close()) {
        return fail("close", errno);
    }
    if (::renameat(target.folder(), temporary.name().c_str(), target.folder(), target.name().c_str()) != 0) {
        return fail("rename", errno);
    }
    temporary.keep();
    // Makes the rename durable; the new content is already in place, so this is best effort.
    ::fsync(target.folder());
    if (!notice_.empty() && noticeSink != nullptr) {
        noticeSink(notice_);
    }
    return true;
}
