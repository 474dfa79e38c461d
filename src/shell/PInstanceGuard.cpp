#include "shell/PInstanceGuard.h"

#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "platform/os/OsProcess.h"

bool PInstanceGuard::IsOtherInstance(pid_t storedId)
{
    return storedId != 0 && storedId != OsProcess::CurrentId() && OsProcess::IsRunningThisProgram(storedId);
}

PInstanceGuard::Result PInstanceGuard::Claim() const
{
    const auto stored = PPreferencesFile::Restore(path);
    if (!stored)
        return Result::TableMissing;
    if (IsOtherInstance(static_cast<pid_t>(stored->runningProcessId)))
        return Result::Refused;
    return StoreId(static_cast<unsigned>(OsProcess::CurrentId()));
}

PInstanceGuard::Result PInstanceGuard::Release() const
{
    return StoreId(0);
}

PInstanceGuard::Result PInstanceGuard::StoreId(unsigned processId) const
{
    auto stored = PPreferencesFile::Restore(path);
    if (!stored)
        return Result::TableMissing;
    stored->runningProcessId = processId;
    std::string error;
    return PPreferencesFile::Store(*stored, path, error) ? Result::MayRun : Result::WriteFailed;
}
