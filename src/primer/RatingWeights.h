#pragma once

// The weights of the single-primer rating, as the preferences keep them.
struct RatingWeights {
    float dimer = 1.7f;
    float hairpin = 1.4f;
    float falsePriming = 1.5f;

    bool operator==(const RatingWeights&) const = default;
};
