#pragma once

#include "store/PRecordFacts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Writes a record as FASTA: the header line it was read with, whole however long (or ">" and
// its name and description), then its letters, 60 a line.
class PFastaWriter {
public:
    static constexpr std::size_t kLettersPerLine = 60;

    static std::string Format(const std::vector<std::string>& header, std::string_view letters,
                              const PRecordFacts& facts);
    // The header line, with the pieces that the reader cut from one long line joined.
    static std::string HeaderLine(const std::vector<std::string>& header);
};
