#pragma once
// The two-bit code of a base, the one the indexes and the variation counts file bases by.

class PBaseCode {
public:
    // 0 to 3 for A, C, G and T; -1 for any other letter.
    static constexpr int Of(char letter)
    {
        switch (letter) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        case 'T': return 3;
        default: return -1;
        }
    }
};
