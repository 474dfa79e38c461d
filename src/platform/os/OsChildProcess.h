#pragma once
// A child program started with an argument vector (never through a shell), its standard input
// the null device. Its standard output arrives line by line on the GUI thread; the end of the
// program is reported once.
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class QProcess;

class OsChildProcess {
public:
    using LineHandler = std::function<void(const std::string& line)>;
    using FinishHandler = std::function<void(int exitCode, bool crashed)>;

    OsChildProcess();
    // Ends a child that still runs.
    ~OsChildProcess();
    OsChildProcess(const OsChildProcess&) = delete;
    OsChildProcess& operator=(const OsChildProcess&) = delete;

    void SetWorkingFolder(const std::string& folder) { workingFolder = folder; }
    void OnLine(LineHandler handler) { lineHandler = std::move(handler); }
    void OnFinished(FinishHandler handler) { finishHandler = std::move(handler); }

    // False, with the reason in GetError, when the program cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    bool IsRunning() const;
    pid_t GetProcessId() const;
    const std::string& GetError() const { return error; }
    // Asks the child to end, and kills it when it has not ended after graceMs milliseconds.
    void End(int graceMs = 2000);
    // Waits (running events) until the child has ended or timeoutMs have passed.
    bool WaitForEnd(int timeoutMs);

private:
    void ReadLines(bool flush);

    std::unique_ptr<QProcess> process;
    std::string workingFolder;
    std::string pending;
    std::string error;
    LineHandler lineHandler;
    FinishHandler finishHandler;
};
