#pragma once

#include "search/PCandidateList.h"
#include "search/PFalsePrimingIndex.h"
#include "search/PSearchTexts.h"

#include <cstdint>
#include <functional>
#include <memory>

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

    // Free energy (kcal/mol) of the pentamer of the sense text at position p.
    float PentamerFreeEnergy(int64_t p) const;
    // Whether the window holds the gap letter in the majority or the minority consensus.
    bool IsGapped(int32_t start, int32_t length) const;

private:
    struct Sums {
        float enthalpy = 0;
        float entropy = 0;
        float gc = 0;
    };

    Sums WindowSums(int32_t start, int32_t length) const;
    void AddStep(Sums& sums, int64_t p, float sign) const;
    float MeltingTemperature(const Sums& sums) const;
    bool HasClamp(int32_t start, int32_t length, float clampLimit) const;
    bool IsDimerOrHairpin(int32_t start, int32_t length, int32_t bondLimit, int32_t consecutive,
                          bool isSense) const;
    bool PrimesFalsely(int32_t start, int32_t length, int32_t endLength, int32_t windowLength,
                       bool isSense) const;
    char SenseLetter(int64_t p) const;

    const PSearchTexts& itsTexts;
    double itsConcentrationTerm;
    double itsSaltTerm;
    std::function<bool()> itsPollAbort;
    std::vector<int64_t> itsNextGap;
    std::unique_ptr<PFalsePrimingIndex> itsFalsePrimingIndex;
};
