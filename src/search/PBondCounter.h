#pragma once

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

    // Letter k of the tail in nibble k.
    static uint32_t Pack(const char (&tail)[kWindow]);
    // How many letters at w + k (k = 0 .. 5) equal tail letter k, counting only the places
    // first .. last of the text; w may lie up to six places before the text.
    int Bonds(int64_t w, uint32_t tail, int64_t first, int64_t last) const;

private:
    static uint32_t Nibble(char letter);
    static int NibblesSet(uint32_t nibbles);

    std::vector<uint32_t> itsWindows;  // window w at index w + kWindow
};
