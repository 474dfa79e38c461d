#pragma once

#include <string>
#include <vector>

// The CPU time a whole program spends, user and system, in milliseconds.
class ChildProcessCpu {
public:
    // The program words[0] run with its standard input from the file input and its output
    // dropped; negative when it failed (exit status 1, nothing found, counts as a run).
    static double Of(std::vector<std::string> words, const std::string& input);
};
