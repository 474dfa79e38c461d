#pragma once

#include "store/PRecordFacts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Writes a record as a GenBank flat file: the header it was read with, its LOCUS length set
// (or a LOCUS line and a definition of its own), FEATURES, ORIGIN with 60 letters a line in
// groups of ten led by a right-aligned 9-column number, and "//".
class PGenBankWriter {
public:
    static std::string Format(const std::vector<std::string>& header, std::string_view letters,
                              const PRecordFacts& facts);
    // "LOCUS       name   12 bp    DNA     linear   UNA 15-DEC-2026", columns as the format sets them.
    static std::string LocusLine(const PRecordFacts& facts, std::size_t length);
    // The sequence lines after ORIGIN.
    static std::string SequenceLines(std::string_view letters);
};
