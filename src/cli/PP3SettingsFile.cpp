/*
 * Reads a settings file into its list of tags, throwing a PUsageError that names the path when it
 * cannot. The two fixed lines are checked first, then the same stream goes on to PBoulderReader,
 * which reads one record.
 */
#include "cli/PP3SettingsFile.h"

#include "cli/PBoulderReader.h"
#include "cli/PUsageError.h"

#include <fstream>

namespace {

void ExpectLine(std::istream& in, const std::string& expected, const std::string& path)
{
    std::string line;
    std::getline(in, line);
    // The file is opened in binary, so a Windows line end leaves its carriage return here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line != expected)
        throw PUsageError(path + ": not a settings file (\"" + expected + "\" expected, \"" + line.substr(0, 60) +
                          "\" found)");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PP3SettingsFile::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PUsageError(path + ": the settings file cannot be read");
    ExpectLine(in, kHeader, path);
    ExpectLine(in, "P3_FILE_TYPE=settings", path);
    PBoulderReader reader(in);
    PBoulderReader::Record record;
    if (!reader.Next(record))
        throw PUsageError(path + ": the settings file holds no tags");
    if (!record.error.empty())
        throw PUsageError(path + ": " + record.error);
    return record.tags;
}
