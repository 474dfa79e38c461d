#include "primer/PDimerPairings.h"

#include "primer/BaseCode.h"
#include "primer/PPrimerStrings.h"

#include <string_view>

// Fillers have no letter index, so they pair with nothing.
PDimerPairings::PDimerPairings(const PPrimerStrings& strings) : n(strings.Length())
{
    const std::string_view pairedLetters = strings.Paired();
    const std::string_view reverseComplementLetters = strings.ReverseComplement();
    for (int place = 0; place < n; ++place) {
        if (const int letter = BaseCode(pairedLetters[std::size_t(place)]); letter >= 0)
            paired[std::size_t(letter)] |= Places{1} << place;
        if (const int letter = BaseCode(reverseComplementLetters[std::size_t(place)]); letter >= 0)
            reverseComplement[std::size_t(letter)] |= Places{1} << place;
    }
}

// Place n - 1 + offset - a of the complement is place a - offset of the reverse complement.
PDimerPairings::Places PDimerPairings::ThreePrimeFamily(int offset) const
{
    Places places = 0;
    for (std::size_t letter = 0; letter < paired.size(); ++letter)
        places |= paired[letter] & (reverseComplement[letter] << offset);
    return places;
}

// Place sum - p of the complement is place p + n - 1 - sum of the reverse complement.
PDimerPairings::Places PDimerPairings::AntiDiagonal(int sum) const
{
    const int shift = n - 1 - sum;
    Places places = 0;
    for (std::size_t letter = 0; letter < paired.size(); ++letter) {
        const Places partners = shift >= 0 ? reverseComplement[letter] >> shift : reverseComplement[letter] << -shift;
        places |= paired[letter] & partners;
    }
    return places;
}
