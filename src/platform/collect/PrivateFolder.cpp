/*
 * Opens a directory, checks through its descriptor that it belongs to the effective user, and
 * reads and makes files relative to that descriptor. Open must succeed before Map or Create, since
 * both use itsDescriptor. Open and Create explain a failure in itsError, while Map answers with a
 * mapping made from -1 and leaves itsError alone.
 */
#include "platform/collect/PrivateFolder.h"

#include "platform/collect/PrivateFileWriter.h"
#include "platform/collect/ReadOnlyFileMap.h"
#include "platform/collect/SafeFileTemporaries.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// The owner's bits only: no one else reads, writes or enters.
constexpr mode_t kOthersBits = 077;

} // namespace

PrivateFolder::PrivateFolder(std::filesystem::path path) : itsPath(std::move(path)) {}

PrivateFolder::~PrivateFolder()
{
    if (itsDescriptor >= 0)
        ::close(itsDescriptor);
}

bool PrivateFolder::Refuse(const std::string& reason)
{
    itsError = "The folder " + itsPath.string() + " " + reason + ".";
    return false;
}

bool PrivateFolder::Open()
{
    std::error_code ignored;
    // An error here is left to mkdir, which fails in its turn when the parent is missing.
    std::filesystem::create_directories(itsPath.parent_path(), ignored);
    // EEXIST is no failure yet: the checks below decide whether what stands at the path will do.
    if (::mkdir(itsPath.c_str(), 0700) != 0 && errno != EEXIST)
        return Refuse(std::string("cannot be made: ") + std::strerror(errno));
    itsDescriptor = ::open(itsPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (itsDescriptor < 0)
        return Refuse(errno == ELOOP || errno == ENOTDIR ? "is a symbolic link or no folder, not a folder of your own"
                                                         : std::string("cannot be opened: ") + std::strerror(errno));
    // Looks at the open descriptor and not at the path, so that the answer holds for the folder
    // that Map and Create use, even if the path comes to name another.
    struct stat status {};
    if (::fstat(itsDescriptor, &status) != 0)
        return Refuse(std::string("cannot be looked at: ") + std::strerror(errno));
    if (status.st_uid != ::geteuid())
        return Refuse("belongs to another user");
    // Mode 0750 has 050 in common with 077, so the folder is narrowed; mode 0700 has nothing in
    // common and is left alone.
    if ((status.st_mode & kOthersBits) != 0 && ::fchmod(itsDescriptor, 0700) != 0)
        return Refuse(std::string("is open to others and cannot be closed to them: ") + std::strerror(errno));
    // Files half written by a run that was killed.
    SafeFileTemporaries::RemoveStale(itsPath);
    return true;
}

std::shared_ptr<const ReadOnlyFileMap> PrivateFolder::Map(const std::string& name) const
{
    // O_NONBLOCK keeps the call from waiting when the name is a FIFO, which the S_ISREG test then
    // turns down.
    const int file = ::openat(itsDescriptor, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return std::make_shared<const ReadOnlyFileMap>(-1);
    struct stat status {};
    const bool own = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & kOthersBits) == 0;
    auto mapping = std::make_shared<const ReadOnlyFileMap>(own ? file : -1);
    ::close(file);
    return mapping;
}

std::unique_ptr<PrivateFileWriter> PrivateFolder::Create(const std::string& name)
{
    auto writer = std::make_unique<PrivateFileWriter>(itsDescriptor, name);
    if (!writer->IsOpen()) {
        itsError = "A file cannot be made in " + itsPath.string() + ": " + writer->Error();
        return nullptr;
    }
    return writer;
}
