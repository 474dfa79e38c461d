#pragma once
// Finds every product of a primer pair in a background: both primers anneal, on opposite
// strands and facing each other, within the product length limit, each with at most the
// allowed mismatches and none near its 3' end. Either primer may be the one on the plus strand.
// A base of the background that is not A, C, G or T counts as a mismatch.

#include "background/POffTargetLimits.h"
#include "background/POffTargetProduct.h"

#include <cstdint>
#include "background/PBackgroundIndex.h"

#include <string>
#include <utility>
#include <vector>

class POffTargetFinder {
public:
    // The longest primer looked for, in bases.
    static constexpr int kMaxPrimerLength = 64;

    POffTargetFinder(const PBackgroundIndex& index, POffTargetLimits limits);

    using PrimerPair = std::pair<std::string, std::string>;  // forward, reverse

    // Empty when either primer is empty, longer than kMaxPrimerLength or holds a letter other
    // than A, C, G or T.
    std::vector<POffTargetProduct> Find(const std::string& forward, const std::string& reverse) const;
    // The products of each pair, in one pass over the background.
    std::vector<std::vector<POffTargetProduct>> FindAll(const std::vector<PrimerPair>& pairs) const;
    static bool IsSearchable(const std::string& primer);

private:
    struct Site {
        std::uint64_t start;  // in the record
        int mismatches;
    };
    class Pattern;
    class SeedTable;

    // The sites of every pattern in one record, each list by start.
    std::vector<std::vector<Site>> SitesOf(const std::vector<Pattern>& patterns, const SeedTable& seeds,
                                           const PBackgroundIndex::Record& record) const;
    void Pair(const std::vector<Site>& plus, int plusLength, const std::vector<Site>& minus, int minusLength,
              char strand, const std::string& name, std::vector<POffTargetProduct>& products) const;

    const PBackgroundIndex& itsIndex;
    POffTargetLimits itsLimits;
};
