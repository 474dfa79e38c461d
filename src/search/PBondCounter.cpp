#include "search/PBondCounter.h"

namespace {

constexpr uint32_t kSixNibbles = 0xFFFFFFu;

}  // namespace

// Each window is the one before it moved on by a letter.
PBondCounter::PBondCounter(std::string_view text)
    : itsWindows(text.size() + kWindow + 1, 0), itsBackwards(text.size() >= kWindow ? text.size() - kWindow + 1 : 0)
{
    uint32_t window = 0;
    uint32_t backwards = 0;
    for (std::size_t index = 0; index < itsWindows.size(); ++index) {
        // Window index - kWindow takes the letter at index - 1 as its last.
        const std::size_t entering = index - 1;
        const uint32_t letter = index > 0 && entering < text.size() ? Nibble(text[entering]) : 0;
        window = (window >> 4) | letter << (4 * (kWindow - 1));
        backwards = ((backwards << 4) | letter) & kSixNibbles;
        itsWindows[index] = window;
        if (index >= kWindow && index - kWindow < itsBackwards.size()) {
            itsBackwards[index - kWindow] = backwards;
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
