#pragma once

#include "support/TemporaryFolder.h"

#include <string>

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
