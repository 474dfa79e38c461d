#pragma once

#include <string>

// The line of base numbers over a stretch of a sequence in the user's numbering, which has no
// base 0: with a negative first-base number, the base after -1 is 1.
class PNumberLine {
public:
    // firstNumber: the user's number of the stretch's first column. With the margin the line is
    // 5 columns longer and never ends in a cut label; without it, a last label that does not fit
    // whole is left out.
    static std::string Build(long firstNumber, long firstBaseNumber, long length, bool withMargin);
    // The letters from the 0-based start; a negative start is filled with blanks.
    static std::string Stretch(const std::string& source, long start, long length);
};
