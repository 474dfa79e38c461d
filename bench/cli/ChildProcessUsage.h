#pragma once

#include <string>
#include <vector>

// What a whole program cost, waited for to its end: wall and CPU time, its peak resident size
// and the pages it faulted in.
class ChildProcessUsage {
public:
    struct Usage {
        bool ran = false;
        double wallMs = 0;
        double cpuMs = 0;
        double peakResidentMb = 0;
        long minorFaults = 0;
        long majorFaults = 0;
    };
    // The program words[0] with its standard input from /dev/null and its output dropped; not
    // ran when it failed (exit status 1, nothing found, counts as a run).
    static Usage Of(std::vector<std::string> words);
};
