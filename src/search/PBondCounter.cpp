#include "search/PBondCounter.h"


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
