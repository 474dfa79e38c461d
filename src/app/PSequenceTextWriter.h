#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's sequence file form: header lines, an optional "ORIGIN" line, the letters in
// numbered lines of 50 in groups of 10, and a closing "//" line.
class PSequenceTextWriter {
public:
    static std::string Format(const std::vector<std::string>& headerLines, bool withOrigin,
                              std::string_view letters);
};
