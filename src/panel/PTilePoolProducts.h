#pragma once

#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"

#include <cstdint>
#include <string>
#include <vector>

class PTileReference;

// The products the primers of a pool make together on the reference, by the program's in-silico
// PCR: a pair joins its pool only when, with itself and with every primer already there, it
// makes no product shorter than the longest amplicon besides its own amplicon. Degenerate
// primers, which the in-silico PCR does not read, are left out.
class PTilePoolProducts {
public:
    PTilePoolProducts(const PTileReference& reference, int pools, int32_t longestAmplicon);
    PTilePoolProducts(const PTilePoolProducts&) = delete;
    PTilePoolProducts& operator=(const PTilePoolProducts&) = delete;

    // The pair (5' to 3') whose own amplicon spans [start, end) of the reference.
    bool Fits(int pool, const std::string& left, const std::string& right, int32_t start, int32_t end) const;
    void Add(int pool, const std::string& left, const std::string& right);

private:
    PBackgroundIndex itsIndex;
    POffTargetFinder itsFinder;
    std::vector<std::vector<std::string>> itsPools;
};
