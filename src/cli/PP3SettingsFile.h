#pragma once

#include <string>
#include <utility>
#include <vector>

// A settings file of the primer design pipelines: the line "Primer3 File - http://primer3.org",
// "P3_FILE_TYPE=settings", a blank line, then TAG=VALUE lines ended by "=". Its tags stand under
// every record, which may give them again. A file of another layout is a PUsageError.
class PP3SettingsFile {
public:
    static constexpr const char* kHeader = "Primer3 File - http://primer3.org";

    static std::vector<std::pair<std::string, std::string>> Read(const std::string& path);
};
