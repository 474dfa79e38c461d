#pragma once

#include "primer/HairpinBound.h"

#include <memory>
#include <string>
#include <string_view>

// HairpinBound's bound of the windows of one strand, each pair's bound made once for all the windows
// that hold it: a pair's bound reads only the bases it spans, so that overlapping windows share
// their pairs. The pairs made lie in one stretch, grown at either side while the windows asked for
// touch it and made anew elsewhere or when it would pass its longest; windows asked for in the order
// of their starts share the most.
class HairpinBoundStrip {
public:
    // strand 5' to 3'; longest: the longest window to be asked for.
    HairpinBoundStrip(std::shared_ptr<HairpinBound> bound, std::string_view strand, int longest);

    // HairpinBound::Of of the strand's length bases from start, to the bit; those bases plain.
    double Of(int start, int length);

private:
    // By pair (p, q), q - p below width: HairpinBound's bound of the pair, the least of those at or
    // inside it, and the same with the outer end of each pair.
    struct Pair {
        float bound;
        float leastInside;
        float leastClosed;
    };

    // The longest stretch, in bases: its pairs are kept by the place of their 3' base in it. A
    // search's stretches seldom pass a few dozen bases, and one this short keeps its pairs in cache.
    static constexpr int longestStretch = 256;

    // A pair of fewer than three bases between holds unreached, made like the others, so that a
    // pair reads those inside it unchecked.
    Pair& At(int p, int q) { return ColumnOf(q)[q - p]; }
    // The pairs of one 3' base, by the bases from the 5' one to it: a growing stretch walks down a
    // column one place after another, and reads the column before at the same places.
    Pair* ColumnOf(int q) { return &pairs[std::size_t(q) % std::size_t(longestStretch) * std::size_t(width)]; }
    // The least span, q - p, of a pair that closes a hairpin loop.
    static constexpr int shortestHairpin = 4;
    static constexpr Pair unreachedPair{HairpinBound::unreached, HairpinBound::unreached, HairpinBound::unreached};
    // Pair (p, q) of bases that pair, given the columns of q - 1 and q - 2 and the two pairs one base
    // shorter, the one made just before first; q - p at least shortestHairpin.
    Pair Made(int p, int q, const Pair* oneBack, const Pair* twoBack, const Pair& madeBefore,
              const Pair& otherShorter);
    static Pair Unpaired(const Pair& madeBefore, const Pair& otherShorter);
    // The lesser of the two: a walk carries kept in a register, and in this order one instruction
    // compares it with read straight from memory.
    static float Least(float read, float kept) { return kept < read ? kept : read; }
    // The stretch's bases are made as it grows over them.
    void TakeBase(int p);
    void GrowTo(int last);
    void GrowBackTo(int first);

    std::shared_ptr<HairpinBound> bound;
    std::string letters;
    int width;
    std::unique_ptr<int[]> bases;
    // The stretch whose pairs are made; empty when last < first.
    int first = 0;
    int last = -1;
    std::unique_ptr<Pair[]> pairs;
};
