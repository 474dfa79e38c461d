#pragma once
// Finds every product of a primer pair in a background: both primers anneal, on opposite
// strands and facing each other, within the product length limit, each with at most the
// allowed mismatches and none near its 3' end. Either primer may be the one on the plus strand.
// A base of the background that is not A, C, G or T counts as a mismatch. Large backgrounds are
// scanned in stretches on all cores, or, when the index has a table of where its words lie and
// looking up the primers' pieces costs less than a scan, searched through that table; both
// give the same products.

#include "background/POffTargetLimits.h"
#include "background/POffTargetProduct.h"

#include "background/PBackgroundIndex.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PProgressMeter;

class POffTargetFinder {
public:
    // The longest primer looked for, in bases.
    static constexpr int kMaxPrimerLength = 64;

    // kLookUp searches through the table whenever the primers can be cut into pieces long
    // enough, whatever it costs; kScan never does.
    enum class Method { kFastest, kScan, kLookUp };

    POffTargetFinder(const PBackgroundIndex& index, POffTargetLimits limits, Method method = Method::kFastest);

    using PrimerPair = std::pair<std::string, std::string>;  // forward, reverse

    // Empty when either primer is empty, longer than kMaxPrimerLength or holds a letter other
    // than A, C, G or T.
    std::vector<POffTargetProduct> Find(const std::string& forward, const std::string& reverse) const;
    // The products of each pair, in one pass over the background.
    std::vector<std::vector<POffTargetProduct>> FindAll(const std::vector<PrimerPair>& pairs) const;
    // The same, with the pass shown on a meter the caller opened and stopped by its Cancel: none
    // then.
    std::optional<std::vector<std::vector<POffTargetProduct>>> FindAll(const std::vector<PrimerPair>& pairs,
                                                                       PProgressMeter& meter) const;
    static bool IsSearchable(const std::string& primer);
    // Where a primer anneals as the products are made of its sites: the starts, in the
    // concatenation of the records and ascending, of its sites on the plus strand and of those
    // on the minus strand. A product joins a plus-strand site to a minus-strand one that faces it.
    struct StrandStarts {
        std::vector<std::uint64_t> plus;
        std::vector<std::uint64_t> minus;
    };
    // Those of each primer, found in one pass; none for a primer that cannot be searched.
    std::vector<StrandStarts> SiteStarts(const std::vector<std::string>& primers) const;

private:
    struct Site {
        std::uint64_t start;  // in the concatenation of the records
        int mismatches;
    };
    // Where the sites that start in [from, to) of the concatenation are looked for.
    struct Stretch {
        std::uint64_t from;
        std::uint64_t to;
    };
    // A product with where it starts in the concatenation, by which products are ordered.
    struct Placed {
        std::uint64_t start;
        POffTargetProduct product;
    };
    class Pattern;
    class SeedTable;
    // Two patterns whose sites make products: a site of the first with one of the second that
    // starts no further than the longest product after it.
    struct Facing {
        std::size_t plus;
        std::size_t minus;
    };

    std::optional<std::vector<std::vector<POffTargetProduct>>> FindAll(const std::vector<PrimerPair>& pairs,
                                                                       PProgressMeter* meter) const;
    std::vector<Stretch> Stretches() const;
    // The sites through the index's table of words, when that costs less than a scan; none then
    // in searched, with sites left empty, when not. With facing given, only the sites that can
    // be part of a product of those patterns are sure to be found.
    std::optional<std::vector<std::vector<Site>>> SitesBySeeds(const std::vector<Pattern>& patterns,
                                                               const std::vector<Facing>& facing,
                                                               PProgressMeter* meter, bool& searched) const;
    // Drops the candidates of each pattern that no candidate of a pattern it faces lies near
    // enough to: they make no product, so need not be checked against the bases.
    void KeepFacing(std::vector<std::vector<std::uint64_t>>& candidates, const std::vector<Facing>& facing) const;
    std::vector<Site> SitesOf(const Pattern& pattern, const std::vector<std::uint64_t>& starts) const;
    // The sites of every pattern, each list by start; none when cancelled. With facing given,
    // those that can make no product of the facing patterns may be left out.
    std::optional<std::vector<std::vector<Site>>> SitesOf(const std::vector<Pattern>& patterns,
                                                          const std::vector<Facing>& facing,
                                                          PProgressMeter* meter) const;
    std::vector<std::vector<Site>> SitesOf(const std::vector<Pattern>& patterns, const SeedTable& seeds,
                                           const Stretch& stretch) const;
    void Scan(const std::vector<Pattern>& patterns, const SeedTable& seeds, const PBackgroundIndex::Record& record,
              const Stretch& stretch, std::vector<std::vector<Site>>& sites) const;
    // The record that holds the base at position.
    std::vector<PBackgroundIndex::Record>::const_iterator RecordAt(std::uint64_t position) const;
    void Pair(const std::vector<Site>& plus, int plusLength, const std::vector<Site>& minus, int minusLength,
              char strand, std::vector<Placed>& products) const;

    const PBackgroundIndex& itsIndex;
    POffTargetLimits itsLimits;
    Method itsMethod;
};
