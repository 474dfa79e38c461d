#include "platform/os/OsHandOverServer.h"

#include "platform/os/OsLeftSockets.h"
#include "platform/os/OsOwnSocket.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool AddressOf(const std::string& path, sockaddr_un& address)
{
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// True when a program answers at the socket file.
bool SomebodyListens(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return true;
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    return answered;
}

} // namespace

OsHandOverServer::OsHandOverServer(Receiver receiver)
    : receiver(std::move(receiver)), context(std::make_unique<QObject>())
{
}

OsHandOverServer::~OsHandOverServer()
{
    accepting.reset();
    while (!callers.empty())
        Drop(callers.begin()->first);
    if (listener < 0)
        return;
    ::close(listener);
    OsLeftSockets::Remove(boundPath, boundInode);
}

bool OsHandOverServer::Listen(const std::string& address, std::string& error)
{
    if (!Bind(address, error))
        return false;
    accepting = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    QObject::connect(accepting.get(), &QSocketNotifier::activated, context.get(), [this] { Accept(); });
    return true;
}

bool OsHandOverServer::Bind(const std::string& address, std::string& error)
{
    sockaddr_un own{};
    if (!AddressOf(address, own)) {
        error = address + ": the name is too long for a socket";
        return false;
    }
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        error = address + ": " + std::strerror(errno);
        return false;
    }
    const auto bindOwn = [this, &own] {
        return ::bind(listener, reinterpret_cast<const sockaddr*>(&own), sizeof(own)) == 0 ? 0 : errno;
    };
    int failure = bindOwn();
    // Left by a program that ended without closing it: nobody answers there any more.
    if (failure == EADDRINUSE && OsOwnSocket::IsAt(address) && !SomebodyListens(own) && ::unlink(address.c_str()) == 0)
        failure = bindOwn();
    const bool bound = failure == 0;
    if (failure == 0 && ::chmod(address.c_str(), S_IRUSR | S_IWUSR) != 0)
        failure = errno;
    if (failure == 0 && ::listen(listener, SOMAXCONN) != 0)
        failure = errno;
    struct stat status {};
    if (failure == 0 && ::lstat(address.c_str(), &status) == 0) {
        boundPath = address;
        boundInode = status.st_ino;
        OsLeftSockets::Keep(boundPath, boundInode);
        return true;
    }
    if (bound)
        ::unlink(address.c_str());
    error = address + ": " + (failure == EADDRINUSE ? std::string("something else is there already")
                                                    : std::string(std::strerror(failure != 0 ? failure : errno)));
    ::close(listener);
    listener = -1;
    return false;
}

void OsHandOverServer::Accept()
{
    while (callers.size() < kMaxCallers) {
        const int descriptor = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            if (OsOwnSocket::IsPeerOwn(descriptor))
                TakeCaller(descriptor);
            else
                ::close(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            Rest();
        return;
    }
    // Full: the rest wait in the queue until a caller goes.
    accepting->setEnabled(false);
}

// Out of descriptors (or memory): the listener stays, and accepting tries again shortly.
void OsHandOverServer::Rest()
{
    resting = true;
    accepting->setEnabled(false);
    QTimer::singleShot(kRestMilliseconds, context.get(), [this] {
        resting = false;
        accepting->setEnabled(true);
    });
}

void OsHandOverServer::TakeCaller(int descriptor)
{
    Caller& caller = callers[descriptor];
    caller.notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(caller.notifier.get(), &QSocketNotifier::activated, context.get(),
                     [this, descriptor] { Read(descriptor); });
    caller.idle = std::make_unique<QTimer>();
    caller.idle->setSingleShot(true);
    caller.idle->setInterval(kIdleMilliseconds);
    QObject::connect(caller.idle.get(), &QTimer::timeout, context.get(), [this, descriptor] { Drop(descriptor); });
    caller.idle->start();
}

void OsHandOverServer::Read(int descriptor)
{
    const auto found = callers.find(descriptor);
    if (found == callers.end())
        return;
    Caller& caller = found->second;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            const auto size = static_cast<std::size_t>(got);
            if (caller.message.size() + size > kMaxMessage || heldBytes + size > kMaxHeldBytes) {
                Drop(descriptor);
                return;
            }
            caller.message.append(buffer, size);
            heldBytes += size;
            caller.idle->start();
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        const std::vector<std::string> paths = got == 0 ? PathsOf(caller.message) : std::vector<std::string>();
        const bool greeted = got == 0 && caller.message.starts_with(kGreeting);
        Drop(descriptor);
        // The receiver may open windows and run their loops: not inside this socket's signal.
        if (greeted)
            QMetaObject::invokeMethod(context.get(), [this, paths] { Deliver(paths); }, Qt::QueuedConnection);
        return;
    }
}

void OsHandOverServer::Drop(int descriptor)
{
    const auto found = callers.find(descriptor);
    if (found == callers.end())
        return;
    Caller& caller = found->second;
    heldBytes -= caller.message.size();
    caller.notifier->setEnabled(false);
    // Either may be the sender of the signal that brought us here.
    caller.notifier.release()->deleteLater();
    caller.idle->stop();
    caller.idle.release()->deleteLater();
    callers.erase(found);
    ::close(descriptor);
    if (accepting && !resting)
        accepting->setEnabled(true);
}

void OsHandOverServer::Deliver(const std::vector<std::string>& paths)
{
    if (!receiver(paths))
        QTimer::singleShot(kRetryMilliseconds, context.get(), [this, paths] { Deliver(paths); });
}

std::vector<std::string> OsHandOverServer::PathsOf(std::string_view message)
{
    std::vector<std::string> paths;
    if (message.substr(0, kGreeting.size()) != kGreeting)
        return paths;
    message.remove_prefix(kGreeting.size());
    while (!message.empty()) {
        const std::size_t end = message.find('\0');
        if (end == std::string_view::npos)
            break;
        if (end > 0 && end < PATH_MAX)
            paths.emplace_back(message.substr(0, end));
        message.remove_prefix(end + 1);
    }
    return paths;
}
