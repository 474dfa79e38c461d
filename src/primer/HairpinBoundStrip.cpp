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
inline HairpinBoundStrip::Pair HairpinBoundStrip::Made(int p, int q, const Pair* oneBack, const Pair* twoBack,
                                                       const Pair& madeBefore, const Pair& otherShorter)
{
    const int span = q - p;
    const HairpinBound::Inside inside{oneBack[span - 2].bound,      twoBack[span - 4].bound,
                                      oneBack[span - 3].bound,      twoBack[span - 3].bound,
                                      oneBack[span - 2].leastInside, twoBack[span - 4].leastInside};
    const float pairBound = bound->PairBound(bases.get(), p, q, inside);
    const float closed = pairBound + bound->LeastOpenEnd(bases[std::size_t(p)]);
    return {pairBound, std::min(pairBound, Least(otherShorter.leastInside, madeBefore.leastInside)),
            std::min(closed, Least(otherShorter.leastClosed, madeBefore.leastClosed))};
}

// A pair whose bases do not pair closes nothing: the leasts of the two pairs one base shorter.
inline HairpinBoundStrip::Pair HairpinBoundStrip::Unpaired(const Pair& madeBefore, const Pair& otherShorter)
{
    return {HairpinBound::unreached, Least(otherShorter.leastInside, madeBefore.leastInside),
            Least(otherShorter.leastClosed, madeBefore.leastClosed)};
}

// Down a column of 3' ends: the pair made before is (p + 1, q), the one a base shorter at the 3'
// end (p, q - 1) lies at the place before in the column before. Only a base that pairs with q's
// closes a pair; the others pass the leasts on.
void HairpinBoundStrip::GrowTo(int newLast)
{
    for (int q = last + 1; q <= newLast; ++q) {
        TakeBase(q);
        Pair* const column = ColumnOf(q);
        const Pair* const oneBack = ColumnOf(q - 1);
        const Pair* const twoBack = ColumnOf(q - 2);
        const int widest = std::min(q - first, width - 1);
        int span = 0;
        for (; span <= widest && span < shortestHairpin; ++span)
            column[span] = unreachedPair;
        const int partner = 3 - bases[std::size_t(q)];
        Pair before = unreachedPair;
        for (; span <= widest; ++span) {
            const int p = q - span;
            before = column[span] = bases[std::size_t(p)] == partner
                                        ? Made(p, q, oneBack, twoBack, before, oneBack[span - 1])
                                        : Unpaired(before, oneBack[span - 1]);
        }
    }
    last = newLast;
}

// Along a row of 5' ends: the pair made before is (p, q - 1); (p + 1, q) lies at the place before
// in the same column.
void HairpinBoundStrip::GrowBackTo(int newFirst)
{
    for (int p = first - 1; p >= newFirst; --p) {
        TakeBase(p);
        const int highest = std::min(last, p + width - 1);
        int q = p;
        for (; q <= highest && q - p < shortestHairpin; ++q)
            At(p, q) = unreachedPair;
        const int partner = 3 - bases[std::size_t(p)];
        Pair before = unreachedPair;
        const Pair* twoBack = ColumnOf(q - 2);
        const Pair* oneBack = ColumnOf(q - 1);
        for (; q <= highest; ++q) {
            Pair* const column = ColumnOf(q);
            const int span = q - p;
            before = column[span] = bases[std::size_t(q)] == partner
                                        ? Made(p, q, oneBack, twoBack, before, column[span - 1])
                                        : Unpaired(before, column[span - 1]);
            twoBack = oneBack;
            oneBack = column;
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
