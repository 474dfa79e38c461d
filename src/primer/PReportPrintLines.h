#pragma once

#include <cstddef>
#include <string>
#include <vector>

class PCPrimer;
class PPair;
class RWOrdered;
class RWSortedVector;

// What a structure or cross-dimer report window prints: one block of text lines for each entry
// it lists, numbered as on screen, made from the lines the printed reports write.
class PReportPrintLines {
public:
    using Block = std::vector<std::string>;
    // A report lists at most this many entries.
    static constexpr std::size_t kMaxEntries = 50;

    // The delta letter joins the energy line after it as "Δ"; the hairpin corner markers and
    // blank lines go, so that the pairing marks stand right between the two strands.
    static Block Render(const RWOrdered& lines);
    // Structures of a kind (0 hairpin, 1 dimer, 2 false priming site) of an analysed primer,
    // most stable first, or one unnumbered block saying that there are none.
    static std::vector<Block> StructureBlocks(PCPrimer& primer, int kind, const PPair* currentPair,
                                              int firstBaseNumber);
    // The entries of a list of cross dimers, or of the pair's own when list is null.
    static std::vector<Block> CrossDimerBlocks(const PPair& pair, const RWSortedVector* list);
};
