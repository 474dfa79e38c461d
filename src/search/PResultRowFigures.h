#pragma once

#include <string_view>

class PPair;

// The figures of a pair's row in the search results, computed afresh from the current primers
// and the working sequence each time a row is filled. The window, the exports and the printout
// all take them from here, under the conditions the list was found under.
class PResultRowFigures {
public:
    // From the sense primer's first base to the anti-sense primer's 5' end, both included.
    static int ProductSize(const PPair& pair);
    // 81.5 + 16.6 log10(ions / (1 + 0.7 ions)) + 0.41 x GC% - 500 / length, where GC% takes the
    // product's G+C weights of the working sequence and 500 / length is a real quotient; 0 for
    // a pair that spans no product.
    static double ProductTm(const PPair& pair, std::string_view workingSequence, double ionMolar);
    // 0.3 x the lower primer Tm + 0.7 x the product Tm - 25; a negative value stays negative.
    static double AnnealingTemp(const PPair& pair, std::string_view workingSequence, double ionMolar);
};
