#include "platform/collect/BoundedFileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

BoundedFileRead::Result Failed(BoundedFileRead::Outcome outcome, int errorNumber = 0)
{
    BoundedFileRead::Result result;
    result.outcome = outcome;
    result.errorNumber = errorNumber;
    return result;
}

} // namespace

BoundedFileRead::Result BoundedFileRead::Of(const std::string& path, std::size_t limit)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return Failed(errno == ENOENT ? Outcome::Missing : Outcome::Unreadable, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return Failed(Outcome::Unreadable, errno);
    if (!S_ISREG(info.st_mode))
        return Failed(Outcome::NotAFile);
    if (static_cast<unsigned long long>(info.st_size) > limit)
        return Failed(Outcome::TooLarge);
    Result result;
    result.outcome = Outcome::Read;
    // Reading on to one byte past the limit tells a file that grew, or whose size was not its
    // length (as in /proc).
    constexpr std::size_t kPiece = 64 * 1024;
    std::size_t got = 0;
    while (got <= limit) {
        result.bytes.resize(got + std::min(kPiece, limit + 1 - got));
        const ssize_t count = ::read(file.get(), result.bytes.data() + got, result.bytes.size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Failed(Outcome::Unreadable, errno);
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    if (got > limit)
        return Failed(Outcome::TooLarge);
    result.bytes.resize(got);
    return result;
}
