#include "platform/os/OsLeftSockets.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Slot {
    char path[sizeof(sockaddr_un::sun_path)] = {};
    ino_t inode = 0;
    // Set last when kept and cleared first when forgotten, so a handler never reads a half slot.
    volatile std::sig_atomic_t used = 0;
};

Slot slots[OsLeftSockets::kSlots];

void RemoveIfOwn(const char* path, ino_t inode) noexcept
{
    struct stat status {};
    if (::lstat(path, &status) == 0 && S_ISSOCK(status.st_mode) && status.st_ino == inode)
        ::unlink(path);
}

} // namespace

void OsLeftSockets::Keep(const std::string& path, ino_t inode)
{
    if (path.size() >= sizeof(Slot::path))
        return;
    for (Slot& slot : slots) {
        if (slot.used != 0)
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.inode = inode;
        slot.used = 1;
        return;
    }
}

void OsLeftSockets::Remove(const std::string& path, ino_t inode)
{
    for (Slot& slot : slots) {
        if (slot.used != 0 && path == slot.path && slot.inode == inode)
            slot.used = 0;
    }
    RemoveIfOwn(path.c_str(), inode);
}

void OsLeftSockets::RemoveAll() noexcept
{
    for (Slot& slot : slots) {
        if (slot.used != 0)
            RemoveIfOwn(slot.path, slot.inode);
    }
}
