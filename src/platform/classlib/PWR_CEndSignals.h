#pragma once
// SIGTERM and SIGHUP (a logout, a closed terminal, a system going down) as a call on the GUI
// thread. The handler only writes the signal's number to a socket that the event loop watches,
// and arms a watchdog: when the orderly end has not finished in time, SIGALRM ends the process,
// removing the sockets it listened at first.
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

class PWR_CEndSignals {
public:
    static constexpr unsigned kWatchdogSeconds = 5;

    // While the object lives, both signals call onEnd once the event loop runs again.
    explicit PWR_CEndSignals(std::function<void()> onEnd);
    // The handlers that were in place come back.
    ~PWR_CEndSignals();
    PWR_CEndSignals(const PWR_CEndSignals&) = delete;
    PWR_CEndSignals& operator=(const PWR_CEndSignals&) = delete;

private:
    static void Handle(int signalNumber);
    void Deliver();

    std::function<void()> onEnd;
    int sockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previousTerminate {};
    struct sigaction previousHangUp {};
    struct sigaction previousAlarm {};
};
