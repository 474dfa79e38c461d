#include "primer/PDimerPairings.h"

#include "primer/BaseCode.h"
#include "primer/PPrimerStrings.h"

#include <string_view>

// Most primers fit a machine word, which shifts faster than two.
PDimerPairings::PDimerPairings(const PPrimerStrings& strings) : n(strings.Length())
{
    if (n <= 64)
        FindAntiDiagonals<std::uint64_t>(strings);
    else
        FindAntiDiagonals<Places>(strings);
}

// Fillers have no letter index, so they pair with nothing. By letter of "ACGT", the places of
// the paired letters and of the reverse complement: place sum - p of the complement is place
// p + n - 1 - sum of the reverse complement.
template <typename Word>
void PDimerPairings::FindAntiDiagonals(const PPrimerStrings& strings)
{
    const std::string_view pairedLetters = strings.Paired();
    const std::string_view reverseComplementLetters = strings.ReverseComplement();
    std::array<Word, 4> paired{};
    std::array<Word, 4> reverseComplement{};
    for (int place = 0; place < n; ++place) {
        if (const int letter = BaseCode(pairedLetters[std::size_t(place)]); letter >= 0)
            paired[std::size_t(letter)] |= Word{1} << place;
        if (const int letter = BaseCode(reverseComplementLetters[std::size_t(place)]); letter >= 0)
            reverseComplement[std::size_t(letter)] |= Word{1} << place;
    }
    const auto pairsOf = [&](auto partners) {
        Word places = 0;
        for (std::size_t letter = 0; letter < paired.size(); ++letter)
            places |= paired[letter] & partners(reverseComplement[letter]);
        return places;
    };
    const auto keep = [this](int sum, Word places) {
        antiDiagonals[std::size_t(sum)] = places;
        if ((places & (places >> 1) & (places >> 2)) != 0)
            runsOfThree[std::size_t(sum) / 64] |= std::uint64_t{1} << (sum % 64);
    };
    for (int sum = 0; sum < n; ++sum)
        keep(sum, pairsOf([shift = n - 1 - sum](Word places) { return places >> shift; }));
    for (int sum = n; sum <= 2 * n - 2; ++sum)
        keep(sum, pairsOf([shift = sum - n + 1](Word places) { return places << shift; }));
}

int PDimerPairings::NextSumWithRunOfThree(int from) const
{
    for (auto word = std::size_t(from) / 64; word < runsOfThree.size(); ++word) {
        const int shift = word == std::size_t(from) / 64 ? from % 64 : 0;
        if (const std::uint64_t later = runsOfThree[word] >> shift; later != 0)
            return int(word) * 64 + shift + std::countr_zero(later);
    }
    return -1;
}
