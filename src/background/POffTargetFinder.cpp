#include "background/POffTargetFinder.h"

#include "background/PBackgroundIndex.h"

#include <algorithm>
#include <bit>
#include <span>
#include <tuple>

namespace {

constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;

int CodeOf(char base)
{
    switch (base) {
    case 'A': case 'a': return 0;
    case 'C': case 'c': return 1;
    case 'G': case 'g': return 2;
    case 'T': case 't': return 3;
    default: return -1;
    }
}

// The even bits of the bases [from, to) of a 32-base chunk.
std::uint64_t EvenBitsOf(int from, int to)
{
    std::uint64_t mask = 0;
    for (int i = from; i < to; ++i)
        mask |= std::uint64_t{1} << (2 * i);
    return mask;
}

} // namespace

// A primer's bases as they read on the plus strand at its site, with the bases that must match
// exactly: its own letters for a site on the plus strand (3' end last), its reverse complement
// for one on the minus strand (3' end first).
class POffTargetFinder::Pattern {
public:
    Pattern(const std::string& primer, bool minusStrand, int threePrimeExact)
        : itsLength(static_cast<int>(primer.size()))
    {
        for (int i = 0; i < itsLength; ++i) {
            int code = minusStrand ? 3 - CodeOf(primer[itsLength - 1 - i]) : CodeOf(primer[i]);
            itsBases[i / 32] |= static_cast<std::uint64_t>(code) << (2 * (i % 32));
        }
        int exact = std::min(threePrimeExact, itsLength);
        int exactFrom = minusStrand ? 0 : itsLength - exact;
        for (int chunk = 0; chunk < 2; ++chunk) {
            int low = 32 * chunk;
            int high = std::min(itsLength, low + 32);
            itsCovered[chunk] = high > low ? EvenBitsOf(0, high - low) : 0;
            int exactLow = std::max(exactFrom, low), exactHigh = std::min(exactFrom + exact, high);
            itsExact[chunk] = exactHigh > exactLow ? EvenBitsOf(exactLow - low, exactHigh - low) : 0;
        }
    }

    int Length() const { return itsLength; }
    // The width bases from offset on, two bits each, as the index holds them.
    std::uint32_t KeyAt(int offset, int width) const
    {
        std::uint32_t key = 0;
        for (int i = 0; i < width; ++i) {
            int at = offset + i;
            key |= static_cast<std::uint32_t>((itsBases[at / 32] >> (2 * (at % 32))) & 3) << (2 * i);
        }
        return key;
    }

    // The mismatches at position, or -1 when more than allowed or any in the exact bases.
    int MismatchesAt(const PBackgroundIndex& index, std::uint64_t position, int allowed) const
    {
        int mismatches = 0;
        for (int chunk = 0; chunk < 2 && itsCovered[chunk] != 0; ++chunk) {
            std::uint64_t at = position + 32 * static_cast<std::uint64_t>(chunk);
            std::uint64_t differ = index.BasesAt(at) ^ itsBases[chunk];
            std::uint64_t wrong = (((differ | (differ >> 1)) & kEvenBits) | index.UnknownAt(at)) & itsCovered[chunk];
            if ((wrong & itsExact[chunk]) != 0)
                return -1;
            mismatches += std::popcount(wrong);
            if (mismatches > allowed)
                return -1;
        }
        return mismatches;
    }

private:
    int itsLength;
    std::uint64_t itsBases[2] = {0, 0};
    std::uint64_t itsCovered[2] = {0, 0};
    std::uint64_t itsExact[2] = {0, 0};
};

// Seeds for finding sites without a look at every pattern at every base: a primer with at most
// m mismatches, cut into m + 1 pieces, matches one piece exactly. Each piece's first `width`
// bases are a seed, filed under those bases; the width is the shortest piece's, at most 8. With
// pieces too short for that (more mismatches allowed than bases), the width is 0 and every
// pattern is tried everywhere.
class POffTargetFinder::SeedTable {
public:
    struct Seed {
        std::uint32_t pattern;
        std::uint32_t offset;
    };

    SeedTable(const std::vector<Pattern>& patterns, int maxMismatches)
    {
        int pieces = std::max(maxMismatches, 0) + 1;
        itsWidth = 8;
        for (const Pattern& pattern : patterns)
            itsWidth = std::min(itsWidth, pattern.Length() / pieces);
        if (itsWidth == 0)
            return;
        std::vector<std::pair<std::uint32_t, Seed>> keyed;
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            int pieceLength = patterns[p].Length() / pieces;
            for (int piece = 0; piece < pieces; ++piece) {
                auto offset = static_cast<std::uint32_t>(piece * pieceLength);
                keyed.push_back({patterns[p].KeyAt(static_cast<int>(offset), itsWidth),
                                 {static_cast<std::uint32_t>(p), offset}});
            }
        }
        itsFirst.assign((std::size_t{1} << (2 * itsWidth)) + 1, 0);
        for (const auto& entry : keyed)
            ++itsFirst[entry.first + 1];
        for (std::size_t key = 1; key < itsFirst.size(); ++key)
            itsFirst[key] += itsFirst[key - 1];
        itsSeeds.resize(keyed.size());
        std::vector<std::uint32_t> next(itsFirst.begin(), itsFirst.end() - 1);
        for (const auto& entry : keyed)
            itsSeeds[next[entry.first]++] = entry.second;
    }

    int Width() const { return itsWidth; }
    std::span<const Seed> SeedsOf(std::uint64_t key) const
    {
        return {itsSeeds.data() + itsFirst[key], itsSeeds.data() + itsFirst[key + 1]};
    }

