/*
 * Collects a record's tags in the order they are given and writes them together when the record
 * ends, so a record that is never ended leaves nothing on the stream.
 */
#include "cli/PBoulderWriter.h"

#include "cli/PReadableAnswer.h"

#include <algorithm>

void PBoulderWriter::Tag(const std::string& tag, const std::string& value)
{
    std::string line = value;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    itsTags.emplace_back(tag, std::move(line));
}

void PBoulderWriter::EndRecord()
{
    if (itsReadable) {
        PReadableAnswer::Write(itsTags, itsOut);
    } else {
        for (const auto& [tag, value] : itsTags)
            itsOut << tag << '=' << value << '\n';
        itsOut << "=\n";
    }
    itsTags.clear();
}
