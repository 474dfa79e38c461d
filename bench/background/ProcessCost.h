#pragma once
// What a whole program run as a new process cost: wall time, CPU time (user and system), its
// peak resident memory, the pages it faulted in without a read of the disk (minor faults: pages
// of the page cache mapped, or heap touched) and those it had to read.

#include <string>
#include <vector>

class ProcessCost {
public:
    struct Figures {
        bool ran = false;  // started and ended with status 0 or 1
        double wallMs = 0;
        double userMs = 0;
        double systemMs = 0;
        double peakResidentMb = 0;
        double minorFaults = 0;
        double majorFaults = 0;
    };

    // The program words[0] with its standard input from the file input and its output to the file
    // output; extra holds NAME=value settings added to the environment.
    static Figures Of(std::vector<std::string> words, const std::string& input, const std::string& output,
                      const std::vector<std::string>& extra = {});
};
