#include "primer/SelfDimerBound.h"

#include "primer/BaseCode.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Four floats that the compiler keeps in one register.
using FloatLanes = float __attribute__((vector_size(16)));
constexpr std::size_t laneCount = 4;

FloatLanes Broadcast(float value) { return FloatLanes{value, value, value, value}; }

FloatLanes LoadLanes(const float* at)
{
    FloatLanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

FloatLanes Least(FloatLanes a, FloatLanes b) { return a < b ? a : b; }

}  // namespace

SelfDimerBound::SelfDimerBound(const AnalysisConditions& conditions)
{
    // The alignment's working tables are large: it is made apart, and only for its prices.
    const auto alignment = std::make_unique<ThermodynamicAlignment>(conditions);
    PrepareTerms(*alignment);
    for (Row& row : cells)
        row.fill(unreached);
    for (Row& row : leastUpTo)
        row.fill(unreached);
}

void SelfDimerBound::PrepareTerms(const ThermodynamicAlignment& alignment)
{
    using Alignment = ThermodynamicAlignment;
    for (std::size_t code = 0; code < terms.size(); ++code) {
        const auto base = [code](int place) { return int(code >> (2 * place)) & 3; };
        const int twoBeforeTop = base(5), beforeTop = base(4), top = base(3);
        const int twoBeforeBottom = base(2), beforeBottom = base(1), bottom = base(0);
        const std::size_t step = Alignment::Code(beforeTop, top, beforeBottom, bottom);
        terms[code] = CellTerms{
            alignment.stackFree[step],
            alignment.mismatchFree[code],
            alignment.shortBulgeFree[Alignment::Code(twoBeforeTop, top, beforeBottom, bottom)],
            alignment.shortBulgeFree[Alignment::Code(beforeTop, top, twoBeforeBottom, bottom)],
            alignment.cheapestBulge[2] + alignment.terminalPairFree[std::size_t(4 * top + bottom)],
            alignment.loopClosingFree[step],
        };
    }
    startFree = alignment.initiatedOpenEndFree;
    closeFree = alignment.closeEndFree;
    cheapestTerminalMismatch = alignment.cheapestTerminalMismatch;
    cheapestInternalLoop = alignment.cheapestInternalLoop[3];
    hasIons = alignment.hasIons;
}

// A base absent before a strand's first stands for A in the codes, as no cell reaching there is read;
// in the start and close indices it is absent.
void SelfDimerBound::Load(std::string_view oligo)
{
    length = int(oligo.size());
    std::array<int, size> bases{};
    // Clearing the lower-case bit makes a lower-case base upper case.
    std::transform(oligo.begin(), oligo.end(), bases.begin(), [](char letter) { return BaseCode(char(letter & ~0x20)); });
    baseCount.fill(0);
    for (int p = 0; p < length; ++p) {
        const int here = bases[std::size_t(p)];
        const int one = p >= 1 ? bases[std::size_t(p - 1)] : -1;
        const int two = p >= 2 ? bases[std::size_t(p - 2)] : 0;
        const int next = p + 1 < length ? bases[std::size_t(p + 1)] : -1;
        const int code = 16 * two + 4 * std::max(one, 0) + here;
        topBase[std::size_t(p)] = here;
        topCode[std::size_t(p)] = 64 * code;
        topStart[std::size_t(p)] = int(ThermodynamicAlignment::EndIndex(one, here, -1, 0));
        topClose[std::size_t(p)] = int(ThermodynamicAlignment::EndIndex(next, here, -1, 0));
        // The bottom strand is the oligo backwards: its position p holds the top's length - 1 - p.
        const int q = length - 1 - p;
        const int under = bases[std::size_t(q)];
        const int oneUnder = p >= 1 ? bases[std::size_t(q + 1)] : -1;
        const int twoUnder = p >= 2 ? bases[std::size_t(q + 2)] : 0;
        const int nextUnder = q >= 1 ? bases[std::size_t(q - 1)] : -1;
        bottomCode[std::size_t(p)] = 16 * twoUnder + 4 * std::max(oneUnder, 0) + under;
        bottomStart[std::size_t(p)] = int(ThermodynamicAlignment::EndIndex(-1, 0, oneUnder, under));
        bottomClose[std::size_t(p)] = int(ThermodynamicAlignment::EndIndex(-1, 0, nextUnder, under));
        basePositions[std::size_t(under)][std::size_t(baseCount[std::size_t(under)]++)] = std::int8_t(p);
    }
}

