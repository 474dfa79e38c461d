#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// A GenBank record of the DNA letters, sixty to a line after the number of the line's first
// base, in groups of ten.
inline std::string GenbankRecord(const std::string& name, const std::string& letters = "acgtacgtacgtacgtacgtacgt")
{
    std::string text = "LOCUS       " + name + "        " + std::to_string(letters.size()) + " bp    DNA\nORIGIN\n";
    for (std::size_t line = 0; line < letters.size(); line += 60) {
        text += std::string(9 - std::to_string(line + 1).size(), ' ') + std::to_string(line + 1);
        for (std::size_t group = line; group < std::min(line + 60, letters.size()); group += 10)
            text += " " + letters.substr(group, 10);
        text += "\n";
    }
    return text + "//\n";
}
