/*
 * Answers, for one base of the reference, how far the genomes differ there and which letter a
 * primer takes. A single genome leaves the columns empty, which MinorFraction reads as no
 * variation, so LetterAt, with a threshold of 0 or more, returns before it reads a column.
 */
#include "panel/PTileReference.h"

#include <algorithm>
#include <numeric>

namespace {

// Bit 1 A, 2 C, 4 G, 8 T.
constexpr const char* kIupacOfBits = "NACMGRSVTWYHKDBN";

int BitOf(char letter)
{
    switch (letter) {
    case 'A': return 1;
    case 'C': return 2;
    case 'G': return 4;
    case 'T': return 8;
    default: return 0;
    }
}

}  // namespace

PTileReference::PTileReference(std::string name, std::string letters)
    : itsName(std::move(name)), itsLetters(std::move(letters))
{
}

PTileReference::PTileReference(std::string name, std::string letters, std::vector<Column> columns, int32_t genomes)
    : itsName(std::move(name)), itsLetters(std::move(letters)), itsColumns(std::move(columns)), itsGenomes(genomes)
{
}

double PTileReference::MinorFraction(int32_t position) const
{
    if (itsColumns.empty() || itsGenomes <= 0)
        return 0;
    const Column& column = itsColumns.at(std::size_t(position));
    const int32_t commonest = *std::max_element(column.bases.begin(), column.bases.end());
    // The gaps start the sum and so count as differing: 90 A, 6 G and 4 gaps among 100 genomes
    // give (100 - 90) / 100 = 0.1.
    const int32_t held = std::accumulate(column.bases.begin(), column.bases.end(), column.gaps);
    return double(held - commonest) / itsGenomes;
}

bool PTileReference::HasGap(int32_t position) const
{
    if (BitOf(itsLetters.at(std::size_t(position))) == 0)
        return true;
    return !itsColumns.empty() && itsColumns[std::size_t(position)].gaps > 0;
}

char PTileReference::LetterAt(int32_t position, double threshold) const
{
    const char reference = itsLetters.at(std::size_t(position));
    if (!IsVariable(position, threshold))
        return reference;
    const Column& column = itsColumns[std::size_t(position)];
    // The reference's own base stays in the code however rare it is. At threshold 0.01, a
    // reference A with 95 A, 4 G and 1 T of 100 takes bits 1 | 4 = 5, the letter R; T, at exactly
    // 0.01, is left out.
    int bits = BitOf(reference);
    for (std::size_t base = 0; base < column.bases.size(); ++base) {
        if (double(column.bases[base]) / itsGenomes > threshold)
            bits |= 1 << base;
    }
    return kIupacOfBits[bits];
}
