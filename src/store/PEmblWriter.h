#pragma once

#include "store/PRecordFacts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Writes a nucleic-acid record as an EMBL flat file: the header it was read with, its ID
// length set (or ID and DE lines of its own), the FT lines, an SQ line with the length and the
// composition, sequence lines of 60 letters in groups of ten with their running count at the
// right, and "//".
class PEmblWriter {
public:
    static std::string Format(const std::vector<std::string>& header, std::string_view letters,
                              const PRecordFacts& facts);
    // The ID line with its length ("1859 BP.") set; other lines come back as they were.
    static std::string WithIdLength(const std::string& line, std::size_t length);
    static std::string SequenceHeaderLine(std::string_view letters);
    static std::string SequenceLines(std::string_view letters);
};
