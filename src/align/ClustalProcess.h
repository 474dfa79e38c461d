#pragma once
// Runs the aligner for one alignment: the adapter data/clustalw, started with an argument
// vector in the run's private folder. Every line that it writes goes to the run record's
// parser; the end of its output or its exit ends the run, and the run record is told how.
// The id of the aligner started last from each home folder is kept in the key store, so that a
// stale one of an earlier run from that folder can be ended before the next starts.

#include "platform/collect/RWCString.h"
#include "platform/os/OsChildProcess.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class ClustalRun;

class ClustalProcess {
public:
    static constexpr const char* keyName = "PreocessID";
    static constexpr const char* valueName = "Clw_ProcessID";

    // `commandLine` is the aligner's program, then its arguments.
    // The aligner still running when the object goes is ended with it.
    ClustalProcess(std::vector<RWCString> commandLine, RWCString runFolder, ClustalRun& owner);
    ClustalProcess(const ClustalProcess&) = delete;
    ClustalProcess& operator=(const ClustalProcess&) = delete;

    // Ends a stale aligner, starts this one and records its id. False when it cannot be
    // started: the owner then holds the system's reason as its error text and has been told
    // of the error and of the end, as for a failed run; nothing else is shown or ended.
    bool Start();
    // Ends the aligner if it still runs; the run then stops reading it.
    void Terminate();
    void SetRunning(std::int16_t running) { running_ = running; }
    std::int16_t IsRunning() const { return running_; }
    pid_t GetProcessId() const { return child_.GetProcessId(); }
    // Waits, running events, until the aligner has ended or `timeoutMs` have passed.
    bool WaitForEnd(int timeoutMs);

    // The key store's value that holds the id of the aligner `program` started last: one for
    // each program file, so one for each home folder.
    static std::string ValueNameFor(const std::string& program);
    static void RecordProcessId(const std::string& program, pid_t id);
    // Ends the process recorded for `program` only when it is not this program and it runs
    // `program`; the check and the end reach the same process, whatever becomes of its id.
    static void EndStaleProcess(const std::string& program);

private:
    void TakeLine(const std::string& line);
    void Finish(int exitCode, bool crashed);
    void Fail(const std::string& reason);

    OsChildProcess child_;
    ClustalRun& owner_;
    std::vector<RWCString> commandLine_;
    RWCString runFolder_;
    std::int16_t running_ = 0;
    bool sawEndBanner_ = false;
};
