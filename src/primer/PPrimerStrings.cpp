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

char PairedLetter(char letter)
{
    return pairedLetters[static_cast<unsigned char>(letter)];
}

char ComplementLetter(char letter)
{
    return complementLetters[static_cast<unsigned char>(letter)];
}

}  // namespace

PPrimerStrings::PPrimerStrings(std::string_view text) : length(std::min(text.size(), std::size_t(PPrimerLengthError::maximumLength)))
{
    const std::string_view letters = text.substr(0, length);
    std::copy(letters.begin(), letters.end(), sequence.begin());
    std::transform(letters.begin(), letters.end(), paired.begin(), PairedLetter);
    std::transform(letters.begin(), letters.end(), complement.begin(), ComplementLetter);
    std::reverse_copy(letters.begin(), letters.end(), reversed.begin());
    std::reverse_copy(complement.begin(), complement.begin() + std::ptrdiff_t(length), reverseComplement.begin());
}
