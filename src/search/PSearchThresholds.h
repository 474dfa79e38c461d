#pragma once

#include "search/PStructureLimits.h"

#include <cstdint>

class PSearchCriteria;

// The thresholds of one search pass, read from the criteria: real values as floats, the
// whole-number ones truncated toward zero.
class PSearchThresholds {
public:
    static PSearchThresholds FromCriteria(const PSearchCriteria& criteria);
    // Truncation toward zero that stays defined for any float a file may hold.
    static int32_t TruncateToWhole(float value);

    bool use[8] = {};  // by criterion index
    float tmMin = 0, tmMax = 0;
    float gcMin = 0, gcMax = 0;
    int32_t degenerateEndLimit = 0;
    float degeneratePercentLimit = 0;
    float stabilityMin = 0, stabilityMax = 0;
    float clampLimit = 0;
    int32_t runLimit = 0;
    int32_t bondLimit = 0;
    int32_t consecutiveBonds = 0;
    PStructureLimits structureLimits;
    int32_t falsePrimingEnd = 0;
    int32_t falsePrimingWindow = 0;
    // Under the unified model the Dimer/Hairpin criterion, and the test of a pair's 3' ends,
    // reject a hairpin or dimer whose aligned free energy is below this, in kcal/mol: the
    // user's structure limit when set.
    float structureEnergyLimit = -9.0f;
};
