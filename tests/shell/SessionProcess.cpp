#include "SessionProcess.h"

#include <sys/stat.h>
#include <unistd.h>

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& folder,
            const std::vector<std::string>& environment, int keepOpen)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        for (int descriptor = 3; descriptor < 256; ++descriptor) {
            if (descriptor != keepOpen)
                close(descriptor);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}
