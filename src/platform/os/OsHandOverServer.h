#pragma once
// The running program's side of a second start: listens at a local socket address that only
// its user may reach and hands each caller's file paths to the receiver, in the event loop.
// Callers are bounded in number, in what they may hold and in how long they may stay idle, and
// running out of descriptors only pauses accepting: the address stays for the whole session.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

class QObject;
class QSocketNotifier;
class QTimer;

class OsHandOverServer {
public:
    // False when the program cannot take the paths now (a modal dialog is open): they come
    // again a moment later.
    using Receiver = std::function<bool(const std::vector<std::string>& paths)>;
    static constexpr int kRetryMilliseconds = 500;
    // What a caller sends first, then each path ended by a zero byte.
    static constexpr std::string_view kGreeting{"vantiro-files-1\n"};
    // A caller that sends more is cut off: no honest list of paths comes near it.
    static constexpr std::size_t kMaxMessage = 4 << 20;
    // What all callers together may hold before their message ends; one past it is cut off.
    static constexpr std::size_t kMaxHeldBytes = 8 << 20;
    // Callers served at once; later ones wait in the listening queue.
    static constexpr std::size_t kMaxCallers = 16;
    // A caller that sends nothing for so long is cut off, making room for the next.
    static constexpr int kIdleMilliseconds = 3000;
    // With no descriptor left, accepting rests this long before it tries again.
    static constexpr int kRestMilliseconds = 200;

    explicit OsHandOverServer(Receiver receiver);
    ~OsHandOverServer();
    OsHandOverServer(const OsHandOverServer&) = delete;
    OsHandOverServer& operator=(const OsHandOverServer&) = delete;

    // Listens at the address, taking over a socket of the user's own that nobody listens at any
    // more; never removes or follows anything else found there. False with error set when it
    // could not.
    bool Listen(const std::string& address, std::string& error);

    // The paths of a caller's whole message; none when it does not begin with the greeting. A
    // name too long to be a path (PATH_MAX bytes or more) is left out.
    static std::vector<std::string> PathsOf(std::string_view message);

private:
    struct Caller {
        std::unique_ptr<QSocketNotifier> notifier;
        std::unique_ptr<QTimer> idle;
        std::string message;
    };

    bool Bind(const std::string& address, std::string& error);
    void Accept();
    void Rest();
    void TakeCaller(int descriptor);
    void Read(int descriptor);
    // Ends the connection; with the caller's whole message when it ended of itself.
    void Drop(int descriptor);
    void Deliver(const std::vector<std::string>& paths);

    Receiver receiver;
    std::unique_ptr<QObject> context;
    int listener = -1;
    std::string boundPath;
    ino_t boundInode = 0;
    std::unique_ptr<QSocketNotifier> accepting;
    bool resting = false;
    std::map<int, Caller> callers;
    std::size_t heldBytes = 0;
};
