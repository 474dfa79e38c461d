#pragma once

#include <string>
#include <sys/types.h>

// The single-instance guard over data/PREF.TBL: the stored process id counts as a running
// instance only while that process runs this very program, so a stale id that the system has
// given to another program blocks nothing.
class PInstanceGuard {
public:
    enum class Result { MayRun, Refused, TableMissing, WriteFailed };

    explicit PInstanceGuard(std::string preferencesPath) : path(std::move(preferencesPath)) {}

    // Refuses while another instance runs; otherwise stores this process's id at once.
    Result Claim() const;
    // Stores 0 as the running instance's id.
    Result Release() const;
    // The stored id belongs to a running copy of this program.
    static bool IsOtherInstance(pid_t storedId);

private:
    Result StoreId(unsigned processId) const;

    std::string path;
};
