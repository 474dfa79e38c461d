#pragma once

#include <string>

// One seeded case of the search's golden comparison: a template (lengths, GC, runs, repeats,
// copied and inverted segments, degenerate letters, consensus gaps), criteria, ranges and
// preferences drawn from the case's number, searched headless and written as one line: the
// run's outcome, every figure the passes show, and the three result lists with every primer's
// and pair's figures and structures to full precision (the first entry of each list written
// out, the whole list as a 64-bit digest).
class PSearchGoldenCase {
public:
    static constexpr int kCases = 320;

    // The fixture line of case number (0 .. kCases - 1).
    static std::string Run(int number);
    // The same case with every entry of the lists written out, to see where two runs differ.
    static std::string RunInFull(int number);

private:
    static std::string RunCase(int number, bool inFull);
};
