#include "search/StringencyPresetTable.h"

namespace {

using Row = StringencyPresetTable::Row;

// Columns: Tm offsets, GC%, degeneracy, 3' end stability, GC clamp, repeats/runs,
// dimer/hairpin, false priming.
constexpr Row kPresets[StringencyPresetTable::kKinds][StringencyPresetTable::kLevels] = {
    {   // PCR primers
        {{{-6.0f, 6.0f}, {40.0f, 60.0f}, {1.0f, 20.0f}, {-9.0f, -6.5f}, {-10.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 4.0f}, {6.0f, 8.0f}}},
        {{{-8.0f, 10.0f}, {35.0f, 65.0f}, {2.0f, 30.0f}, {-9.4f, -5.5f}, {-9.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 5.0f}, {7.0f, 9.0f}}},
        {{{-10.0f, 15.0f}, {30.0f, 70.0f}, {2.0f, 35.0f}, {-9.6f, -4.8f}, {-8.5f, 0.0f}, {5.0f, 0.0f}, {4.0f, 6.0f}, {7.0f, 9.0f}}},
        {{{-12.0f, 20.0f}, {27.0f, 73.0f}, {3.0f, 40.0f}, {-10.0f, -4.8f}, {-8.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 7.0f}, {8.0f, 10.0f}}},
        {{{-15.0f, 25.0f}, {25.0f, 75.0f}, {4.0f, 45.0f}, {-10.2f, -4.8f}, {-7.0f, 0.0f}, {6.0f, 0.0f}, {6.0f, 8.0f}, {9.0f, 11.0f}}},
    },
    {   // sequencing primers
        {{{4.0f, 0.0f}, {50.0f, 100.0f}, {1.0f, 20.0f}, {-9.0f, -6.5f}, {-10.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 4.0f}, {6.0f, 8.0f}}},
        {{{0.0f, 0.0f}, {40.0f, 100.0f}, {2.0f, 30.0f}, {-9.4f, -5.5f}, {-9.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 5.0f}, {7.0f, 9.0f}}},
        {{{-4.0f, 0.0f}, {30.0f, 100.0f}, {2.0f, 35.0f}, {-9.6f, -4.8f}, {-8.5f, 0.0f}, {5.0f, 0.0f}, {4.0f, 6.0f}, {7.0f, 9.0f}}},
        {{{-6.0f, 0.0f}, {20.0f, 100.0f}, {3.0f, 40.0f}, {-10.0f, -4.8f}, {-8.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 7.0f}, {8.0f, 10.0f}}},
        {{{-15.0f, 0.0f}, {10.0f, 100.0f}, {4.0f, 45.0f}, {-10.2f, -4.8f}, {-7.0f, 0.0f}, {6.0f, 0.0f}, {6.0f, 8.0f}, {9.0f, 11.0f}}},
    },
    {   // hybridization probes
        {{{10.0f, 0.0f}, {50.0f, 100.0f}, {1.0f, 20.0f}, {-12.0f, 0.0f}, {-11.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 4.0f}, {6.0f, 8.0f}}},
        {{{4.0f, 0.0f}, {40.0f, 100.0f}, {2.0f, 30.0f}, {-12.0f, 0.0f}, {-10.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 5.0f}, {7.0f, 9.0f}}},
        {{{0.0f, 0.0f}, {30.0f, 100.0f}, {2.0f, 35.0f}, {-12.0f, 0.0f}, {-9.5f, 0.0f}, {5.0f, 0.0f}, {4.0f, 6.0f}, {7.0f, 9.0f}}},
        {{{-6.0f, 0.0f}, {20.0f, 100.0f}, {3.0f, 40.0f}, {-12.0f, 0.0f}, {-8.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 7.0f}, {8.0f, 10.0f}}},
        {{{-15.0f, 0.0f}, {10.0f, 100.0f}, {4.0f, 45.0f}, {-12.0f, 0.0f}, {-7.0f, 0.0f}, {6.0f, 0.0f}, {6.0f, 8.0f}, {9.0f, 11.0f}}},
    },
};

}  // namespace

bool StringencyPresetTable::HasRow(int32_t searchFor, int32_t level)
{
    return searchFor >= 0 && searchFor < kKinds && level >= 0 && level < kLevels;
}

const StringencyPresetTable::Row& StringencyPresetTable::GetRow(int32_t searchFor, int32_t level)
{
    return kPresets[searchFor][level];
}
