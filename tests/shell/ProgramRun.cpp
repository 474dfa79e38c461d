/*
 * Forks a child that changes its own environment, sends its output to two temporary files and
 * becomes the program, while the parent waits and then reads the files back.
 */
#include "ProgramRun.h"

#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun ProgramRun::Of(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment)
{
    const TemporaryFolder folder;
    const std::string outPath = folder.PathOf("out");
    const std::string errPath = folder.PathOf("err");
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& entry : environment) {
            // Only the first '=' splits, so "A=b=c" sets A to "b=c".
            const std::size_t equals = entry.find('=');
            if (equals == std::string::npos)
                unsetenv(entry.c_str());
            else
                setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
        // Files take long output without blocking the child, as a full pipe would during waitpid.
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and destructors copied from
        // the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ProgramRun run;
    // An end by signal gives -1, which no exit status (0 to 255) can equal.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TemporaryFolder::ReadAll(outPath);
    run.err = TemporaryFolder::ReadAll(errPath);
    return run;
}
