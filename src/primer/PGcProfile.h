#pragma once

#include "primer/POligoTmProfile.h"

#include <string_view>
#include <vector>

// The GC% of every window of n consecutive letters of a string, IUPAC letters counted by their
// share of G or C.
class PGcProfile {
public:
    // The minimum and maximum are those of the windows; the average is the GC% of the whole
    // string, not the mean of the windows. A string shorter than the window, or a window under
    // one letter, gives no windows.
    static POligoTmProfile::Summary Calc(std::string_view letters, int windowLength, std::vector<float>* values);
};
