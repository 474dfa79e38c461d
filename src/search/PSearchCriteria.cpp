#include "search/PSearchCriteria.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"
#include "search/PPrimerDesignDoc.h"
#include "search/StringencyPresetTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const auto searchCriteriaRegistration = RWFactoryRegistration::of<PSearchCriteria>(PSearchCriteria::kClassId, "PSearchCriteria");

constexpr float kHighestTm = 100.0f;
constexpr int32_t kShortestPrimer = 10;
constexpr int32_t kLongestPrimer = 70;

}  // namespace

PSearchCriteria PSearchCriteria::MakeDefault()
{
    PSearchCriteria criteria;
    criteria.primerLength = 20;
    criteria.lengthTolerance = 2;
    std::fill(std::begin(criteria.useCriterion), std::end(criteria.useCriterion), int16_t{1});
    const StringencyPresetTable::Row& row = StringencyPresetTable::GetRow(kPcrPrimers, 0);
    for (int i = 0; i < kCriteria; ++i) {
        criteria.criterionMin[i] = row.criterion[i].min;
        criteria.criterionMax[i] = row.criterion[i].max;
    }
    return criteria;
}

RWCollectable* PSearchCriteria::newSpecies() const
{
    return new PSearchCriteria;
}

RWCollectable* PSearchCriteria::copy() const
{
    return new PSearchCriteria(*this);
}

RWClassID PSearchCriteria::isA() const
{
    return kClassId;
}

void PSearchCriteria::saveGuts(RWFile& file) const
{
    for (const int32_t value : {searchFor, searchType, searchMode, spare, primerLength, lengthTolerance, stringency}) {
        file.Write(int{value});
    }
    for (const int16_t use : useCriterion) {
        file.Write(int{use});
    }
    for (int i = 0; i < kCriteria; ++i) {
        file.Write(criterionMin[i]);
        file.Write(criterionMax[i]);
    }
}

void PSearchCriteria::restoreGuts(RWFile& file)
{
    for (int32_t* field : {&searchFor, &searchType, &searchMode, &spare, &primerLength, &lengthTolerance, &stringency}) {
        int value = 0;
        file.Read(value);
        *field = value;
    }
    for (int16_t& use : useCriterion) {
        int value = 0;
        file.Read(value);
        use = static_cast<int16_t>(value);
    }
    for (int i = 0; i < kCriteria; ++i) {
        file.Read(criterionMin[i]);
        file.Read(criterionMax[i]);
    }
    if (!HasValidFields()) {
        throw RWExternalErr(std::string(file.GetName()) + ": the search criteria hold values out of range");
    }
    KeepBoundsInTheirFields();
}

// What the bound fields of the parameter windows accept; the GC clamp and repeats/runs
// maxima have no field and nothing reads them.
void PSearchCriteria::KeepBoundsInTheirFields()
{
    struct Range {
        float lowest;
        float highest;
    };
    constexpr Range kPercent{0, 100};
    constexpr Range kFreeEnergy{-13, 0};
    constexpr Range kMinima[kCriteria] = {kPercent, kPercent, {1, 6}, kFreeEnergy, kFreeEnergy, {3, 6}, {3, 6}, {5, 14}};
    constexpr std::optional<Range> kMaxima[kCriteria] = {kPercent, kPercent,     kPercent, kFreeEnergy,
                                                         std::nullopt, std::nullopt, Range{3, 8}, Range{5, 14}};
    for (int i = 0; i < kCriteria; ++i) {
        criterionMin[i] = std::clamp(criterionMin[i], kMinima[i].lowest, kMinima[i].highest);
        if (kMaxima[i]) {
            criterionMax[i] = std::clamp(criterionMax[i], kMaxima[i]->lowest, kMaxima[i]->highest);
        }
    }
}

bool PSearchCriteria::HasValidFields() const
{
    const bool choicesValid = searchFor >= kPcrPrimers && searchFor <= kHybridizationProbes &&
                              searchType >= kSense && searchType <= kNoTypeChosen &&
                              searchMode >= kAutomatic && searchMode <= kManual && stringency >= 0 &&
                              stringency <= kManualStringency;
    // Both bounded before they are added, so a hostile file cannot overflow the sum.
    const bool lengthsValid = primerLength >= kShortestPrimer && primerLength <= kLongestPrimer &&
                              lengthTolerance >= 0 && lengthTolerance <= kLongestPrimer &&
                              ShortestLength() >= kShortestPrimer && LongestLength() <= kLongestPrimer;
    const bool boundsFinite = std::all_of(std::begin(criterionMin), std::end(criterionMin),
                                          [](float v) { return std::isfinite(v); }) &&
                              std::all_of(std::begin(criterionMax), std::end(criterionMax),
                                          [](float v) { return std::isfinite(v); });
    return choicesValid && lengthsValid && boundsFinite;
}

void PSearchCriteria::ApplyStringency(int32_t level, const PPrimerDesignDoc& document)
{
    if (!StringencyPresetTable::HasRow(searchFor, level)) {
        return;
    }
    ApplyStringencyAt(level, document.CalcReferenceTm(primerLength));
}

void PSearchCriteria::ApplyStringencyAt(int32_t level, float referenceTm)
{
    if (!StringencyPresetTable::HasRow(searchFor, level)) {
        return;
    }
    const StringencyPresetTable::Row& row = StringencyPresetTable::GetRow(searchFor, level);
    for (int i = 0; i < kCriteria; ++i) {
        criterionMin[i] = row.criterion[i].min;
        criterionMax[i] = row.criterion[i].max;
    }
    criterionMin[kTm] = std::min(referenceTm + criterionMin[kTm], kHighestTm);
    criterionMax[kTm] = std::min(referenceTm + criterionMax[kTm], kHighestTm);
    if (searchFor != kPcrPrimers) {
        criterionMax[kTm] = kHighestTm;
    }
}
