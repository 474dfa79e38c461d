#include "primer/IupacLetterTable.h"

#include <cstddef>

namespace {

constexpr float LetterGcWeight(char letter)
{
    switch (letter) {
    case 'C': case 'G': case 'S': return 1.0f;
    case 'B': case 'V': return 0.66f;
    case 'D': case 'H': return 0.33f;
    case 'K': case 'M': case 'N': case 'R': case 'Y': return 0.5f;
    default: return 0.0f;
    }
}

constexpr unsigned char LetterDegeneracyCount(char letter)
{
    switch (letter) {
    case 'A': case 'C': case 'G': case 'T': return 1;
    case 'K': case 'M': case 'R': case 'S': case 'Y': case 'W': return 2;
    case 'B': case 'D': case 'H': case 'V': return 3;
    default: return 4;
    }
}

template <typename Figure>
constexpr std::array<Figure, 256> ByByte(Figure (*ofLetter)(char))
{
    std::array<Figure, 256> figures{};
    for (int byte = 0; byte < 256; ++byte) {
        figures[static_cast<std::size_t>(byte)] = ofLetter(static_cast<char>(byte));
    }
    return figures;
}

}  // namespace

const std::array<float, 256> IupacLetterTable::gcWeights = ByByte(LetterGcWeight);
const std::array<unsigned char, 256> IupacLetterTable::degeneracyCounts = ByByte(LetterDegeneracyCount);

