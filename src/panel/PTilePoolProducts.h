#pragma once

#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"

#include <cstdint>
#include <utility>
#include <vector>

class PTileDesign;
class PTileReference;

// The products the primers of a pool make together on the reference, by the program's in-silico
// PCR: the primers of a pool, two by two and each with itself, should make no product shorter
// than the longest amplicon besides their own amplicons. Degenerate primers, which the in-silico
// PCR does not read, are left out. Each pool is checked in one pass over the reference.
class PTilePoolProducts {
public:
    PTilePoolProducts(const PTileReference& reference, int32_t longestAmplicon);
    PTilePoolProducts(const PTilePoolProducts&) = delete;
    PTilePoolProducts& operator=(const PTilePoolProducts&) = delete;

    // The primers (indices into the design's) that make a stray product together; a primer
    // that makes one with itself stands twice.
    std::vector<std::pair<std::size_t, std::size_t>> Strays(const PTileDesign& design) const;

private:
    std::vector<std::pair<std::size_t, std::size_t>> StraysOfPool(const PTileDesign& design, int pool) const;

    PBackgroundIndex itsIndex;
    POffTargetFinder itsFinder;
};
