#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// For one strand and one stem length: at every position w, the first position p >= w where the
// own text's stem (read forwards from p) equals the opposite text's stem read backwards from
// w + length - 1, so that the dimer and hairpin step answers each window with one look-up.
// Stems are compared as 2-bit codes; a stem holding a letter other than A, C, G, T matches
// nothing.
class PStemMatchTable {
public:
    static constexpr int32_t kLongestStem = 30;
    static constexpr int32_t kNoMatch = INT32_MAX;

    // length is 1 .. kLongestStem.
    PStemMatchTable(std::string_view own, std::string_view opposite, int32_t length);

    int32_t Length() const { return itsLength; }
    int32_t NextMatch(int64_t w) const { return itsNextMatch[static_cast<std::size_t>(w)]; }

private:
    template <typename Latest>
    void FindNextMatches(std::string_view own, std::string_view opposite, Latest latest);

    int32_t itsLength;
    std::vector<int32_t> itsNextMatch;
};
