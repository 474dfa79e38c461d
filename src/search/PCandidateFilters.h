#pragma once

#include "primer/AlignedStructureSearch.h"
#include "primer/SelfDimerBound.h"
#include "search/PBondCounter.h"
#include "search/PCandidateList.h"
#include "search/PFalsePrimingIndex.h"
#include "search/PSearchTexts.h"
#include "search/PStemMatchTable.h"
#include "search/PWindowJudge.h"
#include "search/PWindowLevels.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class PSearchThresholds;

// The seven steps through which the search passes the candidate windows of one strand. Each
// step reads one list and appends the candidates that pass, in input order, to another,
// counting the candidates it rejects per criterion.
class PCandidateFilters {
public:
    // The candidate's letters 5' to 3': a view of the filters' own text.
    std::string_view CandidateLetters(int32_t start, int32_t length, bool isSense) const;
    // The dimer and hairpin step's rule under the unified model, judged by the exact figures: for
    // callers that hold them already, where the filter's own bounds would be made anew.
    static bool FormsAlignedStructure(AlignedStructureSearch& search, std::string_view primer, float limit);
    // pollAbort answers true once the search is to stop; the two text-scanning steps ask it
    // after every candidate.
    PCandidateFilters(const PSearchTexts& texts, const AnalysisConditions& conditions,
                      std::function<bool()> pollAbort);
    ~PCandidateFilters();

    // Steps 0 to 2 of a strand, or of both strands on the same range, at every level at once:
    // each window's sums are taken once and judged against the thresholds of each level.
    // Judges only strands whose judgement does not hold the range yet; longest is already
    // limited to the range length.
    void JudgeWindows(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& levels,
                      const std::vector<PWindowJudge::Strand>& strands) const;
    void FilterRedundancy(const PCandidateList& in, PCandidateList& out, int32_t& rejected) const;
    void FilterRepeatsRuns(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                           int32_t runLimit) const;
    // Classic model: the stems and bonds the limits allow. Unified model: the thermodynamic
    // alignment's hairpin and self dimer of each candidate against structureEnergyLimit.
    void FilterDimerHairpin(const PCandidateList& in, PCandidateList& out, int32_t& rejected, int32_t bondLimit,
                            int32_t consecutive, float structureEnergyLimit, bool isSense) const;
    void FilterFalsePriming(const PCandidateList& in, PCandidateList& out, int32_t& rejected, int32_t endLength,
                            int32_t windowLength, bool isSense) const;

    // Free energy of the pentamer of the sense text at position p, in tenths of kcal/mol.
    int32_t PentamerTenths(int64_t p) const { return itsJudge.PentamerTenths(p); }
    // Whether the window holds the gap letter in the majority or the minority consensus.
    bool IsGapped(int32_t start, int32_t length) const { return itsJudge.IsGapped(start, length); }

private:
    // Passes the candidates of in that rejects(start, length) does not reject to out, in order,
    // counting the others; stops after the candidate at which stops() answers true.
    template <typename Rejects, typename Stops>
    static void Filter(const PCandidateList& in, PCandidateList& out, int32_t& rejected, Rejects rejects,
                       Stops stops);
    // stems holds the stems of that length, or is null when they are too long for codes.
    bool IsDimerOrHairpin(int32_t start, int32_t length, int32_t bondLimit, int32_t consecutive, bool isSense,
                          const PStemMatchTable* stems) const;
    // FilterDimerHairpin under the unified model: by the aligned figures.
    void FilterAlignedStructures(const PCandidateList& in, PCandidateList& out, int32_t& rejected, float limit,
                                 bool isSense) const;
    // ceilingFirst: whether to try the self dimer's ceiling before its bound, kept from one candidate to
    // the next.
    bool FormsAlignedStructure(AlignedStructureSearch& search, HairpinBoundStrip& hairpins, int32_t start,
                               int32_t length, float limit, bool isSense, bool& ceilingFirst) const;
    bool SelfDimerBeyond(AlignedStructureSearch& search, std::string_view primer, float limit,
                         bool& ceilingFirst) const;
    std::string_view StrandText(bool isSense) const;
    // A candidate the alignment cannot take has no figure, and so none beyond the limit.
    static bool IsBeyond(const std::optional<AlignedStructureSearch::Figure>& figure, float limit);
    bool PrimesFalsely(int32_t start, int32_t length, int32_t endLength, int32_t windowLength,
                       bool isSense) const;
    const PStemMatchTable& StemMatchesFor(bool isSense, int32_t consecutive) const;
    static bool StemOccurs(std::string_view x, std::string_view y, int64_t w, int64_t from, int64_t last,
                           int32_t consecutive);

    const PSearchTexts& itsTexts;
    AnalysisConditions itsConditions;
    std::function<bool()> itsPollAbort;
    // Judging keeps what the second strand can reuse.
    mutable PWindowJudge itsJudge;
    // The run lengths that end at each position of the sense text; from each position, how
    // far the first run of a limit and the first dinucleotide repeat end.
    std::vector<uint8_t> itsRunLengths;
    mutable std::map<int32_t, std::vector<uint8_t>> itsRunDistances;
    std::vector<uint8_t> itsRepeatDistance;
    PBondCounter itsSenseBonds;
    PBondCounter itsAntisenseBonds;
    // When the complement pairs with the sense text letter by letter, a stem read forwards on
    // one strand matches where it does on the other, so both strands take the sense tables.
    bool itsStrandsShareStems;
    // By strand (sense first) and stem length: the passes of a search ask for a few lengths.
    mutable std::map<int32_t, PStemMatchTable> itsStemMatches[2];
    std::unique_ptr<PFalsePrimingIndex> itsFalsePrimingIndex;
    // The anti-sense strand 5' to 3', made when first asked for: the passes read it again.
    mutable std::string itsAntisenseStrand;
    // Under the unified model: the self dimers' bounds, worked apart from the figures kept.
    std::unique_ptr<SelfDimerBound> itsDimerBounds;
};
