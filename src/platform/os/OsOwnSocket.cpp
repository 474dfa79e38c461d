#include "platform/os/OsOwnSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

bool OsOwnSocket::IsAt(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

bool OsOwnSocket::IsPeerOwn(int descriptor)
{
    struct ucred peer {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof(peer) &&
           peer.uid == ::getuid();
}
