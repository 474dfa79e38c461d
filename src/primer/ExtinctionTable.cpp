/*
 * Looks up extinction coefficients for one letter or an ordered pair, both tables sharing the
 * index order set by LetterIndex.
 */
#include "primer/ExtinctionTable.h"

#include <array>

namespace {

constexpr std::array<float, 6> single = {15.4f, 7.4f, 11.5f, 8.7f, 7.2f, 10.7f};

// Row is the first letter, column the second; order matters: A then G gives 12.5, G then A 12.6.
constexpr std::array<std::array<float, 6>, 6> step = {{
    {13.7f, 10.6f, 12.5f, 11.4f, 9.3f, 12.0f},
    {10.6f, 7.3f, 9.0f, 7.6f, 7.2f, 8.6f},
    {12.6f, 8.8f, 10.8f, 10.0f, 8.8f, 10.5f},
    {11.7f, 8.1f, 9.5f, 8.4f, 8.1f, 9.4f},
    {9.3f, 7.1f, 8.8f, 8.4f, 6.8f, 8.4f},
    {12.1f, 8.7f, 9.4f, 9.4f, 8.7f, 9.9f},
}};

}  // namespace

int ExtinctionTable::LetterIndex(char letter)
{
    switch (letter) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    case 'I': return 4;
    // Lower case lands here too: 'a' reads N's entries, not A's.
    default: return 5;
    }
}

float ExtinctionTable::Single(char letter)
{
    return single[LetterIndex(letter)];
}

float ExtinctionTable::Step(char first, char second)
{
    return step[LetterIndex(first)][LetterIndex(second)];
}
