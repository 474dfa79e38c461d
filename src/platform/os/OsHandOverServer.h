#pragma once
// The running program's side of a second start: listens at a local socket address that only
// its user may reach and hands each caller's file paths to the receiver, in the event loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLocalServer;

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

    explicit OsHandOverServer(Receiver receiver);
    ~OsHandOverServer();
    OsHandOverServer(const OsHandOverServer&) = delete;
    OsHandOverServer& operator=(const OsHandOverServer&) = delete;

    // Listens at the address, taking over a socket file that nobody listens at any more. False
    // with error set when it could not.
    bool Listen(const std::string& address, std::string& error);

    // The paths of a caller's whole message; none when it does not begin with the greeting.
    static std::vector<std::string> PathsOf(std::string_view message);

private:
    void Accept();
    void Deliver(const std::vector<std::string>& paths);

    Receiver receiver;
    std::unique_ptr<QLocalServer> server;
};
