#pragma once

#include <string_view>

class PPair;

// The figures of a pair's row in the search results, computed afresh from the current primers
// and the working sequence each time a row is filled.
class PResultRowFigures {
public:
    // From the sense primer's first base to the anti-sense primer's 5' end, both included.
    static int ProductSize(const PPair& pair);
    // 0.3 x the lower primer Tm + 0.7 x the product Tm - 25, where the product Tm takes the
    // product's G+C weights of the working sequence and 500 / length as a real quotient; a
    // negative value stays negative.
    static double AnnealingTemp(const PPair& pair, std::string_view workingSequence, double ionMolar);
};
