// Sessions of the program started as child processes, as the tests that end them from outside
// start them.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Starts the program with its arguments in the folder, with these environment entries only;
// keepOpen names a descriptor the child keeps.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& folder,
            const std::vector<std::string>& environment, int keepOpen = -1);

// The permission bits of the file, 0 when it is missing.
mode_t ModeOf(const std::string& path);
