#include "primer/PPrimerStrings.h"

#include <algorithm>
#include <array>

namespace {

// By byte: the strings are made for every analysed primer.
constexpr std::array<char, 256> pairedLetters = [] {
    std::array<char, 256> letters{};
    letters.fill(PPrimerStrings::pairedFiller);
    for (const char letter : {'A', 'C', 'G', 'T'})
        letters[static_cast<unsigned char>(letter)] = letter;
    return letters;
}();

constexpr std::array<char, 256> complementLetters = [] {
    std::array<char, 256> letters{};
    letters.fill(PPrimerStrings::complementFiller);
    letters[static_cast<unsigned char>('A')] = 'T';
    letters[static_cast<unsigned char>('C')] = 'G';
    letters[static_cast<unsigned char>('G')] = 'C';
    letters[static_cast<unsigned char>('T')] = 'A';
    return letters;
}();

}  // namespace

// All five strings in one pass over the letters.
PPrimerStrings::PPrimerStrings(std::string_view text) : length(std::min(text.size(), std::size_t(PPrimerLengthError::maximumLength)))
{
    for (std::size_t place = 0; place < length; ++place) {
        const char letter = text[place];
        const char complementLetter = complementLetters[static_cast<unsigned char>(letter)];
        sequence[place] = letter;
        paired[place] = pairedLetters[static_cast<unsigned char>(letter)];
        complement[place] = complementLetter;
        reversed[length - 1 - place] = letter;
        reverseComplement[length - 1 - place] = complementLetter;
    }
}
