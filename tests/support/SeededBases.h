#pragma once

#include <random>
#include <string>

// Seeded random strands and their Watson-Crick partners, for the seeded structure tests.
inline std::string BasesFrom(std::mt19937& random, int length, const char* alphabet = "ACGT")
{
    const std::string letters(alphabet);
    std::string bases;
    for (int k = 0; k < length; ++k)
        bases += letters[random() % letters.size()];
    return bases;
}

// The strand that pairs with bases along their whole length, 5' to 3'.
inline std::string PairedStrandOf(const std::string& bases)
{
    std::string paired;
    for (auto letter = bases.rbegin(); letter != bases.rend(); ++letter)
        paired += *letter == 'A' ? 'T' : *letter == 'C' ? 'G' : *letter == 'G' ? 'C' : 'A';
    return paired;
}
