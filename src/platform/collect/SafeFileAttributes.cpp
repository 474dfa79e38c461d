#include "platform/collect/SafeFileAttributes.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <sys/xattr.h>
#include <vector>

namespace {

bool Unsupported(int errorNumber)
{
    return errorNumber == ENOTSUP || errorNumber == EOPNOTSUPP;
}

// Reads through a call that reports the size it needs, growing the buffer while the value grows.
template <class Call>
ssize_t ReadSized(std::vector<char>& buffer, Call call)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t needed = call(nullptr, 0);
        if (needed <= 0)
            return needed;
        buffer.resize(static_cast<std::size_t>(needed));
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got >= 0 || errno != ERANGE) {
            buffer.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
            return got;
        }
    }
    errno = ERANGE;
    return -1;
}

bool Fail(const std::string& step, int error, std::string& failure, int& errorNumber)
{
    failure = step + ": " + std::strerror(error);
    errorNumber = error;
    return false;
}

// The open file holds the attribute with this value already (as a label the system gives
// every new file may).
bool Holds(int file, const char* name, const std::vector<char>& value)
{
    std::vector<char> held;
    const ssize_t got = ReadSized(held, [&](char* bytes, std::size_t size) { return ::fgetxattr(file, name, bytes, size); });
    return got >= 0 && held == value;
}

} // namespace

bool SafeFileAttributes::Copy(const std::string& from, int to, std::string& failure, int& errorNumber)
{
    std::vector<char> names;
    if (ReadSized(names, [&](char* bytes, std::size_t size) { return ::llistxattr(from.c_str(), bytes, size); }) < 0)
        return Unsupported(errno) || Fail("read its extended attributes", errno, failure, errorNumber);
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        std::vector<char> value;
        if (ReadSized(value, [&](char* bytes, std::size_t size) { return ::lgetxattr(from.c_str(), name, bytes, size); }) <
            0) {
            if (errno == ENODATA)
                continue;
            return Fail(std::string("read its extended attribute ") + name, errno, failure, errorNumber);
        }
        if (Holds(to, name, value))
            continue;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return Fail(std::string("keep its extended attribute ") + name, errno, failure, errorNumber);
    }
    return true;
}
