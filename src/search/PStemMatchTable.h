#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

// For one strand and one stem length, whether a window of the dimer and hairpin step holds a
// stem: the own text's stem read forwards from some p >= w equals the opposite text's stem read
// backwards from w + length - 1, where a candidate ends its windows at b asks for p <= b + 1.
// Of the windows w up to b that such a p exists for, the table keeps the latest, so that a
// candidate's windows are answered with one look-up. Stems are compared as 2-bit codes; a stem
// holding a letter other than A, C, G, T matches nothing.
class PStemMatchTable {
public:
    static constexpr int32_t kLongestStem = 30;

    // length is 1 .. kLongestStem.
    PStemMatchTable(std::string_view own, std::string_view opposite, int32_t length);

    int32_t Length() const { return itsLength; }
    // Whether a window from first to last (within the text, or before it) holds a stem that
    // ends by last + length.
    bool AnyStemIn(int64_t first, int64_t last) const
    {
        return last >= 0 && itsLatestWindow[static_cast<std::size_t>(last)] >= std::max<int64_t>(first, 0);
    }

private:
    template <typename Latest>
    void FindLatestWindows(std::string_view own, std::string_view opposite, Latest latest);

    int32_t itsLength;
    // By the last window b, the latest window up to b whose stem matches from a p <= b + 1, or
    // -1 where none does.
    std::vector<int32_t> itsLatestWindow;
};
