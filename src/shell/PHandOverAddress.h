#pragma once
// Where a running program takes the files of a second start: a socket in the user's runtime
// folder, one for each home folder, so that programs run on other home folders (a portable
// copy, the tests) never take each other's files.
#include <filesystem>
#include <string>

class PHandOverAddress {
public:
    // The address for the home folder, or empty with the reason in why when the runtime folder
    // is unset, missing, or not the user's alone.
    static std::string For(const std::filesystem::path& homeFolder, const char* xdgRuntimeDir, std::string& why);
};
