#pragma once

#include <array>
#include <cstddef>
#include <utility>

// A figure for each byte, so that a letter's figure is one look-up: every byte has `others` but
// the letters given, which have their own.
template <typename Figure, std::size_t N>
constexpr std::array<Figure, 256> ByteTable(Figure others, const std::pair<char, Figure> (&letters)[N])
{
    std::array<Figure, 256> figures{};
    figures.fill(others);
    for (const auto& [letter, figure] : letters)
        figures[static_cast<unsigned char>(letter)] = figure;
    return figures;
}
