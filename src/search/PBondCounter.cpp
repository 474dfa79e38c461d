#include "search/PBondCounter.h"

#include <algorithm>

PBondCounter::PBondCounter(std::string_view text) : itsWindows(text.size() + kWindow + 1, 0)
{
    for (std::size_t index = 0; index < itsWindows.size(); ++index) {
        const int64_t w = static_cast<int64_t>(index) - kWindow;
        for (int k = 0; k < kWindow; ++k) {
            const int64_t p = w + k;
            if (p >= 0 && p < static_cast<int64_t>(text.size())) {
                itsWindows[index] |= Nibble(text[static_cast<std::size_t>(p)]) << (4 * k);
            }
        }
    }
}

uint32_t PBondCounter::Nibble(char letter)
{
    switch (letter) {
    case 'A': return 1;
    case 'C': return 2;
    case 'G': return 4;
    case 'T': return 8;
    default: return 0;
    }
}

uint32_t PBondCounter::Pack(const char (&tail)[kWindow])
{
    uint32_t packed = 0;
    for (int k = 0; k < kWindow; ++k) {
        packed |= Nibble(tail[k]) << (4 * k);
    }
    return packed;
}

int PBondCounter::Bonds(int64_t w, uint32_t tail, int64_t first, int64_t last) const
{
    const int64_t lowest = std::max<int64_t>(first - w, 0);
    const int64_t highest = std::min<int64_t>(last - w, kWindow - 1);
    if (lowest > highest) {
        return 0;
    }
    const uint32_t places = ((uint32_t{1} << (4 * (highest + 1))) - 1) & ~((uint32_t{1} << (4 * lowest)) - 1);
    return NibblesSet(itsWindows[static_cast<std::size_t>(w + kWindow)] & tail & places);
}

// Each nibble of a one-hot AND holds at most one bit: fold it to the nibble's low bit and sum
// the six nibbles in the top one by a multiplication.
int PBondCounter::NibblesSet(uint32_t nibbles)
{
    const uint32_t lowBits = (nibbles | nibbles >> 1 | nibbles >> 2 | nibbles >> 3) & 0x111111u;
    return static_cast<int>((lowBits * 0x111111u) >> 20 & 0xFu);
}
