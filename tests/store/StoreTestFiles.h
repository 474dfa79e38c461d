#pragma once

#include "support/TemporaryFolder.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// The shared temporary folder in the app tests' words.
class TempFolder : public TemporaryFolder {
public:
    std::string File(const std::string& name) const { return PathOf(name); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        WriteAll(File(name), bytes);
        return File(name);
    }

    const std::string path = Folder().string();
};

inline std::string ReadWhole(const std::string& path)
{
    return TemporaryFolder::ReadAll(path);
}

inline std::string Fixture(const std::string& name)
{
    return std::string(VANTIRO_FIXTURES) + "/store/" + name;
}

// The lines of a text without their line ends.
inline std::vector<std::string> LinesOfText(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A GenBank entry's ORIGIN lines for that many letters (a multiple of 60), acgt over and over.
inline std::string NumberedOriginLines(std::size_t count)
{
    std::string lines;
    for (std::size_t i = 0; i < count; i += 60) {
        char number[16];
        std::snprintf(number, sizeof number, "%9zu", i + 1);
        lines += std::string(number) + " acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac\n";
    }
    return lines;
}
