#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A plain-text table source: one record a line, fields separated by blanks, '#' starting a
// comment line, blank lines ignored.
class PTextSource {
public:
    struct Line {
        int number = 0;
        std::vector<std::string> fields;

        // The fields from the one at first on, a blank apart: a text that may hold blanks.
        std::string JoinedFrom(std::size_t first) const;
    };

    // Nothing, with the cause in error, when the file cannot be read.
    static std::optional<PTextSource> Read(const std::filesystem::path& path, std::string& error);

    const std::vector<Line>& GetLines() const { return lines; }
    const std::string& GetName() const { return name; }
    // "<file>:<line>: <problem>" for error messages.
    std::string Where(const Line& line, const std::string& problem) const;

    // Numbers in the "C" locale; nothing when the text is not wholly a number.
    static std::optional<double> ParseNumber(const std::string& text);
    static std::optional<long> ParseInteger(const std::string& text);

private:
    std::string name;
    std::vector<Line> lines;
};
