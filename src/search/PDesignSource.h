#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the Primer Design command hands a new design document from the sequence store.
class PDesignSource {
public:
    // The text of the current view, or in the consensus case the minority consensus.
    std::string sequence;
    // Its anti-sense as the sequence store holds it (the current text in a translated view).
    std::string antisense;
    bool singleSequence = true;
    // Consensus case: the alignment's majority consensus.
    std::string majorityConsensus;
    // Consensus case: the aligned sequences, gaps included, in the alignment's order.
    struct AlignedRow {
        std::string name;
        std::string text;
    };
    std::vector<AlignedRow> alignedRows;
    // The user's number of the first base; never 0.
    int32_t firstBaseNumber = 1;
    // The name the user knows the sequence or the alignment by; empty for none.
    std::string name;
};
