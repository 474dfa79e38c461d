#pragma once
// Runs a piece of work in a child process and measures what it cost there: how far its resident
// memory rose above what it held when the work began (the kernel's high-water mark, reset at
// the start), and how many bytes it read through read calls. A child that does not finish
// within the alarm's seconds (blocked on a pipe, say) is killed and reported as such.

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildMeasure {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#elif defined(__has_feature)
constexpr bool kMemoryIsMeasurable = !__has_feature(address_sanitizer);
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

struct Cost {
    bool finished = false;  // the work ran to its end within the alarm
    int answer = 0;         // what the work returned
    std::int64_t memoryGrowth = 0;
    std::int64_t bytesRead = 0;
};

// A figure of /proc/self/status (in bytes) or /proc/self/io.
inline std::int64_t Figure(const char* file, const std::string& name)
{
    std::ifstream in(file);
    std::string word;
    while (in >> word)
        if (word == name) {
            std::int64_t value = 0;
            in >> value;
            return std::string(file).ends_with("status") ? value * 1024 : value;
        }
    return -1;
}

inline Cost Run(const std::function<int()>& work, unsigned alarmSeconds = 60)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(alarmSeconds);
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::int64_t before = Figure("/proc/self/status", "VmRSS:");
        const std::int64_t readBefore = Figure("/proc/self/io", "rchar:");
        const int answer = work();
        const std::int64_t figures[3] = {answer, Figure("/proc/self/status", "VmHWM:") - before,
                                         Figure("/proc/self/io", "rchar:") - readBefore};
        (void)!::write(channel[1], figures, sizeof figures);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::int64_t figures[3] = {};
    const bool got = ::read(channel[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Cost cost;
    cost.finished = got && WIFEXITED(status);
    cost.answer = static_cast<int>(figures[0]);
    cost.memoryGrowth = figures[1];
    cost.bytesRead = figures[2];
    return cost;
}

} // namespace ChildMeasure
