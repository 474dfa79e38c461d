#pragma once
// When a primer pair is said to make a product in the background.

#include <cstdint>

struct POffTargetLimits {
    std::uint64_t maxProductLength = 3000;
    // In each primer; none of them may lie among its last threePrimeExact bases.
    int maxMismatches = 3;
    int threePrimeExact = 2;
};
