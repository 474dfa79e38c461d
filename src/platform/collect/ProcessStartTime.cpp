#include "platform/collect/ProcessStartTime.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

std::optional<unsigned long long> ProcessStartTime::Of(pid_t processId)
{
    if (processId <= 0)
        return std::nullopt;
    std::ifstream in("/proc/" + std::to_string(processId) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // The command name in parentheses may hold blanks and ')': the fields follow the last one.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    // The start time is field 22; fields 3 to 21 come before it.
    std::string skipped;
    for (int field = 3; field <= 21; ++field) {
        if (!(fields >> skipped))
            return std::nullopt;
    }
    unsigned long long startTime = 0;
    if (!(fields >> startTime))
        return std::nullopt;
    return startTime;
}

bool ProcessStartTime::HasEnded(pid_t processId, unsigned long long startTime)
{
    if (processId <= 0)
        return false;
    if (::kill(processId, 0) != 0 && errno == ESRCH)
        return true;
    const std::optional<unsigned long long> now = Of(processId);
    return now.has_value() && *now != startTime;
}
