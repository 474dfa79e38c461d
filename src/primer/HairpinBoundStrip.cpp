#include "primer/HairpinBoundStrip.h"

#include "primer/BaseCode.h"

#include <algorithm>

HairpinBoundStrip::HairpinBoundStrip(std::shared_ptr<HairpinBound> bound, std::string_view strand, int longest)
    : bound(std::move(bound)), letters(strand), width(std::max(longest, 1)),
      // Left unset: only the bases and pairs of the stretch are read, each made before.
      bases(new int[letters.size()]), pairs(new Pair[std::size_t(longestStretch) * std::size_t(width)])
{
}

// Clearing the lower-case bit makes a lower-case base upper case and leaves other letters no base.
inline void HairpinBoundStrip::TakeBase(int p)
{
    bases[std::size_t(p)] = BaseCode(char(letters[std::size_t(p)] & ~0x20));
}

// The pairs inside (p, q) are made before it: those one and two bases in, and the least of the
// pairs at or inside (p + 1, q) and (p, q - 1) together cover every pair inside. A growing stretch
// hands one of those two from the pair made just before, as it walks.
inline HairpinBoundStrip::Pair HairpinBoundStrip::Made(int p, int q, const Pair& shorterAtFivePrime,
                                                       const Pair& shorterAtThreePrime)
{
    const int span = q - p;
    const Pair* const oneIn = RowOf(p + 1);
    const Pair* const twoIn = RowOf(p + 2);
    const HairpinBound::Inside inside{oneIn[span - 2].bound,      twoIn[span - 4].bound,
                                      twoIn[span - 3].bound,      oneIn[span - 3].bound,
                                      oneIn[span - 2].leastInside, twoIn[span - 4].leastInside};
    const float pairBound = bound->PairBound(bases.get(), p, q, inside);
    const float closed = pairBound + bound->LeastOpenEnd(bases[std::size_t(p)]);
    return {pairBound,
            std::min(pairBound, std::min(shorterAtFivePrime.leastInside, shorterAtThreePrime.leastInside)),
            std::min(closed, std::min(shorterAtFivePrime.leastClosed, shorterAtThreePrime.leastClosed))};
}

// A pair whose bases do not pair closes nothing: the leasts of the two pairs one base shorter.
inline HairpinBoundStrip::Pair HairpinBoundStrip::Unpaired(const Pair& shorterAtFivePrime,
                                                           const Pair& shorterAtThreePrime)
{
    return {HairpinBound::unreached, std::min(shorterAtFivePrime.leastInside, shorterAtThreePrime.leastInside),
            std::min(shorterAtFivePrime.leastClosed, shorterAtThreePrime.leastClosed)};
}

// Down a column of 3' ends: the pair made before is (p + 1, q). Only a base that pairs with q's
// closes a pair; the others pass the leasts on.
void HairpinBoundStrip::GrowTo(int newLast)
{
    for (int q = last + 1; q <= newLast; ++q) {
        TakeBase(q);
        const int lowest = std::max(first, q - width + 1);
        int p = q;
        for (; p >= lowest && q - p < shortestHairpin; --p)
            RowOf(p)[q - p] = unreachedPair;
        const int partner = 3 - bases[std::size_t(q)];
        Pair before = unreachedPair;
        for (; p >= lowest; --p) {
            Pair* const row = RowOf(p);
            const int span = q - p;
            before = row[span] = bases[std::size_t(p)] == partner ? Made(p, q, before, row[span - 1])
                                                                  : Unpaired(before, row[span - 1]);
        }
    }
    last = newLast;
}

// Along a row of 5' ends: the pair made before is (p, q - 1).
void HairpinBoundStrip::GrowBackTo(int newFirst)
{
    for (int p = first - 1; p >= newFirst; --p) {
        TakeBase(p);
        Pair* const row = RowOf(p);
        const Pair* const oneIn = RowOf(p + 1);
        const int highest = std::min(last, p + width - 1);
        int q = p;
        for (; q <= highest && q - p < shortestHairpin; ++q)
            row[q - p] = unreachedPair;
        const int partner = 3 - bases[std::size_t(p)];
        Pair before = unreachedPair;
        for (; q <= highest; ++q) {
            const int span = q - p;
            before = row[span] = bases[std::size_t(q)] == partner ? Made(p, q, oneIn[span - 1], before)
                                                                  : Unpaired(oneIn[span - 1], before);
        }
    }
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
