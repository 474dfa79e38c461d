#pragma once
// The aligner's input file: for each chosen sequence '>' and its name, a line of its letters
// and an empty line; then an empty line and "//". Before it is written, the choice is checked:
// no empty sequence, and at most maxTotalLength letters in all.

#include <cstddef>
#include <string>
#include <vector>

class PAlignInputFile {
public:
    static constexpr std::size_t maxTotalLength = 50000;

    struct Entry {
        std::string name;
        std::string text;
    };

    // The note that refuses the entries (the first empty sequence, then the total); empty when
    // they may be aligned.
    static std::string Refusal(const std::vector<Entry>& entries);
    static std::string Text(const std::vector<Entry>& entries);
    // Replaces the file whole; false, with `error` saying why, when it could not be written.
    static bool Write(const std::string& path, const std::vector<Entry>& entries, std::string& error);
};
