#include "platform/classlib/PWR_CEndSignals.h"

#include "platform/os/OsLeftSockets.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Read by the handler; set before the handlers go in and after they come out.
volatile int signalSocket = -1;

// The watchdog ends the process as before, but takes the sockets it listened at along.
void EndByWatchdog(int signalNumber)
{
    OsLeftSockets::RemoveAll();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}
} // namespace

PWR_CEndSignals::PWR_CEndSignals(std::function<void()> onEnd) : onEnd(std::move(onEnd))
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0)
        return;
    signalSocket = sockets[0];
    notifier = std::make_unique<QSocketNotifier>(sockets[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { Deliver(); });
    struct sigaction action {};
    action.sa_handler = &PWR_CEndSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerminate);
    sigaction(SIGHUP, &action, &previousHangUp);
    struct sigaction watchdog {};
    watchdog.sa_handler = &EndByWatchdog;
    sigemptyset(&watchdog.sa_mask);
    sigaction(SIGALRM, &watchdog, &previousAlarm);
}

PWR_CEndSignals::~PWR_CEndSignals()
{
    if (!notifier)
        return;
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGHUP, &previousHangUp, nullptr);
    sigaction(SIGALRM, &previousAlarm, nullptr);
    signalSocket = -1;
    notifier.reset();
    close(sockets[0]);
    close(sockets[1]);
}

void PWR_CEndSignals::Handle(int signalNumber)
{
    const int savedErrno = errno;
    alarm(kWatchdogSeconds);
    const char number = static_cast<char>(signalNumber);
    if (signalSocket >= 0 && write(signalSocket, &number, 1) < 0) {
        // A full socket already holds a signal that is waiting to be delivered.
    }
    errno = savedErrno;
}

void PWR_CEndSignals::Deliver()
{
    char numbers[16];
    while (read(sockets[1], numbers, sizeof numbers) > 0) {
    }
    onEnd();
}
