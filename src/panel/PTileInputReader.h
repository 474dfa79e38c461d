#pragma once

#include "panel/PTileReference.h"

#include <optional>
#include <string>

// Reads what a panel tiles: a reference in any layout the program reads (FASTA, GenBank, EMBL,
// PIR), or an aligned multi-FASTA of genomes (gaps as '-') whose first record, or the one
// named, is the reference. A file is refused, with a message that names the file and the
// fault, when it cannot be read, holds no letters, holds protein, or its aligned rows differ
// in length.
class PTileInputReader {
public:
    struct Outcome {
        std::optional<PTileReference> reference;
        // Why the file was refused; empty when it was read.
        std::string error;
    };

    // `referenceName` empty: the first record.
    static Outcome Read(const std::string& path, const std::string& referenceName = {});
    // The same on a FASTA text, `shownName` naming it in messages.
    static Outcome ReadText(const std::string& text, const std::string& shownName, const std::string& referenceName = {});
};
