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

PPrimerStrings::PPrimerStrings(std::string_view text)
    : sequence(text), paired(text), complement(text), reversed(text.rbegin(), text.rend())
{
    std::transform(paired.begin(), paired.end(), paired.begin(), PairedLetter);
    std::transform(complement.begin(), complement.end(), complement.begin(), ComplementLetter);
    reverseComplement.assign(complement.rbegin(), complement.rend());
}
