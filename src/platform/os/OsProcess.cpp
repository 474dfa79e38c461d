#include "platform/os/OsProcess.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string ExecutableOf(const std::string& procEntry)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink(procEntry + "/exe", error);
    return error ? std::string() : target.string();
}

char StateOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return '\0';
    // The command name may hold blanks and parentheses; the state follows the last ')'.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

} // namespace

pid_t OsProcess::CurrentId()
{
    return getpid();
}

std::string OsProcess::CurrentExecutable()
{
    return ExecutableOf("/proc/self");
}

bool OsProcess::IsRunning(pid_t pid)
{
    if (pid <= 0)
        return false;
    if (kill(pid, 0) != 0 && errno != EPERM)
        return false;
    const char state = StateOf(pid);
    return state != '\0' && state != 'Z' && state != 'X';
}

bool OsProcess::IsRunningProgram(pid_t pid, const std::string& executable)
{
    if (!IsRunning(pid) || executable.empty())
        return false;
    return ExecutableOf("/proc/" + std::to_string(pid)) == executable;
}

bool OsProcess::IsRunningThisProgram(pid_t pid)
{
    return IsRunningProgram(pid, CurrentExecutable());
}
