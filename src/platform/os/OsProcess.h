#pragma once
// Process checks through /proc: this process's id, and whether a process id belongs to a
// running (not zombie) process of a given program.
#include <string>
#include <sys/types.h>

class OsProcess {
public:
    static pid_t CurrentId();
    // The program file this process runs.
    static std::string CurrentExecutable();
    // A process with that id exists and has not ended (zombies count as ended).
    static bool IsRunning(pid_t pid);
    // It runs and runs the same program file as this process.
    static bool IsRunningThisProgram(pid_t pid);
    // It runs and its program file is the given one.
    static bool IsRunningProgram(pid_t pid, const std::string& executable);
};
