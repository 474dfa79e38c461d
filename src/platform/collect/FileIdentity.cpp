#include "platform/collect/FileIdentity.h"

#include <ctime>

namespace {

std::int64_t Nanoseconds(const struct timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

std::optional<FileIdentity> FileIdentity::Of(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FromStatus(status);
}

FileIdentity FileIdentity::FromStatus(const struct stat& status)
{
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::uint64_t>(status.st_size);
    identity.modifiedNs = Nanoseconds(status.st_mtim);
    identity.changedNs = Nanoseconds(status.st_ctim);
    return identity;
}

// File times are taken from the coarse clock (or, for some file systems, a finer reading that
// is never earlier).
std::int64_t FileIdentity::ClockNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

std::string FileIdentity::Text() const
{
    return std::to_string(device) + '\t' + std::to_string(inode) + '\t' + std::to_string(size) + '\t'
        + std::to_string(modifiedNs) + '\t' + std::to_string(changedNs);
}