// The least so far only falls as rows are added, so that once it is below enough the bound is too.
double SelfDimerBound::Of(std::string_view oligo, double enough)
{
    if (!hasIons)
        return unreached;
    Load(oligo);
    float best = unreached;
    for (int i = 0; i < length && !(double(best) / 1000 < enough); ++i) {
        FillRow(i, best);
        KeepLeastOfRow(i);
    }
    return double(best) / 1000;
}

// The alignment's bound of a cell, its terms summed in the same order: a loop longer than a single
// base or mismatch from any cell before at the least such a loop costs.
void SelfDimerBound::FillRow(int i, float& best)
{
    Row& row = cells[std::size_t(i + margin)];
    std::fill_n(row.begin(), length + margin, unreached);
    const Row& before = cells[std::size_t(i + margin - 1)];
    const Row& twoBefore = cells[std::size_t(i)];
    const Row& leastBefore = leastUpTo[std::size_t(i + margin - 1)];
    const Row& leastTwoBefore = leastUpTo[std::size_t(i)];
    const std::size_t partner = std::size_t(3 - topBase[std::size_t(i)]);
    const std::span<const std::int8_t> pairing(basePositions[partner].data(), std::size_t(baseCount[partner]));
    for (const int j : pairing) {
        const CellTerms& term = terms[std::size_t(topCode[std::size_t(i)] + bottomCode[std::size_t(j)])];
        const std::size_t c = std::size_t(j + margin);
        float least = startFree[std::size_t(topStart[std::size_t(i)] + bottomStart[std::size_t(j)])];
        least = std::min(least, before[c - 1] + term.stack);
        least = std::min(least, twoBefore[c - 2] + term.mismatch);
        least = std::min(least, twoBefore[c - 1] + term.topBulge);
        least = std::min(least, before[c - 2] + term.bottomBulge);
        least = std::min(least, leastBefore[c - 1] + term.longBulge);
        least = std::min(least, leastTwoBefore[c - 2] + cheapestTerminalMismatch + cheapestInternalLoop + term.loopClosing);
        row[c] = least;
        best = std::min(best, least + closeFree[std::size_t(topClose[std::size_t(i)] + bottomClose[std::size_t(j)])]);
    }
}

// Four places at once: the row's running least within them, then over the places before, and the
// least of the rows before. Places past the oligo take what they hold, and are never read.
void SelfDimerBound::KeepLeastOfRow(int i)
{
    const float* row = cells[std::size_t(i + margin)].data();
    const float* leastBefore = leastUpTo[std::size_t(i + margin - 1)].data();
    float* least = leastUpTo[std::size_t(i + margin)].data();
    const FloatLanes none = Broadcast(unreached);
    FloatLanes run = none;
    for (std::size_t c = margin; c < std::size_t(length + margin); c += laneCount) {
        FloatLanes lanes = LoadLanes(row + c);
        lanes = Least(lanes, __builtin_shufflevector(lanes, none, 4, 0, 1, 2));
        lanes = Least(lanes, __builtin_shufflevector(lanes, none, 4, 5, 0, 1));
        lanes = Least(lanes, run);
        run = Broadcast(lanes[laneCount - 1]);
        const FloatLanes leasts = Least(lanes, LoadLanes(leastBefore + c));
        std::memcpy(least + c, &leasts, sizeof leasts);
    }
}
