#pragma once
// When a process started, as /proc/<id>/stat tells it (clock ticks after boot). An id alone
// may come to name another process once its own has ended; the id with its start time names
// one process only, so a file marked with both can be told to be stale.

#include <optional>
#include <sys/types.h>

class ProcessStartTime {
public:
    // None when no process has the id or /proc cannot tell.
    static std::optional<unsigned long long> Of(pid_t processId);
    // The process that had the id and started then is gone: no process has the id, or the one
    // that has it started at another time.
    static bool HasEnded(pid_t processId, unsigned long long startTime);
};
