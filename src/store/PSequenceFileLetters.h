#pragma once

#include <string>

class PProgressSink;

// The letters of the first DNA sequence of a sequence file, read in the layouts that File >
// Open reads (GenBank, EMBL, PIR, FASTA, their HTML pages) but kept apart from the open
// sequences: work that runs over the files of a folder reads them this way. A file of no known
// layout is refused, as there is nobody to point out where its letters begin.
class PSequenceFileLetters {
public:
    static constexpr const char* kCannotOpen = "It cannot be opened.";
    static constexpr const char* kNoLayout = "It is in no sequence file layout the program knows.";

    struct Outcome {
        std::string letters;
        // Why no letters were read, in the words of PUnreadableFile; empty when they were.
        std::string refusal;
        // The user stopped the reading of a large file.
        bool cancelled = false;
    };

    // At most as many letters as a DNA sequence may hold.
    static Outcome Read(const std::string& path, PProgressSink& progress);
};
