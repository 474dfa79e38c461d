/*
 * Cuts a character stream into records of tags, one for each call of Next. Next asks ReadLine for
 * a line at a time and hands the ordinary ones to TakeLine, which splits and stores them. Faults
 * go through Fail and do not stop the reading, so the stream is already at the next record when a
 * faulty one is returned.
 */
#include "cli/PBoulderReader.h"

#include <algorithm>

namespace {

// The head of a refused line that names it in the error.
constexpr std::size_t kShownHead = 40;

}  // namespace

const std::string* PBoulderReader::Record::Find(const std::string& tag) const
{
    // The pointer returned points into tags, so it holds only until the list changes.
    const auto found = std::find_if(tags.begin(), tags.end(), [&tag](const auto& entry) { return entry.first == tag; });
    return found == tags.end() ? nullptr : &found->second;
}

PBoulderReader::PBoulderReader(std::istream& in, std::size_t longestLine) : itsIn(in), itsLongestLine(longestLine) {}

bool PBoulderReader::Next(Record& record)
{
    record = Record();
    bool anyLine = false;
    std::string line;
    for (;;) {
        const Line read = ReadLine(line);
        if (read == Line::kEnd) {
            // A record cut off by the end is still returned, with its error; the next call then
            // finds nothing and gives false.
            if (anyLine)
                Fail(record, "Final record not terminated by '='");
            return anyLine;
        }
        anyLine = true;
        if (read == Line::kTooLong) {
            // With no '=' in the line, find gives the largest size and the head is cut at
            // kShownHead.
            const std::string head = line.substr(0, std::min(line.find('='), kShownHead));
            Fail(record, "Input line longer than " + std::to_string(itsLongestLine) + " characters: " + head);
        } else if (line == "=") {
            return true;
        } else if (!line.empty()) {
            TakeLine(line, record);
        }
    }
}

PBoulderReader::Line PBoulderReader::ReadLine(std::string& line)
{
    line.clear();
    std::streambuf& buffer = *itsIn.rdbuf();
    bool tooLong = false;
    bool anything = false;
    for (;;) {
        const int next = buffer.sbumpc();
        if (next == std::char_traits<char>::eof()) {
            // Reading from the buffer directly leaves the stream's state alone, so the end is
            // marked by hand.
            itsIn.setstate(std::ios::eofbit);
            if (!anything)
                return Line::kEnd;
            break;
        }
        anything = true;
        if (next == '\n')
            break;
        // Letters over the limit are read but dropped, so the next call starts on a new line.
        if (line.size() < itsLongestLine)
            line.push_back(static_cast<char>(next));
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return tooLong ? Line::kTooLong : Line::kRead;
}

void PBoulderReader::Fail(Record& record, const std::string& error)
{
    // Later faults are often results of the first, so the first is kept.
    if (record.error.empty())
        record.error = error;
}

void PBoulderReader::TakeLine(const std::string& line, Record& record)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
        Fail(record, "Input line with no tag before '=': " + line.substr(0, kShownHead));
        return;
    }
    std::string tag = line.substr(0, equals);
    if (record.Find(tag) != nullptr) {
        Fail(record, "Duplicate tag: " + tag);
        return;
    }
    // Only the first '=' splits: "A=B=C" gives the tag A and the value "B=C".
    record.tags.emplace_back(std::move(tag), line.substr(equals + 1));
}
