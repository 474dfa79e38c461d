#pragma once

#include <array>
#include <cstdint>

// The two-bit code of an unambiguous base (A 0, C 1, G 2, T 3); -1 for any other letter.
inline int BaseCode(char letter)
{
    static constexpr std::array<int8_t, 256> codes = [] {
        std::array<int8_t, 256> table{};
        table.fill(-1);
        table[static_cast<unsigned char>('A')] = 0;
        table[static_cast<unsigned char>('C')] = 1;
        table[static_cast<unsigned char>('G')] = 2;
        table[static_cast<unsigned char>('T')] = 3;
        return table;
    }();
    return codes[static_cast<unsigned char>(letter)];
}
