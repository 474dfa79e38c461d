#pragma once

#include "primer/PPrimerLengthError.h"

#include <array>
#include <bit>
#include <cstdint>

class PPrimerStrings;

// Which places of a primer pair with a second, antiparallel copy of it at an offset of either
// dimer family, or with other places of itself in a hairpin, as a set of bits (bit a for place a of the first copy), so that the dimer
// search steps from run to run of pairing places instead of from place to place. Every such set
// is the places of one anti-diagonal: they are all found at once.
class PDimerPairings {
public:
    __extension__ typedef unsigned __int128 Places;
    static_assert(PPrimerLengthError::maximumLength < 128, "a primer's places fit in the bits");

    explicit PDimerPairings(const PPrimerStrings& strings);

    // Places a >= offset whose letter pairs with place n - 1 + offset - a.
    Places ThreePrimeFamily(int offset) const { return AntiDiagonal(n - 1 + offset); }
    // Places x <= offset whose letter pairs with place offset - x.
    Places FivePrimeFamily(int offset) const { return AntiDiagonal(offset); }
    // Places p whose letter pairs with place sum - p, both within the primer: the pairs of a
    // hairpin whose two arms meet at sum / 2.
    Places AntiDiagonal(int sum) const { return sum >= 0 && sum <= 2 * n - 2 ? antiDiagonals[std::size_t(sum)] : 0; }

    // Whether three places in a row are in places: no shorter run makes a structure.
    static bool HoldsRunOfThree(Places places) { return (places & (places >> 1) & (places >> 2)) != 0; }
    // Whether the anti-diagonal of that sum does: where it does not, no part of it makes one.
    bool HoldsRunOfThreeAt(int sum) const
    {
        return sum >= 0 && sum <= 2 * n - 2 && (runsOfThree[std::size_t(sum) / 64] >> (sum % 64) & 1) != 0;
    }
    // The first sum at or after from (>= 0) whose anti-diagonal holds three places in a row, or -1:
    // few do, and the most stable structures are found by visiting those alone.
    int NextSumWithRunOfThree(int from) const;
    // The first place at or after from that is in places, or -1.
    static int NextIn(Places places, int from)
    {
        if (from >= 128)
            return -1;
        places >>= from;
        if (places == 0)
            return -1;
        const auto low = std::uint64_t(places);
        return from + (low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(std::uint64_t(places >> 64)));
    }

private:
    template <typename Word>
    void FindAntiDiagonals(const PPrimerStrings& strings);

    int n;
    // By sum, 0 .. 2n - 2; no place pairs on the others.
    std::array<Places, 2 * PPrimerLengthError::maximumLength> antiDiagonals;
    // Bit sum % 64 of word sum / 64, by sum as far as antiDiagonals.
    std::array<std::uint64_t, (2 * PPrimerLengthError::maximumLength + 63) / 64> runsOfThree{};
};
