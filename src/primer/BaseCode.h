#pragma once

// The two-bit code of an unambiguous base (A 0, C 1, G 2, T 3); -1 for any other letter.
inline int BaseCode(char letter)
{
    switch (letter) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
    }
}
