#pragma once

#include "primer/PPrimerLengthError.h"

#include <array>
#include <cstdint>
#include <string_view>

// CalcDuplexStability of stretches of one primer, to the last bit, for the structure search
// that asks for many: the steps' table places and the model are looked up once.
class PStretchStability {
public:
    // At most PPrimerLengthError::maximumLength letters.
    PStretchStability(std::string_view sequence, float freeEnergyKelvin);

    // Of the count letters from first.
    float Of(int first, int count) const;

private:
    bool unified;
    float freeEnergyKelvin;
    // Step i joins letters i and i + 1.
    std::array<std::uint8_t, PPrimerLengthError::maximumLength> steps{};
};
