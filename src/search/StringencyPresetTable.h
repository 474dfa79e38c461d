#pragma once

#include <cstdint>

// The eight (min, max) criterion pairs that ApplyStringency copies into a search criteria
// record, by Search For kind (0 PCR, 1 sequencing, 2 probes) and level (0 Very High .. 4 Very
// Low). The Tm pair holds offsets from the reference Tm; every other pair absolute values.
class StringencyPresetTable {
public:
    static constexpr int kKinds = 3;
    static constexpr int kLevels = 5;
    static constexpr int kCriteria = 8;

    struct Bounds {
        float min;
        float max;
    };

    struct Row {
        Bounds criterion[kCriteria];
    };

    static bool HasRow(int32_t searchFor, int32_t level);
    // Only for arguments that HasRow accepts.
    static const Row& GetRow(int32_t searchFor, int32_t level);
};