private:
    int itsWidth = 0;
    std::vector<std::uint32_t> itsFirst;
    std::vector<Seed> itsSeeds;
};

POffTargetFinder::POffTargetFinder(const PBackgroundIndex& index, POffTargetLimits limits)
    : itsIndex(index), itsLimits(limits)
{
}

bool POffTargetFinder::IsSearchable(const std::string& primer)
{
    return !primer.empty() && primer.size() <= static_cast<std::size_t>(kMaxPrimerLength)
        && std::all_of(primer.begin(), primer.end(), [](char base) { return CodeOf(base) >= 0; });
}

std::vector<POffTargetProduct> POffTargetFinder::Find(const std::string& forward, const std::string& reverse) const
{
    return FindAll({{forward, reverse}}).front();
}

std::vector<std::vector<POffTargetProduct>> POffTargetFinder::FindAll(const std::vector<PrimerPair>& pairs) const
{
    std::vector<std::vector<POffTargetProduct>> products(pairs.size());
    std::vector<std::size_t> searched;
    std::vector<Pattern> patterns;  // of each searched pair: forward plus, forward minus, reverse plus, reverse minus
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!IsSearchable(pairs[i].first) || !IsSearchable(pairs[i].second))
            continue;
        searched.push_back(i);
        for (const std::string* primer : {&pairs[i].first, &pairs[i].second})
            for (bool minus : {false, true})
                patterns.emplace_back(*primer, minus, itsLimits.threePrimeExact);
    }
    if (patterns.empty())
        return products;
    SeedTable seeds(patterns, itsLimits.maxMismatches);
    for (const PBackgroundIndex::Record& record : itsIndex.Records()) {
        std::vector<std::vector<Site>> sites = SitesOf(patterns, seeds, record);
        for (std::size_t n = 0; n < searched.size(); ++n) {
            std::vector<POffTargetProduct> found;
            std::size_t first = 4 * n;
            Pair(sites[first], patterns[first].Length(), sites[first + 3], patterns[first + 3].Length(), '+',
                 record.name, found);
            Pair(sites[first + 2], patterns[first + 2].Length(), sites[first + 1], patterns[first + 1].Length(), '-',
                 record.name, found);
            std::sort(found.begin(), found.end(), [](const POffTargetProduct& a, const POffTargetProduct& b) {
                return std::tie(a.start, a.end, a.strand) < std::tie(b.start, b.end, b.strand);
            });
            std::vector<POffTargetProduct>& into = products[searched[n]];
            into.insert(into.end(), found.begin(), found.end());
        }
    }
    return products;
}

std::vector<std::vector<POffTargetFinder::Site>> POffTargetFinder::SitesOf(const std::vector<Pattern>& patterns,
                                                                           const SeedTable& seeds,
                                                                           const PBackgroundIndex::Record& record) const
{
    std::vector<std::vector<Site>> sites(patterns.size());
    auto take = [&](std::size_t pattern, std::uint64_t at) {
        auto length = static_cast<std::uint64_t>(patterns[pattern].Length());
        if (at + length > record.length)
            return;
        int mismatches = patterns[pattern].MismatchesAt(itsIndex, record.start + at, itsLimits.maxMismatches);
        if (mismatches >= 0)
            sites[pattern].push_back({at, mismatches});
    };
    int width = seeds.Width();
    std::uint64_t keyMask = width == 32 ? ~std::uint64_t{0} : (std::uint64_t{1} << (2 * width)) - 1;
    for (std::uint64_t at = 0; at + static_cast<std::uint64_t>(width) <= record.length; ++at) {
        if (width == 0) {
            for (std::size_t pattern = 0; pattern < patterns.size(); ++pattern)
                take(pattern, at);
            continue;
        }
        if ((itsIndex.UnknownAt(record.start + at) & keyMask) != 0)
            continue;
        for (const SeedTable::Seed& seed : seeds.SeedsOf(itsIndex.BasesAt(record.start + at) & keyMask))
            if (at >= seed.offset)
                take(seed.pattern, at - seed.offset);
    }
    // A site whose pieces match in more than one place is found more than once.
    for (std::vector<Site>& list : sites) {
        std::sort(list.begin(), list.end(), [](const Site& a, const Site& b) { return a.start < b.start; });
        list.erase(std::unique(list.begin(), list.end(), [](const Site& a, const Site& b) { return a.start == b.start; }),
                   list.end());
    }
    return sites;
}

void POffTargetFinder::Pair(const std::vector<Site>& plus, int plusLength, const std::vector<Site>& minus,
                            int minusLength, char strand, const std::string& name,
                            std::vector<POffTargetProduct>& products) const
{
    for (const Site& left : plus) {
        auto from = std::lower_bound(minus.begin(), minus.end(), left.start,
                                     [](const Site& site, std::uint64_t start) { return site.start < start; });
        for (auto right = from; right != minus.end(); ++right) {
            std::uint64_t end = right->start + static_cast<std::uint64_t>(minusLength);
            if (end - left.start > itsLimits.maxProductLength)
                break;
            if (end < left.start + static_cast<std::uint64_t>(plusLength))
                continue;
            bool forwardOnPlus = strand == '+';
            products.push_back({name, left.start + 1, end, strand, end - left.start,
                                forwardOnPlus ? left.mismatches : right->mismatches,
                                forwardOnPlus ? right->mismatches : left.mismatches});
        }
    }
}
