#pragma once

#include <cstdint>

// Free energies of pentamers are sums of values given to a tenth, so they are counted in whole
// tenths. A limit held as a float is turned into whole tenths once: a float that is the
// nearest to some tenth (-9.4f) stands for that tenth exactly; any other value is compared as
// the exact number it holds. A NaN limit, which no criteria record holds, counts as 0.
class PTenthsLimit {
public:
    // The largest whole number of tenths that lies at or below the limit.
    static int32_t HighestAtMost(float limit);
    // The smallest whole number of tenths that lies at or above the limit.
    static int32_t LowestAtLeast(float limit);
};
