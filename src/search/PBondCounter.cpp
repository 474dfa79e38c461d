#include "search/PBondCounter.h"

#include "primer/ByteTable.h"

#include <array>

namespace {

constexpr uint32_t kSixNibbles = 0xFFFFFFu;

// The one-hot nibble of each letter: A, C, G, T have a bit each, others none.
constexpr std::array<uint8_t, 256> kNibbles = ByteTable<uint8_t>(0, {{'A', 1}, {'C', 2}, {'G', 4}, {'T', 8}});

}  // namespace

// Each window is the one before it moved on by a letter; the last six take no letter in.
PBondCounter::PBondCounter(std::string_view text)
    : itsWindows(text.size() + kWindow + 1, 0), itsBackwards(text.size() >= kWindow ? text.size() - kWindow + 1 : 0)
{
    uint32_t window = 0;
    uint32_t backwards = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint32_t letter = kNibbles[static_cast<unsigned char>(text[i])];
        window = (window >> 4) | letter << (4 * (kWindow - 1));
        backwards = ((backwards << 4) | letter) & kSixNibbles;
        itsWindows[i + 1] = window;
        if (i + 1 >= kWindow) {
            itsBackwards[i + 1 - kWindow] = backwards;
        }
    }
    for (std::size_t index = text.size() + 1; index < itsWindows.size(); ++index) {
        window >>= 4;
        itsWindows[index] = window;
    }
}
