#include "platform/collect/RegularFileInput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

RegularFileInput::~RegularFileInput()
{
    if (itsDescriptor >= 0)
        ::close(itsDescriptor);
}

const char* RegularFileInput::KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    return "no regular file";
}

bool RegularFileInput::Open(const std::string& path)
{
    itsError.clear();
    itsDescriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (itsDescriptor < 0) {
        itsError = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (::fstat(itsDescriptor, &itsStatus) != 0) {
        itsError = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (const char* kind = KindOf(itsStatus.st_mode)) {
        itsError = std::string("is ") + kind + ", not a regular file";
        return false;
    }
    // A regular file never waits, but reads as usual without the flag.
    ::fcntl(itsDescriptor, F_SETFL, ::fcntl(itsDescriptor, F_GETFL) & ~O_NONBLOCK);
    return true;
}

long RegularFileInput::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t count = ::read(itsDescriptor, buffer, size);
        if (count >= 0)
            return static_cast<long>(count);
        if (errno != EINTR) {
            itsError = std::string("could not be read to its end: ") + std::strerror(errno);
            return -1;
        }
    }
}
