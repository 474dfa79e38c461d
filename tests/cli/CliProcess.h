#pragma once

#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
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
    };

    static Outcome Run(const std::vector<std::string>& words, const std::string& input = {},
                       const std::string& folder = {})
    {
        TemporaryFolder streams;
        const std::string in = streams.PathOf("in"), out = streams.PathOf("out"), err = streams.PathOf("err");
        TemporaryFolder::WriteAll(in, input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<std::string> arguments = {VANTIRO_CLI};
        arguments.insert(arguments.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& word : arguments)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp = WithoutDisplay();
        pid_t child = 0;
        const int started = posix_spawn(&child, VANTIRO_CLI, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            throw std::runtime_error(std::string("cannot start ") + VANTIRO_CLI);
        int wait = 0;
        waitpid(child, &wait, 0);
        return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, TemporaryFolder::ReadAll(out), TemporaryFolder::ReadAll(err)};
    }

private:
    // No display and no platform plugin named: the subcommands need neither.
    static std::vector<char*> WithoutDisplay()
    {
        std::vector<char*> envp;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const bool display = std::strncmp(*entry, "DISPLAY=", 8) == 0 ||
                                 std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) == 0 ||
                                 std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) == 0;
            if (!display)
                envp.push_back(*entry);
        }
        envp.push_back(nullptr);
        return envp;
    }
};
