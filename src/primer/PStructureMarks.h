#pragma once

#include <string>

// The marks of a structure's third line: the paired run shows '|', other
// facing letters that pair show '@'.
struct PStructureMarks {
    static constexpr char pair = '|';
    static constexpr char complement = '@';

    static void MarkRun(std::string& line, int firstColumn, int count)
    {
        line.replace(std::size_t(firstColumn), std::size_t(count), std::size_t(count), pair);
    }
};
