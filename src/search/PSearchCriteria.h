#pragma once

#include "platform/collect/RWCollectable.h"
#include "search/PStructureLimits.h"
#include "store/POffTargetSettings.h"

#include <cstdint>

class PPrimerDesignDoc;

// Everything that steers one primer search; one record lives in data/SRCHCRIT.TBL. The
// windows and the engine read and write the members directly.
class PSearchCriteria : public RWCollectable {
public:
    static constexpr RWClassID kClassId = 20610;
    static constexpr int kCriteria = 8;
    // The criteria's check-box titles, in the order of the switches and bounds.
    static constexpr const char* kCriterionTitles[kCriteria] = {
        "Tm", "GC", "Degeneracy", "3' end Stability", "GC Clamp", "Repeats/Runs", "Dimer/Hairpin", "False Priming"};
    static constexpr int32_t kManualStringency = 5;
    // Body of the record in the file: seven integers, eight switches, sixteen bounds.
    static constexpr std::size_t kBodySize = 124;

    enum SearchFor : int32_t { kPcrPrimers = 0, kSequencingPrimers = 1, kHybridizationProbes = 2 };
    enum SearchType : int32_t {
        kSense = 0,
        kAntisense = 1,
        kBoth = 2,
        kCompatibleWithSense = 3,
        kCompatibleWithAntisense = 4,
        kPairs = 5,
        kNoTypeChosen = 6
    };
    enum SearchMode : int32_t { kAutomatic = 0, kManual = 1 };
    enum Criterion : int {
        kTm = 0,
        kGc = 1,
        kDegeneracy = 2,
        kEndStability = 3,
        kGcClamp = 4,
        kRepeatsRuns = 5,
        kDimerHairpin = 6,
        kFalsePriming = 7
    };

    PSearchCriteria() = default;

    // PCR primer pairs, automatic, 20 +/- 2 bases, every criterion on, the Very High presets.
    static PSearchCriteria MakeDefault();

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    void saveGuts(RWFile& file) const override;
    // Throws RWExternalErr when a field holds a value the program never writes; brings every
    // bound inside the range its field accepts.
    void restoreGuts(RWFile& file) override;

    // Loads the presets of a level (nothing at level 5, Manual), the Tm pair relative to the
    // mean Tm of the document's working sequence for windows of primerLength bases.
    void ApplyStringency(int32_t level, const PPrimerDesignDoc& document);
    // The same with that mean Tm given.
    void ApplyStringencyAt(int32_t level, float referenceTm);

    // Whether every field holds a value the program can have written.
    bool HasValidFields() const;
    int32_t ShortestLength() const { return primerLength - lengthTolerance; }
    int32_t LongestLength() const { return primerLength + lengthTolerance; }

    int32_t searchFor = kPcrPrimers;
    int32_t searchType = kPairs;
    int32_t searchMode = kAutomatic;
    int32_t spare = 0;
    int32_t stringency = 0;
    int32_t primerLength = 0;
    int32_t lengthTolerance = 0;
    int16_t useCriterion[kCriteria] = {};
    float criterionMin[kCriteria] = {};
    float criterionMax[kCriteria] = {};
    // Kept beside the record in the file (see PSearchCriteriaFile), not in its body.
    PStructureLimits structureLimits;
    POffTargetSettings offTarget;

private:
    void KeepBoundsInTheirFields();
};
