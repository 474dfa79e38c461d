#pragma once
// Text pasted into a sequence: the header lines of a FASTA record (a '>' first on the line,
// blanks before it allowed) describe the sequence and are not part of it.
#include <cstddef>
#include <string>

class PPastedText {
public:
    explicit PPastedText(const std::string& clipboard);

    // The other lines with their line ends, in order.
    const std::string& GetSequenceLines() const { return sequenceLines; }
    // Characters of the header lines left out, their line ends not counted.
    std::size_t GetLeftOut() const { return leftOut; }

private:
    static bool IsHeaderLine(const std::string& line);

    std::string sequenceLines;
    std::size_t leftOut = 0;
};
