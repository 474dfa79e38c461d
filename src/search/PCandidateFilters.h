#pragma once

#include "search/PBondCounter.h"
#include "search/PCandidateList.h"
#include "search/PFalsePrimingIndex.h"
#include "search/PSearchTexts.h"
#include "search/PStemMatchTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class PSearchThresholds;

// The seven steps through which the search passes the candidate windows of one strand. Each
// step reads one list and appends the candidates that pass, in input order, to another,
// counting the candidates it rejects per criterion.
class PCandidateFilters {
public:
    // pollAbort answers true once the search is to stop; the two text-scanning steps ask it
    // after every candidate.
    PCandidateFilters(const PSearchTexts& texts, float nucleicAcidMolar, float ionMolar,
                      std::function<bool()> pollAbort);
    ~PCandidateFilters();

    // Step 0; longest is already limited to the range length.
    void EnumerateCandidates(int32_t first, int32_t lastStart, int32_t shortest, int32_t longest,
                             const PSearchThresholds& limits, PCandidateList& out, int32_t& tmRejected,
                             int32_t& gcRejected) const;
    void FilterDegeneracy(const PCandidateList& in, PCandidateList& out, int32_t& rejected, int32_t endLimit,
                          float percentLimit, bool isSense) const;
    void FilterEndStability(const PCandidateList& in, PCandidateList& out, int32_t& stabilityRejected,
                            int32_t& clampRejected, const PSearchThresholds& limits, bool isSense) const;
    void FilterRedundancy(const PCandidateList& in, PCandidateList& out, int32_t& rejected) const;
    void FilterRepeatsRuns(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                           int32_t runLimit) const;
    void FilterDimerHairpin(const PCandidateList& in, PCandidateList& out, int32_t& rejected, int32_t bondLimit,
                            int32_t consecutive, bool isSense) const;
    void FilterFalsePriming(const PCandidateList& in, PCandidateList& out, int32_t& rejected, int32_t endLength,
                            int32_t windowLength, bool isSense) const;

    // Free energy of the pentamer of the sense text at position p, in tenths of kcal/mol.
    int32_t PentamerTenths(int64_t p) const;
    // Whether the window holds the gap letter in the majority or the minority consensus.
    bool IsGapped(int32_t start, int32_t length) const;

private:
    // Tm and GC% of every window of one enumeration, in enumeration order; the passes and the
    // two strands of a search enumerate the same windows with other bounds.
    struct WindowFigures {
        int32_t first = 0, lastStart = -1, shortest = 0, longest = -1;
        std::vector<int32_t> starts;
        std::vector<int32_t> lengths;
        std::vector<float> tm;
        std::vector<float> gc;
    };

    struct Sums {
        float enthalpy = 0;
        float entropy = 0;
        float gc = 0;
    };

    Sums WindowSums(int32_t start, int32_t length) const;
    void AddStep(Sums& sums, int64_t p, float sign) const;
    float MeltingTemperature(const Sums& sums) const;
    const WindowFigures& FiguresFor(int32_t first, int32_t lastStart, int32_t shortest, int32_t longest) const;
    const std::vector<int64_t>& NextClampTable(int32_t clampTenths) const;
    bool IsDimerOrHairpin(int32_t start, int32_t length, int32_t bondLimit, int32_t consecutive,
                          bool isSense) const;
    bool PrimesFalsely(int32_t start, int32_t length, int32_t endLength, int32_t windowLength,
                       bool isSense) const;
    char SenseLetter(int64_t p) const;
    const PStemMatchTable& StemMatchesFor(bool isSense, int32_t consecutive) const;
    static std::vector<int64_t> NextAtLeast(const std::vector<int32_t>& counts, int32_t least);
    static bool StemOccurs(std::string_view x, std::string_view y, int64_t w, int64_t from, int64_t last,
                           int32_t consecutive);

    const PSearchTexts& itsTexts;
    double itsConcentrationTerm;
    double itsSaltTerm;
    std::function<bool()> itsPollAbort;
    std::vector<int64_t> itsNextGap;
    std::vector<int32_t> itsPentamerTenths;
    std::vector<int32_t> itsDegeneratePrefix;
    std::vector<int32_t> itsRunLengths;
    std::vector<int64_t> itsNextRepeat;
    PBondCounter itsSenseBonds;
    PBondCounter itsAntisenseBonds;
    mutable WindowFigures itsFigures[2];
    mutable int itsLastFigures = 0;
    mutable std::unique_ptr<PStemMatchTable> itsStemMatches[2];
    mutable std::optional<int32_t> itsClampTenths;
    mutable std::vector<int64_t> itsNextClamp;
    std::unique_ptr<PFalsePrimingIndex> itsFalsePrimingIndex;
};
