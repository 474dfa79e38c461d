#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class PCPrimer;
class PPair;
class PStructure;
class RWSortedVector;
class PWR_CSubview;
class PWR_CText;

// One secondary structure of a primer on screen: a title, the energy line
// and the two strands as coloured text, with ticks between the paired
// columns and, for a hairpin, the corners of its turn at the left. The
// windows build the eleven text items once and fill them for every
// structure they show.
class PStructurePanel {
public:
    enum Item {
        kTitle,
        kDelta,
        kLabel,
        kEnergy,
        kNotes,
        kUpperStrand,
        kUpperSpare,
        kLoopMark,
        kTickAnchor,
        kLowerStrand,
        kLowerSpare,
        kItemCount
    };
    using Items = std::array<PWR_CText*, kItemCount>;

    // The header items in the header view, the strands in the strand view.
    static void DrawStructureText(PWR_CSubview& strandView, Items& items, PWR_CSubview& headerView);
    // All items in one entry of a report window.
    static void DrawStructureReportText(PWR_CSubview& entry, Items& items);
    // Shows structure index of a kind (0 hairpin, 1 dimer, 2 false priming
    // site) of an analysed primer, or that none was found, or why the model in
    // force gives the primer none; a site's product is worked out with the
    // current pair (none gives 0).
    static void DrawStructures(const Items& items, PCPrimer& primer, int kind, int index, const PPair* currentPair,
                               int firstBaseNumber);
    // Shows entry index of a list of cross dimers, or of the pair's own when
    // list is null, or that there are none, or why the model in force gives
    // the members (the pair's primers when none are given) none.
    static void DrawCrossDimers(const Items& items, const PPair& pair, const RWSortedVector* list,
                                std::size_t index, const std::vector<const PCPrimer*>& members = {});
    // Why the model in force gives none of the primers a structure: under the unified model, the
    // alignment's refusal of the first it cannot align; empty when it aligns them all.
    static std::string Unaligned(const std::vector<const PCPrimer*>& primers);
    // " [kcals/mol]" with the structure's Tm where the model gives one, the 3' tag and, for a
    // site, the product.
    static std::string Notes(int kind, const PStructure& structure, int productSize);

private:
    static std::string MeltingNote(const PStructure& structure);
    // "No Hairpins Found", or the reason given instead, a long one over two lines.
    static void ShowNoneFound(const Items& items, const std::string& title);
    static void ShowStructure(const Items& items, PStructure& structure, int kind, bool sense, int productSize);
    static void ShowStrands(const Items& items, PStructure& structure, int kind, bool upperSense, bool lowerSense);
    static void DrawCorner(const Items& items, bool upper);
    static void DeleteCorners(const Items& items);
    static void DeleteTickRows(const Items& items);
    static void DrawTickRow(const Items& items, const PStructure& structure, int kind);
};
