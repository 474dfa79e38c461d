#pragma once

#include "primer/PPrimerLengthError.h"

#include <array>
#include <string_view>

// CalcDuplexStability of stretches of one primer, to the last bit, for the structure search
// that asks for many: the steps are looked up once. Sums of whole numbers come from differences
// of running sums, which are exact; the classic entropies, single-precision values whose sums
// depend on their order, are added up stretch by stretch as CalcDuplexStability adds them.
class PStretchStability {
public:
    // At most PPrimerLengthError::maximumLength letters.
    PStretchStability(std::string_view sequence, float freeEnergyKelvin);

    // Of the count letters from first.
    float Of(int first, int count) const;

private:
    using BySteps = std::array<int, PPrimerLengthError::maximumLength>;

    bool unified;
    float freeEnergyKelvin;
    // Over the steps before step i, which joins letters i and i + 1: the enthalpies in cal/mol
    // (whole numbers in either table) and the unified entropies in tenths. Only the places of
    // the primer's steps are set.
    BySteps enthalpyBefore;
    BySteps entropyTenthsBefore;
    // Step i's classic entropy.
    std::array<float, PPrimerLengthError::maximumLength> classicEntropies;
};
