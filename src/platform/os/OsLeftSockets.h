#pragma once
// The sockets this process listens at, removed however it ends: by its own end, and from a
// signal handler when the watchdog or a fatal end cuts it short, so that no socket file is left
// behind for a later start to find. Only a socket that is still the one this process made
// (the same inode) is removed: another program may have taken the name since.
#include <string>
#include <sys/types.h>

class OsLeftSockets {
public:
    static constexpr int kSlots = 8;

    // Keeps the socket for removal at any end; one that does not fit is left to the orderly end.
    static void Keep(const std::string& path, ino_t inode);
    // Removes the socket now, when it is still the one of the inode, and forgets it.
    static void Remove(const std::string& path, ino_t inode);
    // Removes every socket kept; safe in a signal handler.
    static void RemoveAll() noexcept;
};
