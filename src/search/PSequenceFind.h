#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The numbers of the design window's Find: the base numbers the user may start from, the
// template index of the one typed, and the search itself. Base numbers are the user's (no
// base 0; the first base may have a negative number).
class PSequenceFind {
public:
    struct Bounds {
        long lowest;
        long highest;
    };
    // The first and the last base number of a template of that length.
    static Bounds StartBounds(long firstBaseNumber, long length);
    // The template index of the typed base number, kept inside the template; nothing for 0
    // in a numbering that starts below zero.
    static std::optional<int32_t> StartIndex(long firstBaseNumber, long typed, long length);
    // The first index at or after from where the pattern stands in the text, exact case.
    static std::optional<int32_t> Search(std::string_view text, std::string_view pattern, int32_t from);
};
