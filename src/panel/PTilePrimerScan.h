#pragma once

#include "panel/PTilePrimerCheck.h"
#include "panel/PTilePrimerCriteria.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/AnalysisConditions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PTileReference;
class PTileRequest;

// The primers of a panel at every place of a stretch of the reference: on each strand, for each
// base the 3' end can stand on, the shortest primer whose Tm reaches the window, kept where it
// stays within it and meets the rest of the criteria and suits the genomes (PTilePrimerCheck).
// The Tm is judged on the commonest bases; a primer taking IUPAC letters has no Tm of its own.
class PTilePrimerScan {
public:
    struct Primer {
        int32_t start = 0;
        int32_t end = 0;
        bool forward = true;
        // 5' to 3', IUPAC letters where the genomes vary, and the commonest letters.
        std::string sequence;
        std::string plain;
        // The Tm the window judged; none where the letters are degenerate.
        float judgedTm = 0;
        std::optional<float> tm;
        float gcPercent = 0;
        // kcal/mol of the primer's own duplex at the dimer temperature.
        float freeEnergy = 0;
        // How far the primer is from the best one: its Tm off the window's middle and the variable
        // bases under it.
        float cost = 0;
        // The 3' end: the last base for a forward primer, the first for a reverse one.
        int32_t ThreePrime() const { return forward ? end - 1 : start; }
    };

    // `conditions` are the unified model's under the preferences' ions, at the dimer temperature.
    PTilePrimerScan(const PTileRequest& request, const PTileReference& reference, const AnalysisConditions& conditions);

    struct Found {
        // Ascending by 3' end.
        std::vector<Primer> forward;
        std::vector<Primer> reverse;
        // The 3' ends (either strand) whose primer met the criteria yet did not suit the genomes,
        // ascending.
        std::vector<int32_t> variationKeptOut;
        // Whether some 3' end of [from, to) is among those.
        bool VariationKeptOut(int32_t from, int32_t to) const;
    };

    // Adds the primers whose 3' end stands on [firstEnd, lastEnd) and that lie within [from, to).
    void Scan(int32_t firstEnd, int32_t lastEnd, int32_t from, int32_t to, Found& found);

    // kcal/mol: the four nearest-neighbour stacks of the last five bases (5' to 3') at `celsius`.
    static float EndStability(const std::string& primer, float celsius);
    // The longest run of one letter.
    static int LongestRun(const std::string& letters);

private:
    // The primer whose 3' end stands on `threePrime`, or none; where it fails the genomes alone,
    // the 3' end joins `variationKeptOut`.
    std::optional<Primer> At(int32_t threePrime, bool forward, std::vector<int32_t>& variationKeptOut);
    // The commonest letters of [start, end), 5' to 3' on the strand.
    std::string Plain(int32_t start, int32_t end, bool forward) const;
    std::string Coded(int32_t start, int32_t end, bool forward) const;
    bool MeetsCriteria(const std::string& plain);
    bool FreeOfStructures(const std::string& plain);

    const PTileRequest& itsRequest;
    const PTileReference& itsReference;
    const PTilePrimerCriteria& itsCriteria;
    AnalysisConditions itsConditions;
    PTilePrimerCheck itsCheck;
    AlignedStructureSearch itsStructures;
};
