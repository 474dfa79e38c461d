#pragma once
// A process held by a handle that stays with it (a pidfd): once it has ended, its id may come to
// name another process, but the handle reaches nothing. So a check of what the process runs and
// the signal that ends it concern one and the same process.
#include <string>
#include <sys/types.h>

class OsProcessHandle {
public:
    // Holds the process that has this id now; holds nothing when there is none.
    explicit OsProcessHandle(pid_t pid);
    OsProcessHandle(const OsProcessHandle&) = delete;
    OsProcessHandle& operator=(const OsProcessHandle&) = delete;
    ~OsProcessHandle();

    // The held process still runs and runs the given program file.
    bool RunsProgram(const std::string& executable) const;
    // Asks the held process to end (SIGTERM); false when it has ended or cannot be signalled.
    bool End() const;

private:
    bool Signal(int signal) const;

    pid_t pid;
    int handle = -1;
};
