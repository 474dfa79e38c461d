#pragma once

#include <sstream>
#include <string>
#include <vector>

// The rows a subcommand writes, read back: its lines, and the tab-separated cells of one.
class CliOutputText {
public:
    static std::vector<std::string> Cells(const std::string& line) { return Split(line, '\t'); }
    static std::vector<std::string> Lines(const std::string& text) { return Split(text, '\n'); }

private:
    static std::vector<std::string> Split(const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        std::istringstream in(text);
        std::string part;
        while (std::getline(in, part, separator))
            parts.push_back(part);
        return parts;
    }
};
