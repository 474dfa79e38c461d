/*
 * Runs one program to its end, timing it from outside with a steady clock and taking CPU time,
 * peak memory and page faults from the rusage that wait4 fills for that child.
 */
#include "ChildProcessUsage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

double Ms(const timeval& time)
{
    return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0;
}

}  // namespace

ChildProcessUsage::Usage ChildProcessUsage::Of(std::vector<std::string> words)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Started before the spawn, so the wall time includes creating the process and loading the
    // program.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    Usage result;
    // On failure the result goes back with ran false and its figures at zero.
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return result;
    result.ran = true;
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200 MB.
    result.peakResidentMb = double(usage.ru_maxrss) / 1024.0;
    result.minorFaults = usage.ru_minflt;
    result.majorFaults = usage.ru_majflt;
    return result;
}
