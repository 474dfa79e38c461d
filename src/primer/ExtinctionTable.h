#pragma once

#include "primer/ByteTable.h"

#include <array>
#include <cstddef>

// Extinction coefficients over the letters "ACGTIN"; any other letter is
// taken as N. Inline tables: every analysed primer sums them for each letter.
class ExtinctionTable {
public:
    static float Single(char letter) { return single[LetterIndex(letter)]; }
    static float Step(char first, char second) { return step[LetterIndex(first)][LetterIndex(second)]; }

private:
    static std::size_t LetterIndex(char letter) { return letterIndices[static_cast<unsigned char>(letter)]; }

    static constexpr std::array<unsigned char, 256> letterIndices =
        ByteTable<unsigned char>(5, {{'A', 0}, {'C', 1}, {'G', 2}, {'T', 3}, {'I', 4}});
    static constexpr std::array<float, 6> single = {15.4f, 7.4f, 11.5f, 8.7f, 7.2f, 10.7f};
    static constexpr std::array<std::array<float, 6>, 6> step = {{
        {13.7f, 10.6f, 12.5f, 11.4f, 9.3f, 12.0f},
        {10.6f, 7.3f, 9.0f, 7.6f, 7.2f, 8.6f},
        {12.6f, 8.8f, 10.8f, 10.0f, 8.8f, 10.5f},
        {11.7f, 8.1f, 9.5f, 8.4f, 8.1f, 9.4f},
        {9.3f, 7.1f, 8.8f, 8.4f, 6.8f, 8.4f},
        {12.1f, 8.7f, 9.4f, 9.4f, 8.7f, 9.9f},
    }};
};
