#include "aligner/ClustalwChild.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t runningChild = 0;
volatile sig_atomic_t stopRequested = 0;

// A line longer than this is a fault of the child; the rest of it is dropped.
constexpr std::size_t maxLine = 65536;

void PassOn(int)
{
    stopRequested = 1;
    if (runningChild > 0)
        kill(runningChild, SIGTERM);
}

const int endSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t EndSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : endSignals)
        sigaddset(&set, signal);
    return set;
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

void ClustalwChild::WatchSignals()
{
    struct sigaction action {};
    action.sa_handler = PassOn;
    sigemptyset(&action.sa_mask);
    for (int signal : endSignals)
        sigaction(signal, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        PassOn(SIGTERM);
}

void ClustalwChild::Stop()
{
    PassOn(SIGTERM);
}

std::vector<std::string> ClustalwChild::CommandLine(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> line{program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

// clustalw writes to a terminal line by line, so that each report line arrives as it is
// written; where no terminal can be had, a pipe carries the lines in blocks.
ClustalwChild::Output ClustalwChild::OpenOutput()
{
    Output output;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0 &&
        ptsname_r(terminal, name, sizeof name) == 0) {
        output.readEnd = terminal;
        output.terminalName = name;
        return output;
    }
    if (terminal >= 0)
        close(terminal);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return output;
    output.readEnd = pipeEnds[0];
    output.writeEnd = pipeEnds[1];
    return output;
}

// The child's end of the output: the terminal, passing bytes as they are written, or the pipe.
int ClustalwChild::OutputForChild(const Output& output)
{
    if (output.terminalName.empty())
        return output.writeEnd;
    const int terminal = open(output.terminalName.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (terminal >= 0 && tcgetattr(terminal, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(terminal, TCSANOW, &raw);
    }
    return terminal;
}

ClustalwChild::Outcome ClustalwChild::Run(const std::string& program, const std::vector<std::string>& arguments,
                                          const std::string& folder, const LineHandler& handler)
{
    Outcome outcome;
    if (access(program.c_str(), X_OK) != 0) {
        outcome.error = "cannot run " + program + ": " + std::strerror(errno);
        return outcome;
    }
    const std::vector<std::string> commandLine = CommandLine(program, arguments);
    const Output output = OpenOutput();
    if (output.readEnd < 0) {
        outcome.error = std::string("no terminal or pipe for clustalw: ") + std::strerror(errno);
        return outcome;
    }
    // Held back until the child's id is known, so that an end signal always reaches it.
    const sigset_t ends = EndSignalSet();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &ends, &previous);
    const pid_t adapter = getpid();
    const pid_t child = fork();
    if (child == 0)
        BecomeChild(output, adapter, commandLine, folder);
    if (output.writeEnd >= 0)
        close(output.writeEnd);
    if (child < 0) {
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        close(output.readEnd);
        outcome.error = std::string("clustalw could not be started: ") + std::strerror(errno);
        return outcome;
    }
    runningChild = child;
    if (stopRequested)
        kill(child, SIGTERM);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    ReadLines(output.readEnd, handler);
    close(output.readEnd);
    return Wait(child);
}

void ClustalwChild::BecomeChild(const Output& output, pid_t adapter, const std::vector<std::string>& commandLine,
                                const std::string& folder)
{
    for (int signal : endSignals)
        ::signal(signal, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    const sigset_t none = [] {
        sigset_t set;
        sigemptyset(&set);
        return set;
    }();
    sigprocmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != adapter)
        _exit(127);
    const int outputFd = OutputForChild(output);
    const int nullInput = open("/dev/null", O_RDONLY);
    if (outputFd < 0 || nullInput < 0 || dup2(nullInput, STDIN_FILENO) < 0 || dup2(outputFd, STDOUT_FILENO) < 0 ||
        dup2(outputFd, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) {
        WriteAll(outputFd, std::string("ERROR: clustalw could not be prepared: ") + std::strerror(errno) + "\n");
        _exit(127);
    }
    std::vector<char*> argv;
    for (const std::string& argument : commandLine)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    WriteAll(STDOUT_FILENO, "ERROR: clustalw could not be started: " + std::string(std::strerror(errno)) + "\n");
    _exit(127);
}

void ClustalwChild::ReadLines(int fd, const LineHandler& handler)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // A terminal whose last writer has gone reports an input error rather than the end.
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') {
                handler(pending);
                pending.clear();
            } else if (pending.size() < maxLine) {
                pending.push_back(buffer[i]);
            }
        }
    }
    if (!pending.empty())
        handler(pending);
}

ClustalwChild::Outcome ClustalwChild::Wait(pid_t child)
{
    Outcome outcome;
    outcome.started = true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    runningChild = 0;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : 0;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.stopRequested = stopRequested != 0;
    return outcome;
}
