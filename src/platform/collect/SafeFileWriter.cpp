#include "platform/collect/SafeFileWriter.h"

#include "platform/collect/SafeFileTemporaries.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }

    // A new name beside the target; the umask applies to its permissions as to any new file.
    bool create(const std::string& stem)
    {
        static std::atomic<unsigned> counter = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = SafeFileTemporaries::NameFor(stem, ::getpid(), ++counter);
            descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    const std::string& path() const { return path_; }
    bool close()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int descriptor_ = -1;
    bool kept_ = false;
};

// The replacement keeps the old file's permissions.
bool KeepPermissions(int descriptor, const std::filesystem::path& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        return true;
    }
    return ::fchmod(descriptor, info.st_mode & 07777) == 0;
}

// Makes the rename itself durable; the new content is already in place, so this is best
// effort.
void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// The file that a chain of symbolic links ends at (the path itself when it is no link).
std::filesystem::path ThroughLinks(std::filesystem::path path)
{
    constexpr int kMostLinks = 40;
    for (int link = 0; link < kMostLinks; ++link) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            break;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// A file the user may not write, or one that nobody may write (which root could, but would not
// expect to, replace).
bool IsReadOnly(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return ::access(file.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0;
}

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

bool SafeFileWriter::commit()
{
    error_.clear();
    errorNumber_ = 0;
    if (!content_) {
        return fail("formatting", EIO);
    }
    const std::filesystem::path file = ThroughLinks(target_);
    if (IsReadOnly(file)) {
        return fail("the file is read only", EACCES);
    }
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    SafeFileTemporaries::RemoveStale(folder);
    TemporaryFile temporary;
    if (!temporary.create((folder / ("." + file.filename().string())).string())) {
        return fail("create temporary file", errno);
    }
    const std::string bytes = content_.str();
    if (!writeTemporary(temporary.descriptor(), bytes)) {
        return false;
    }
    if (!KeepPermissions(temporary.descriptor(), file)) {
        return fail("set permissions", errno);
    }
    if (::fsync(temporary.descriptor()) != 0) {
        return fail("sync", errno);
    }
    if (!temporary.close()) {
        return fail("close", errno);
    }
    if (::rename(temporary.path().c_str(), file.c_str()) != 0) {
        return fail("rename", errno);
    }
    temporary.keep();
    SyncFolder(folder);
    return true;
}
