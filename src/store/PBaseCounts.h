#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

// The letters of a sequence counted as the flat-file formats count them: A, C, G and T (U
// counted as T), and every other letter.
struct PBaseCounts {
    std::size_t a = 0;
    std::size_t c = 0;
    std::size_t g = 0;
    std::size_t t = 0;
    std::size_t other = 0;

    static PBaseCounts Of(std::string_view letters)
    {
        PBaseCounts counts;
        for (const char letter : letters) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            counts.a += upper == 'A';
            counts.c += upper == 'C';
            counts.g += upper == 'G';
            counts.t += upper == 'T' || upper == 'U';
        }
        counts.other = letters.size() - counts.a - counts.c - counts.g - counts.t;
        return counts;
    }
};
