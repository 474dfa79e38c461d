#pragma once
// The lines of a text file as the tests compare them, without their line ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
