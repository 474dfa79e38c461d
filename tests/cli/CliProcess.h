/*
 * Starts a program with posix_spawn, blocks until it ends and returns its exit status, both output
 * streams and peak memory as one Outcome. The streams go through files in a temporary folder, not
 * pipes, so a long output cannot stall the child while the parent waits. The environment is built
 * afresh from the test's own on each run, so a setenv made before Run reaches the child.
 */
#pragma once

#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

// The subcommands' program run as a process with no display: its standard input from a text,
// its output and errors caught in files.
class CliProcess {
public:
    struct Outcome {
        int status = -1;
        std::string out;
        std::string err;
        // The most memory the process held resident at once, in bytes.
        std::int64_t peakResident = 0;
    };

    // Where the program comes from and what its environment holds beyond the test's own.
    struct Start {
        std::string program = VANTIRO_CLI;
        // "NAME=value" each.
        std::vector<std::string> set;
        std::vector<std::string> unset;
    };

    static Outcome Run(const std::vector<std::string>& words, const std::string& input = {},
                       const std::string& folder = {})
    {
        return Run(words, input, folder, Start());
    }

    static Outcome Run(const std::vector<std::string>& words, const std::string& input, const std::string& folder,
                       Start start)
    {
        // Holds the three stream files; it has to live until the return statement has read them
        // back.
        TemporaryFolder streams;
        const std::string in = streams.PathOf("in"), out = streams.PathOf("out"), err = streams.PathOf("err");
        TemporaryFolder::WriteAll(in, input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // File actions take effect in the order they were added, so the streams are already open
        // when the folder changes.
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<std::string> arguments = {start.program};
        arguments.insert(arguments.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& word : arguments)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // The pointers lead into start.set and environ, so neither may change before the spawn.
        std::vector<char*> envp = WithoutDisplay(start);
        pid_t child = 0;
        const int started = posix_spawn(&child, start.program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            throw std::runtime_error("cannot start " + start.program);
        int wait = 0;
        struct rusage usage {};
        wait4(child, &wait, 0, &usage);
        // A process ended by a signal gives -1, which no exit status (0 to 255) can equal. Linux
        // counts ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
        return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, TemporaryFolder::ReadAll(out), TemporaryFolder::ReadAll(err),
                std::int64_t{usage.ru_maxrss} * 1024};
    }

private:
    // No display and no platform plugin named: the subcommands need neither.
    static std::vector<char*> WithoutDisplay(Start& start)
    {
        std::vector<std::string> left = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
        left.insert(left.end(), start.unset.begin(), start.unset.end());
        // The inherited value of a variable in set is left out too, so the child gets one entry
        // for it: "LANG=C" drops the old LANG.
        for (const std::string& variable : start.set)
            left.push_back(variable.substr(0, variable.find('=')));
        std::vector<char*> envp;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view variable(*entry);
            // The '=' must follow the name directly, so DISPLAY does not take DISPLAYS=1 with it.
            const bool leftOut = std::any_of(left.begin(), left.end(), [variable](const std::string& name) {
                return variable.size() > name.size() && variable.compare(0, name.size(), name) == 0 &&
                       variable[name.size()] == '=';
            });
            if (!leftOut)
                envp.push_back(*entry);
        }
        // Added after the filter, so set wins over unset and can even bring DISPLAY back.
        for (std::string& variable : start.set)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        return envp;
    }
};
