#include "cli/PBoulderWriter.h"

#include <algorithm>

void PBoulderWriter::Tag(const std::string& tag, const std::string& value)
{
    std::string line = value;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    itsOut << tag << '=' << line << '\n';
}

void PBoulderWriter::EndRecord()
{
    itsOut << "=\n";
}
