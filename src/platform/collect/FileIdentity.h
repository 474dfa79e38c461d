#pragma once
// What tells one version of a file from another without reading it: the device and inode that
// name it, its size, and the times of its last change of content and of status, to the
// nanosecond. Every write changes the status time, which no call can set back; only a second
// write within the same tick of the file system's clock can leave all of them as they were,
// which IsRecent tells.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;

    // Of the file a path names, links followed; none when it cannot be looked at.
    static std::optional<FileIdentity> Of(const std::string& path);
    static FileIdentity FromStatus(const struct stat& status);
    // The file system's clock now: a file changed from here on gets this time or a later one.
    static std::int64_t ClockNs();

    // Whether the file changed at or after clockNs (a ClockNs() read before the identity was
    // taken), so that a change to come could leave its identity as it is.
    bool IsRecent(std::int64_t clockNs) const { return changedNs >= clockNs; }
    // The figures as one line of text, tab-separated.
    std::string Text() const;
};
