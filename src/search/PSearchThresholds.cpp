#include "search/PSearchThresholds.h"

#include "search/PSearchCriteria.h"

#include <cmath>

namespace {

// Primers have at most 70 letters, so every test treats larger magnitudes alike.
constexpr float kWholeLimit = 1000.0f;

}  // namespace

int32_t PSearchThresholds::TruncateToWhole(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kWholeLimit || value <= -kWholeLimit) {
        return value > 0 ? static_cast<int32_t>(kWholeLimit) : -static_cast<int32_t>(kWholeLimit);
    }
    return static_cast<int32_t>(value);
}

PSearchThresholds PSearchThresholds::FromCriteria(const PSearchCriteria& criteria)
{
    using C = PSearchCriteria;
    PSearchThresholds limits;
    for (int i = 0; i < C::kCriteria; ++i) {
        limits.use[i] = criteria.useCriterion[i] != 0;
    }
    limits.tmMin = criteria.criterionMin[C::kTm];
    limits.tmMax = criteria.criterionMax[C::kTm];
    limits.gcMin = criteria.criterionMin[C::kGc];
    limits.gcMax = criteria.criterionMax[C::kGc];
    limits.degenerateEndLimit = TruncateToWhole(criteria.criterionMin[C::kDegeneracy]);
    limits.degeneratePercentLimit = criteria.criterionMax[C::kDegeneracy];
    limits.stabilityMin = criteria.criterionMin[C::kEndStability];
    limits.stabilityMax = criteria.criterionMax[C::kEndStability];
    limits.clampLimit = criteria.criterionMin[C::kGcClamp];
    limits.runLimit = TruncateToWhole(criteria.criterionMin[C::kRepeatsRuns]);
    limits.bondLimit = TruncateToWhole(criteria.criterionMin[C::kDimerHairpin]);
    limits.consecutiveBonds = TruncateToWhole(criteria.criterionMax[C::kDimerHairpin]);
    limits.structureLimits = criteria.structureLimits;
    if (criteria.structureLimits.useFreeEnergy)
        limits.structureEnergyLimit = criteria.structureLimits.leastFreeEnergy;
    limits.falsePrimingEnd = TruncateToWhole(criteria.criterionMin[C::kFalsePriming]);
    limits.falsePrimingWindow = TruncateToWhole(criteria.criterionMax[C::kFalsePriming]);
    return limits;
}
