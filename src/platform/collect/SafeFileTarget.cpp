#include "platform/collect/SafeFileTarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

SafeFileTarget::~SafeFileTarget()
{
    if (folder_ >= 0)
        ::close(folder_);
}

bool SafeFileTarget::Resolve(const fs::path& given)
{
    // O_PATH needs no permission on the file itself; the kernel follows the links.
    const int opened = ::open(given.c_str(), O_PATH | O_CLOEXEC);
    if (opened < 0)
        return PlaceNew(given, errno);
    const bool placed = OpenExisting(opened);
    ::close(opened);
    return placed;
}

bool SafeFileTarget::OpenExisting(int opened)
{
    if (::fstat(opened, &existing_) != 0)
        return RefuseFor("examine it", errno);
    std::error_code error;
    const fs::path opening = fs::read_symlink("/proc/self/fd/" + std::to_string(opened), error);
    if (error)
        return Refuse("find the file it names: " + error.message(), error.value());
    exists_ = true;
    folderPath_ = opening.parent_path();
    name_ = opening.filename().string();
    return OpenFolder();
}

bool SafeFileTarget::PlaceNew(const fs::path& given, int openError)
{
    if (openError == ELOOP)
        return Refuse("its symbolic links form a loop", ELOOP);
    if (openError != ENOENT)
        return RefuseFor("open", openError);
    struct stat link {};
    if (::lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return Refuse("it is a symbolic link to a file that does not exist", ENOENT);
    folderPath_ = given.has_parent_path() ? given.parent_path() : fs::path(".");
    name_ = given.filename().string();
    return OpenFolder();
}

bool SafeFileTarget::OpenFolder()
{
    folder_ = ::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return RefuseFor("open its folder", errno);
    return true;
}

bool SafeFileTarget::RefuseFor(const std::string& step, int errorNumber)
{
    return Refuse(step + ": " + std::strerror(errorNumber), errorNumber);
}

bool SafeFileTarget::Refuse(const std::string& reason, int errorNumber)
{
    reason_ = reason;
    errorNumber_ = errorNumber;
    return false;
}
