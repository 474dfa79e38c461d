#include "primer/PPrimerStrings.h"

#include <algorithm>

namespace {

char PairedLetter(char letter)
{
    switch (letter) {
    case 'A': case 'C': case 'G': case 'T': return letter;
    default: return PPrimerStrings::pairedFiller;
    }
}

char ComplementLetter(char letter)
{
    switch (letter) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return PPrimerStrings::complementFiller;
    }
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
