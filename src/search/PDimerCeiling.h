#pragma once

#include "primer/AnalysisConditions.h"

#include <optional>
#include <string_view>

// A cheap upper bound of the free energy of the unified model's most stable dimer of two oligos:
// the alignment's ceiling, with a margin for its rounding. The search rates its primers and pairs
// by the dimers' energies and skips what the bounds prove it need not rate.
class PDimerCeiling {
public:
    // first, second 5' to 3'; none where either cannot be aligned.
    static std::optional<float> Of(std::string_view first, std::string_view second,
                                   const AnalysisConditions& conditions);
};
