#include "background/POffTargetFinder.h"

#include "background/PBackgroundIndex.h"

#include <algorithm>
#include <bit>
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
    std::vector<POffTargetProduct> products;
    if (!IsSearchable(forward) || !IsSearchable(reverse))
        return products;
    int exact = itsLimits.threePrimeExact;
    Pattern forwardPlus(forward, false, exact), forwardMinus(forward, true, exact);
    Pattern reversePlus(reverse, false, exact), reverseMinus(reverse, true, exact);
    for (const PBackgroundIndex::Record& record : itsIndex.Records()) {
        std::vector<POffTargetProduct> found;
        auto sites = [&](const Pattern& pattern) { return SitesOf(pattern, record.start, record.length); };
        Pair(sites(forwardPlus), forwardPlus.Length(), sites(reverseMinus), reverseMinus.Length(), '+', record.name,
             found);
        Pair(sites(reversePlus), reversePlus.Length(), sites(forwardMinus), forwardMinus.Length(), '-', record.name,
             found);
        std::sort(found.begin(), found.end(), [](const POffTargetProduct& a, const POffTargetProduct& b) {
            return std::tie(a.start, a.end, a.strand) < std::tie(b.start, b.end, b.strand);
        });
        products.insert(products.end(), found.begin(), found.end());
    }
    return products;
}

std::vector<POffTargetFinder::Site> POffTargetFinder::SitesOf(const Pattern& pattern, std::uint64_t recordStart,
                                                              std::uint64_t recordLength) const
{
    std::vector<Site> sites;
    auto length = static_cast<std::uint64_t>(pattern.Length());
    for (std::uint64_t at = 0; at + length <= recordLength; ++at) {
        int mismatches = pattern.MismatchesAt(itsIndex, recordStart + at, itsLimits.maxMismatches);
        if (mismatches >= 0)
            sites.push_back({at, mismatches});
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
