#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/PPrimerProperties.h"
#include "primer/UnifiedMeltingModel.h"
#include "search/PSearchTexts.h"
#include "search/PUnifiedTmEstimate.h"
#include "search/PWindowLevels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class PSearchThresholds;

// Steps 0 to 2 of the search (Tm and GC, degeneracy, 3' end stability and GC clamp) over the
// candidate windows of a strand, at every level of a search in one walk. The levels of an
// automatic search loosen every criterion from one level to the next, so a window passes a
// criterion from some level on: that first level, one small number per criterion, says what
// the window comes to at every level. The Tm and GC numbers hold for both strands and are
// kept for the second one. Levels that do not loosen so are judged one by one.
class PWindowJudge {
public:
    // More levels than a search has (five) are not judged.
    static constexpr std::size_t kMostLevels = 5;

    // A strand to judge and where its judgement goes.
    struct Strand {
        bool isSense;
        PWindowLevels* out;
    };

    // The strands, the ions and the model come from the conditions.
    PWindowJudge(const PSearchTexts& texts, const AnalysisConditions& conditions);

    // Judges the windows of the range on each strand whose judgement does not hold them yet;
    // the strands share one walk.
    void Judge(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& levels,
               std::vector<Strand> strands);

    // Free energy of the pentamer of the sense text at position p, in tenths of kcal/mol.
    int32_t PentamerTenths(int64_t p) const { return itsPentamerTenths[static_cast<std::size_t>(p)]; }
    // Whether the window holds the gap letter in the majority or the minority consensus.
    bool IsGapped(int32_t start, int32_t length) const
    {
        return !itsNextGap.empty() && itsNextGap[static_cast<std::size_t>(start)] < int64_t{start} + length;
    }

private:
    struct Sums {
        float enthalpy = 0;
        float entropy = 0;
        float gc = 0;
    };
    // The first levels at which the windows of a range pass Tm and GC, in enumeration order
    // (gapped windows have none), for the levels they were judged at.
    struct StepZero {
        PWindowLevels::Range range;
        std::vector<float> limits;
        std::vector<uint8_t> firstLevels;
        // The windows, by place, whose anti-sense primer comes to other first levels, with those:
        // it adds its steps from the window's other end.
        std::vector<std::pair<std::size_t, uint8_t>> antisenseLevels;
    };

    // levelCount: of the judgement, firstLevel the group's first among them.
    void JudgeGroup(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& group,
                    std::size_t firstLevel, std::size_t levelCount, const std::vector<Strand>& strands);
    const StepZero& StepZeroFor(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& group);
    Sums WindowSums(int32_t start, int32_t length) const;
    Sums WindowSumsFromEnd(int32_t start, int32_t length) const;
    void AddStep(Sums& sums, int64_t p) const;
    float GcWeight(int64_t p) const;
    float MeltingTemperature(const Sums& sums, int32_t start, int32_t length) const;
    float UnifiedMeltingTemperature(const Sums& sums, int32_t start, int32_t length) const;
    // Whether the estimate of a window's Tm holds: not where the window pairs with itself.
    bool IsEstimated(int32_t start, int32_t length) const;
    int32_t DegenerateCount(int64_t from, int64_t count) const;
    // The GC weight of a window in halves, when every letter weighs a whole or half G or C.
    int32_t GcHalves(int32_t start, int32_t length) const;

    const PSearchTexts& itsTexts;
    PPrimerProperties::MeltingTerms itsMeltingTerms;
    // The unified model when chosen; its step values are whole units, so the sums are exact.
    std::optional<UnifiedMeltingModel> itsUnified;
    // Under it, with ions and GC weights in halves, what decides most windows' Tm levels.
    std::optional<PUnifiedTmEstimate> itsEstimate;
    // Whether each letter of the sense text is a G or a C, for the estimate.
    std::vector<uint8_t> itsIsGc;
    // By place between two letters of the sense text, how many letters either side of it pair
    // with each other across it, up to half the longest primer: where a window pairs with itself.
    std::vector<uint8_t> itsPairedArm;
    std::array<float, 16> itsStepEnthalpy;
    std::array<float, 16> itsStepEntropy;
    std::vector<int32_t> itsNextGap;
    // The dinucleotide step from each letter of the sense text to the next.
    std::vector<uint8_t> itsSteps;
    std::vector<int32_t> itsPentamerTenths;
    int32_t itsLowestPentamer = 0;
    int32_t itsHighestPentamer = 0;
    std::vector<int32_t> itsDegeneratePrefix;
    // Running totals before each place of the sense text: of the step enthalpies, of the
    // unified model's step entropies (none under the classic one), and of the GC weights in
    // halves (none unless every letter weighs a whole or half G or C).
    std::vector<int64_t> itsEnthalpyBefore;
    std::vector<int64_t> itsEntropyTenthsBefore;
    std::vector<int32_t> itsGcHalvesBefore;
    // Whether every letter of the sense text weighs a whole or half G or C.
    bool itsGcInHalves;
    StepZero itsStepZero;
};
