#include "primer/HairpinBoundStrip.h"

#include "primer/BaseCode.h"

#include <algorithm>

HairpinBoundStrip::HairpinBoundStrip(std::shared_ptr<HairpinBound> bound, std::string_view strand, int longest)
    : bound(std::move(bound)), width(std::max(longest, 1)),
      // Left unset: only the pairs of the stretch are read, each made before.
      pairs(new Pair[std::size_t(longestStretch) * std::size_t(width)])
{
    bases.resize(strand.size());
    // Clearing the lower-case bit makes a lower-case base upper case and leaves other letters no base.
    std::transform(strand.begin(), strand.end(), bases.begin(), [](char letter) { return BaseCode(char(letter & ~0x20)); });
}

// The pairs inside (p, q) are made before it: those one and two bases in, and the least of the
// pairs at or inside (p + 1, q) and (p, q - 1) together cover every pair inside. Each is found from
// the rows of p, p + 1 and p + 2 by its span.
inline void HairpinBoundStrip::Make(int p, int q)
{
    constexpr float unreached = HairpinBound::unreached;
    Pair* const row = RowOf(p);
    const int span = q - p;
    Pair& pair = row[span];
    if (span < 4) {
        pair = {unreached, unreached, unreached};
        return;
    }
    const Pair* const oneIn = RowOf(p + 1);
    float closed = unreached;
    pair.bound = unreached;
    if (bases[std::size_t(p)] + bases[std::size_t(q)] == 3) {
        const Pair* const twoIn = RowOf(p + 2);
        const HairpinBound::Inside inside{oneIn[span - 2].bound,      twoIn[span - 4].bound,
                                          twoIn[span - 3].bound,      oneIn[span - 3].bound,
                                          oneIn[span - 2].leastInside, twoIn[span - 4].leastInside};
        pair.bound = bound->PairBound(bases.data(), p, q, inside);
        closed = pair.bound + bound->LeastOpenEnd(bases[std::size_t(p)]);
    }
    const Pair& shorterAtFivePrime = oneIn[span - 1];
    const Pair& shorterAtThreePrime = row[span - 1];
    pair.leastInside =
        std::min(pair.bound, std::min(shorterAtFivePrime.leastInside, shorterAtThreePrime.leastInside));
    pair.leastClosed = std::min(closed, std::min(shorterAtFivePrime.leastClosed, shorterAtThreePrime.leastClosed));
}

void HairpinBoundStrip::GrowTo(int newLast)
{
    for (int q = last + 1; q <= newLast; ++q)
        for (int p = q; p >= std::max(first, q - width + 1); --p)
            Make(p, q);
    last = newLast;
}

void HairpinBoundStrip::GrowBackTo(int newFirst)
{
    for (int p = first - 1; p >= newFirst; --p)
        for (int q = p; q <= std::min(last, p + width - 1); ++q)
            Make(p, q);
    first = newFirst;
}

double HairpinBoundStrip::Of(int start, int length)
{
    if (length < 5)
        return double(HairpinBound::unreached) / 1000;
    const int end = start + length - 1;
    if (last < first || start > last + 1 || end < first - 1 ||
        std::max(end, last) - std::min(start, first) >= longestStretch) {
        first = start;
        last = start - 1;
    }
    if (end > last)
        GrowTo(end);
    if (start < first)
        GrowBackTo(start);
    if (!bound->HasIons())
        return double(HairpinBound::unreached) / 1000;
    return double(At(start, end).leastClosed) / 1000;
}
