// Runs the built program as a user's shell would, with its output caught.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;

    // The program with the arguments; environment entries "NAME=value" are set and "NAME" alone
    // removed for it. Waits for its end.
    static ProgramRun Of(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment);
};
