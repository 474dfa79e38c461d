#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The letters of every six-letter window of a text as one-hot nibbles, so that the dimer and
// hairpin step counts the bonds of a window with a candidate's 3' tail by one AND and a bit
// count. A letter other than A, C, G, T has no bit and bonds with nothing.
class PBondCounter {
public:
    static constexpr int kWindow = 6;

    explicit PBondCounter(std::string_view text);

    // The six letters from p on, backwards (letter p + 5 in the first nibble): a 3' tail read
    // from its end inwards. p lies within the text, six letters before its end at the latest.
    uint32_t Backwards(int64_t p) const { return itsBackwards[static_cast<std::size_t>(p)]; }
    // How many letters at w + k (k = 0 .. 5) equal tail letter k, all six places lying in the
    // text.
    int BondsWithin(int64_t w, uint32_t tail) const
    {
        return NibblesSet(itsWindows[static_cast<std::size_t>(w + kWindow)] & tail);
    }
    // How many letters at w + k (k = 0 .. 5) equal tail letter k, counting only the places
    // first .. last of the text; w may lie up to six places before the text.
    int Bonds(int64_t w, uint32_t tail, int64_t first, int64_t last) const
    {
        const int64_t lowest = std::max<int64_t>(first - w, 0);
        const int64_t highest = std::min<int64_t>(last - w, kWindow - 1);
        if (lowest > highest) {
            return 0;
        }
        const uint32_t places = ((uint32_t{1} << (4 * (highest + 1))) - 1) & ~((uint32_t{1} << (4 * lowest)) - 1);
        return NibblesSet(itsWindows[static_cast<std::size_t>(w + kWindow)] & tail & places);
    }

private:
    // Each nibble of a one-hot AND holds at most one bit: the nibbles set are counted three at a
    // time from a table.
    static int NibblesSet(uint32_t nibbles)
    {
        return kNibblesSetOfThree[nibbles & 0xFFFu] + kNibblesSetOfThree[nibbles >> 12 & 0xFFFu];
    }
    static constexpr std::array<uint8_t, 4096> kNibblesSetOfThree = [] {
        std::array<uint8_t, 4096> counts{};
        for (uint32_t nibbles = 0; nibbles < counts.size(); ++nibbles) {
            for (uint32_t nibble = 0; nibble < 3; ++nibble) {
                counts[nibbles] += (nibbles >> (4 * nibble) & 0xFu) != 0 ? 1 : 0;
            }
        }
        return counts;
    }();

    std::vector<uint32_t> itsWindows;    // window w at index w + kWindow
    std::vector<uint32_t> itsBackwards;  // by the window's first place
};
