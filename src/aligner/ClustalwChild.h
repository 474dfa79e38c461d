#pragma once
// clustalw run as a child in the adapter's process group: argument vector, standard input
// from the null device, standard output and error on one terminal of their own (or a pipe),
// so that clustalw writes them line by line. It is ended when the adapter is asked to end
// (SIGTERM, SIGINT, SIGHUP are passed on) or dies.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class ClustalwChild {
public:
    using LineHandler = std::function<void(const std::string& line)>;

    // How the child ended.
    struct Outcome {
        bool started = false;
        // Exited with this status; otherwise ended by `signal`.
        bool exited = false;
        int status = 0;
        int signal = 0;
        // The adapter itself was asked to end.
        bool stopRequested = false;
        // Why the child could not be started.
        std::string error;
    };

    // Passes the adapter's own end signals on to the child and ends the adapter with its parent.
    static void WatchSignals();
    // Runs `program` with `arguments` in `folder` and hands every line of its output to
    // `handler` until it ends.
    static Outcome Run(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder, const LineHandler& handler);
    // Ends the child, if one runs.
    static void Stop();

private:
    // Where the child's output goes: a terminal's main side to read and its name, or a pipe.
    struct Output {
        int readEnd = -1;
        int writeEnd = -1;
        std::string terminalName;
    };

    static std::vector<std::string> CommandLine(const std::string& program, const std::vector<std::string>& arguments);
    static Output OpenOutput();
    static int OutputForChild(const Output& output);
    [[noreturn]] static void BecomeChild(const Output& output, pid_t adapter,
                                         const std::vector<std::string>& commandLine, const std::string& folder);
    static void ReadLines(int fd, const LineHandler& handler);
    static Outcome Wait(pid_t child);
};
