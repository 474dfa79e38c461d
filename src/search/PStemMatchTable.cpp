#include "search/PStemMatchTable.h"

#include "primer/BaseCode.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Stems are looked up in a table of 4^length places when it is at most 256 KB and has at most
// this many places per position of the text; else in a hash.
constexpr int32_t kLongestIndexedStem = 8;
constexpr std::size_t kIndexedPlacesPerPosition = 8;
constexpr int32_t kNoMatch = INT32_MAX;
constexpr int32_t kNoWindow = -1;

}  // namespace

PStemMatchTable::PStemMatchTable(std::string_view x, std::string_view y, int32_t length) : itsLength(length)
{
    const int64_t count = std::max<int64_t>(int64_t(std::min(x.size(), y.size())) - length + 1, 0);
    itsLatestWindow.assign(static_cast<std::size_t>(count), kNoWindow);
    if (length <= kLongestIndexedStem &&
        (std::size_t{1} << (2 * length)) <= kIndexedPlacesPerPosition * itsLatestWindow.size()) {
        std::vector<int32_t> latest(std::size_t{1} << (2 * length), kNoMatch);
        FindLatestWindows(x, y, [&latest](uint64_t code) -> int32_t& { return latest[static_cast<std::size_t>(code)]; });
    } else {
        std::unordered_map<uint64_t, int32_t> latest;
        FindLatestWindows(x, y, [&latest](uint64_t code) -> int32_t& {
            return latest.try_emplace(code, kNoMatch).first->second;
        });
    }
}

// Going down the positions with rolling codes of the stems that start at each one, the own text
// read forwards and the opposite text read backwards; latest(code) is the lowest position seen
// so far whose own stem has that code. Window w's first matching stem, at p, answers every
// candidate whose windows end at max(w, p - 1) or later: going down, the first window noted
// there is the latest, and each place then takes the latest of those before it too.
template <typename Latest>
void PStemMatchTable::FindLatestWindows(std::string_view x, std::string_view y, Latest latest)
{
    const uint64_t keep = (uint64_t{1} << (2 * itsLength)) - 1;
    const int shift = 2 * (itsLength - 1);
    uint64_t own = 0;
    uint64_t opposite = 0;
    // How many letters from each position on are bases.
    int32_t ownRun = 0;
    int32_t oppositeRun = 0;
    int32_t* const latestWindow = itsLatestWindow.data();
    const int64_t count = static_cast<int64_t>(itsLatestWindow.size());
    for (int64_t p = count + itsLength - 1; p-- > 0;) {
        const int ownBase = BaseCode(x[static_cast<std::size_t>(p)]);
        const int oppositeBase = BaseCode(y[static_cast<std::size_t>(p)]);
        ownRun = ownBase < 0 ? 0 : ownRun + 1;
        oppositeRun = oppositeBase < 0 ? 0 : oppositeRun + 1;
        own = (own >> 2) | (uint64_t(std::max(ownBase, 0)) << shift);
        opposite = ((opposite << 2) | uint64_t(std::max(oppositeBase, 0))) & keep;
        if (p >= count) {
            continue;
        }
        if (ownRun >= itsLength) {
            latest(own) = static_cast<int32_t>(p);
        }
        if (oppositeRun < itsLength) {
            continue;
        }
        if (const int32_t match = latest(opposite); match != kNoMatch) {
            int32_t& noted = latestWindow[static_cast<std::size_t>(std::max<int64_t>(p, match - 1))];
            noted = noted == kNoWindow ? static_cast<int32_t>(p) : noted;
        }
    }
    for (int64_t b = 1; b < count; ++b) {
        latestWindow[static_cast<std::size_t>(b)] =
            std::max(latestWindow[static_cast<std::size_t>(b)], latestWindow[static_cast<std::size_t>(b - 1)]);
    }
}
