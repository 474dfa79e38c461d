#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <utility>
#include <vector>

// Records of Boulder-IO, the TAG=VALUE text of primer design pipelines: one tag a line, each
// record ended by a line "=". A line is read no further than the longest kept, so a runaway line
// costs no more memory than that; the record that holds it, one with a tag given twice, a line
// without "=" or a record the input ends inside carries an error, and the records after it are
// read as usual.
class PBoulderReader {
public:
    // Templates of a few megabases still fit; longer lines are refused, not cut.
    static constexpr std::size_t kLongestLine = 4u << 20;

    struct Record {
        // In the order given; a refused line is left out.
        std::vector<std::pair<std::string, std::string>> tags;
        // The first fault of the record; empty when it has none.
        std::string error;

        const std::string* Find(const std::string& tag) const;
    };

    PBoulderReader(std::istream& in, std::size_t longestLine = kLongestLine);

    // False at the end of the input, when no tag is left to read.
    bool Next(Record& record);

private:
    enum class Line { kRead, kTooLong, kEnd };

    // The line without its end (a "\r\n" end too); the rest of a line over the limit is skipped.
    Line ReadLine(std::string& line);
    static void Fail(Record& record, const std::string& error);
    void TakeLine(const std::string& line, Record& record);

    std::istream& itsIn;
    std::size_t itsLongestLine;
};
