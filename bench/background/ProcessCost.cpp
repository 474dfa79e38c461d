#include "ProcessCost.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

double Ms(const timeval& time) { return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0; }

}  // namespace

ProcessCost::Figures ProcessCost::Of(std::vector<std::string> words, const std::string& input,
                                     const std::string& output, const std::vector<std::string>& extra)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings(extra);
    for (char** setting = environ; *setting != nullptr; ++setting)
        settings.emplace_back(*setting);
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    Figures figures;
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child)
        return figures;
    figures.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    figures.ran = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    figures.userMs = Ms(usage.ru_utime);
    figures.systemMs = Ms(usage.ru_stime);
    figures.peakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    figures.minorFaults = static_cast<double>(usage.ru_minflt);
    figures.majorFaults = static_cast<double>(usage.ru_majflt);
    return figures;
}
