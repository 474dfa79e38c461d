#include "search/PStemMatchTable.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Stems are looked up in a table of 4^length places when it is at most 512 KB and has at most
// this many places per position of the text; else in a hash.
constexpr int32_t kLongestIndexedStem = 8;
constexpr std::size_t kIndexedPlacesPerPosition = 8;

int BaseIndexOf(char letter)
{
    switch (letter) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
    }
}

// Going down the positions, latest(code) is the lowest position seen so far whose own stem has
// that code.
template <typename Latest>
void FillNextMatches(const std::vector<int64_t>& own, const std::vector<int64_t>& opposite,
                     std::vector<int64_t>& next, Latest latest)
{
    for (std::size_t p = own.size(); p-- > 0;) {
        if (own[p] >= 0) {
            latest(own[p]) = static_cast<int64_t>(p);
        }
        if (opposite[p] >= 0) {
            next[p] = latest(opposite[p]);
        }
    }
}

}  // namespace

PStemMatchTable::PStemMatchTable(std::string_view x, std::string_view y, int32_t length) : itsLength(length)
{
    const int64_t count = std::max<int64_t>(int64_t(std::min(x.size(), y.size())) - length + 1, 0);
    std::vector<int64_t> ownCodes(static_cast<std::size_t>(count), -1);
    std::vector<int64_t> oppositeCodes(static_cast<std::size_t>(count), -1);
    // Rolling codes of the stems that end at each position: the own text read forwards, the
    // opposite text read backwards.
    const int64_t keep = (int64_t{1} << (2 * length)) - 1;
    int64_t own = 0;
    int64_t opposite = 0;
    int32_t ownRun = 0;
    int32_t oppositeRun = 0;
    const int64_t ends = count > 0 ? count + length - 1 : 0;
    for (int64_t e = 0; e < ends; ++e) {
        const int ownBase = BaseIndexOf(x[static_cast<std::size_t>(e)]);
        const int oppositeBase = BaseIndexOf(y[static_cast<std::size_t>(e)]);
        ownRun = ownBase < 0 ? 0 : ownRun + 1;
        oppositeRun = oppositeBase < 0 ? 0 : oppositeRun + 1;
        own = ((own << 2) | std::max(ownBase, 0)) & keep;
        opposite = (opposite >> 2) | (int64_t{std::max(oppositeBase, 0)} << (2 * (length - 1)));
        const int64_t p = e + 1 - length;
        if (p >= 0) {
            ownCodes[static_cast<std::size_t>(p)] = ownRun >= length ? own : -1;
            oppositeCodes[static_cast<std::size_t>(p)] = oppositeRun >= length ? opposite : -1;
        }
    }
    FindNextMatches(ownCodes, oppositeCodes);
}

void PStemMatchTable::FindNextMatches(const std::vector<int64_t>& ownCodes, const std::vector<int64_t>& oppositeCodes)
{
    itsNextMatch.assign(ownCodes.size(), kNoMatch);
    if (itsLength <= kLongestIndexedStem &&
        (std::size_t{1} << (2 * itsLength)) <= kIndexedPlacesPerPosition * ownCodes.size()) {
        std::vector<int64_t> latest(std::size_t{1} << (2 * itsLength), kNoMatch);
        FillNextMatches(ownCodes, oppositeCodes, itsNextMatch,
                        [&latest](int64_t code) -> int64_t& { return latest[static_cast<std::size_t>(code)]; });
    } else {
        std::unordered_map<int64_t, int64_t> latest;
        FillNextMatches(ownCodes, oppositeCodes, itsNextMatch, [&latest](int64_t code) -> int64_t& {
            return latest.try_emplace(code, kNoMatch).first->second;
        });
    }
}
