#include "platform/os/OsHandOverClient.h"

#include "platform/os/OsHandOverServer.h"
#include "platform/os/OsOwnSocket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool WriteAll(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t now = ::send(descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return false;
        written += static_cast<std::size_t>(now);
    }
    return true;
}

} // namespace

bool OsHandOverClient::Send(const std::string& address, const std::vector<std::string>& paths)
{
    sockaddr_un peer{};
    if (address.size() >= sizeof(peer.sun_path) || !OsOwnSocket::IsAt(address))
        return false;
    peer.sun_family = AF_UNIX;
    std::memcpy(peer.sun_path, address.c_str(), address.size() + 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    std::string message(OsHandOverServer::kGreeting);
    for (const std::string& path : paths)
        message.append(path).push_back('\0');
    const bool sent = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0 &&
                      OsOwnSocket::IsPeerOwn(descriptor) && WriteAll(descriptor, message);
    ::close(descriptor);
    return sent;
}
