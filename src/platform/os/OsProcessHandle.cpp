#include "platform/os/OsProcessHandle.h"

#include "platform/os/OsProcess.h"

#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

OsProcessHandle::OsProcessHandle(pid_t id) : pid(id)
{
    if (pid > 0)
        handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

OsProcessHandle::~OsProcessHandle()
{
    if (handle >= 0)
        ::close(handle);
}

bool OsProcessHandle::Signal(int signal) const
{
    return handle >= 0 && ::syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0;
}

// /proc is read by id; the held process still being there after that read means the id was
// still its own while it was read.
bool OsProcessHandle::RunsProgram(const std::string& executable) const
{
    return handle >= 0 && OsProcess::IsRunningProgram(pid, executable) && Signal(0);
}

bool OsProcessHandle::End() const
{
    return Signal(SIGTERM);
}
