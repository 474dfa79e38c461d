#pragma once

#include <random>
#include <string>

// The same random genome in every run, to time a panel on bases with no structure of their own.
inline std::string RandomLetters(std::size_t length)
{
    std::mt19937 engine(20260101u);
    std::string letters(length, 'A');
    for (char& letter : letters)
        letter = "ACGT"[engine() % 4];
    return letters;
}
