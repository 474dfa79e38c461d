#include "primer/SelfDimerBound.h"

#include "primer/BaseCode.h"
#include "primer/StructureParameterTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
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

using LoopCosts = std::array<float, StructureParameterTable::longestLoop + 1>;
constexpr int longestLoop = StructureParameterTable::longestLoop;
// cal/mol: at least the rounding of one float sum of the bound's, whose terms all lie within
// 2^22 cal/mol of nought (a 60-mer's stacks at absolute zero come to under 2^20).
constexpr double sumRounding = 0.125;
// The rounded sums in a loop's price in the bound and in the alignment: a loop's figure lies at
// least this far inside the line, besides a rounding per step of its distance.
constexpr double roundingsOfPrice = 6 * sumRounding;

// The steepest whole slope down from the longest loop that stays under the cheapest loop of every
// shorter length from shortest on: the costs, each the least from its length on, never fall.
float SlopeUnder(const LoopCosts& cheapest, int shortest)
{
    double slope = 0;
    for (int length = shortest; length < longestLoop; ++length)
        slope = std::max(slope, double(cheapest[longestLoop] - cheapest[std::size_t(length)]) / (longestLoop - length));
    return float(std::floor(slope));
}

// The base of the line by the distance a loop spans beyond none, which a loop of a length spans the
// length less; below the cheapest loop of every length from shortest on by the roundings, and by
// one for each step.
double BaseUnder(const LoopCosts& cheapest, int shortest, int spannedByNone, float step)
{
    double base = HUGE_VAL;
    for (int length = shortest; length <= longestLoop; ++length) {
        const int distance = length - spannedByNone;
        base = std::min(base, double(cheapest[std::size_t(length)]) - distance * (double(step) + sumRounding));
    }
    return base - roundingsOfPrice;
}

// At most the roundings of the sums along one structure's path through an oligo's rows: a term and a
// step for each row, and the steps that carry a least along its row, three a group and one a place.
double PathRoundings(std::size_t length)
{
    return (4 * double(length) + 2) * sumRounding;
}

// kcal/mol: a least in cal/mol as the bounds give it.
double InKcal(float least)
{
    return double(least) / 1000;
}

// The least float whose figure is not below enough, so that a row's least is compared with it rather
// than divided: the figure never falls as the least rises, so that every least below it, and none
// other, has a figure below enough.
float FirstNotBelow(double enough)
{
    float first = float(std::clamp(enough * 1000, -double(FLT_MAX), double(FLT_MAX)));
    while (InKcal(first) < enough)
        first = std::nextafter(first, HUGE_VALF);
    while (first > -HUGE_VALF && InKcal(std::nextafter(first, -HUGE_VALF)) >= enough)
        first = std::nextafter(first, -HUGE_VALF);
    return first;
}

// A term summed apart, rounded down so that it adds no rounding of its own.
float RoundedDown(double term)
{
    const float rounded = float(term);
    return double(rounded) <= term ? rounded : std::nextafter(rounded, -HUGE_VALF);
}

}  // namespace

SelfDimerBound::SelfDimerBound(const AnalysisConditions& conditions)
{
    // The alignment's working tables are large: it is made apart, and only for its prices.
    const auto alignment = std::make_unique<ThermodynamicAlignment>(conditions);
    PrepareTerms(*alignment);
    endsBoundNoLower = NoBaseBeforeCostsNoLess(*alignment);
    dearerWithBaseAfter = DearerWithBaseAfter();
    grid.fill(unreached);
    loopGrid.fill(unreached);
    loopLeasts.fill(unreached);
}

// A start with no base before the top strand's costs less than with one only where the far bottom
// base could pair with that one, as a bottom base then dangles alone: the longer oligo's cell is then
// also reached from the pair of those two by a stack, from no more than the dearest start there.
bool SelfDimerBound::NoBaseBeforeCostsNoLess(const ThermodynamicAlignment& alignment) const
{
    using Alignment = ThermodynamicAlignment;
    for (int base = 0; base < 4; ++base) {
        const std::size_t topAlone = Alignment::EndIndex(-1, base, -1, 0);
        const std::size_t bottomAlone = Alignment::EndIndex(-1, 0, -1, 3 - base);
        for (int before = 0; before < 4; ++before) {
            const std::size_t topBeside = Alignment::EndIndex(before, base, -1, 0);
            const std::size_t bottomBeside = Alignment::EndIndex(-1, 0, before, 3 - base);
            // The other strand's neighbour, on the far side of the pair: any or none.
            for (int far = -1; far < 4; ++far) {
                const std::size_t bottomFar = Alignment::EndIndex(-1, 0, far, 3 - base);
                const std::size_t topFar = Alignment::EndIndex(far, base, -1, 0);
                const float startAlone = startFree[topAlone + bottomFar];
                const bool stacksUnder = far == 3 - before &&
                                         startAlone >= DearestStart(before, far) +
                                                           alignment.stackFree[Alignment::Code(before, base, far, 3 - base)];
                if ((startAlone < startFree[topBeside + bottomFar] && !stacksUnder) ||
                    closeFree[topFar + bottomAlone] < closeFree[topFar + bottomBeside])
                    return false;
            }
        }
    }
    return true;
}

float SelfDimerBound::DearestStart(int base, int under) const
{
    float dearest = -unreached;
    for (int before = -1; before < 4; ++before)
        for (int after = -1; after < 4; ++after)
            dearest = std::max(dearest, startFree[ThermodynamicAlignment::EndIndex(before, base, -1, 0) +
                                                  ThermodynamicAlignment::EndIndex(-1, 0, after, under)]);
    return dearest;
}

double SelfDimerBound::DearerWithBaseAfter() const
{
    using Alignment = ThermodynamicAlignment;
    double start = 0;
    double close = 0;
    for (int base = 0; base < 4; ++base) {
        const int under = 3 - base;
        for (int neighbour = -1; neighbour < 4; ++neighbour) {
            const std::size_t topStart = Alignment::EndIndex(neighbour, base, -1, 0);
            const std::size_t bottomClose = Alignment::EndIndex(-1, 0, neighbour, under);
            const double startAlone = double(startFree[topStart + Alignment::EndIndex(-1, 0, -1, under)]);
            const double closeAlone = double(closeFree[Alignment::EndIndex(-1, base, -1, 0) + bottomClose]);
            for (int after = 0; after < 4; ++after) {
                start = std::max(start, double(startFree[topStart + Alignment::EndIndex(-1, 0, after, under)]) - startAlone);
                close = std::max(close, double(closeFree[Alignment::EndIndex(after, base, -1, 0) + bottomClose]) - closeAlone);
            }
        }
    }
    return start + close;
}

// An internal loop of length L joins a cell to one L - 2 places (both strands counted) before the cell
// two back on both strands; a bulge of length L, to one L places before the cell one back. The bound's
// sum for it is no more than the figure's: the priced least is at most the cell's free energy with a
// step and a rounding per place, as each sum of steps spans at least one; the base lies under the
// cheapest loop of every length by its distance's steps and roundings and by the roundings of the
// sums that follow; the mismatch and pair terms are the cheapest of theirs. A cell's loop terms are
// summed once, in double, and rounded down.
void SelfDimerBound::PrepareTerms(const ThermodynamicAlignment& alignment)
{
    using Alignment = ThermodynamicAlignment;
    loopStep = SlopeUnder(alignment.cheapestInternalLoop, 3);
    stepLanes.one.fill(loopStep);
    stepLanes.two.fill(2 * loopStep);
    for (std::size_t lane = 0; lane < laneCount; ++lane)
        stepLanes.fromBefore[lane] = float(lane + 1) * loopStep;
    const double internalLoopBase = BaseUnder(alignment.cheapestInternalLoop, 3, 2, loopStep);
    const double bulgeBase = BaseUnder(alignment.cheapestBulge, 2, 0, loopStep);
    startFree = alignment.initiatedOpenEndFree;
    closeFree = alignment.closeEndFree;
    hasIons = alignment.hasIons;
    for (std::size_t shape = 0; shape < loopShapes.size(); ++shape) {
        const LoopShape& gaps = loopShapes[shape];
        loopShapeFree[shape] = alignment.internalLoopFree[std::size_t(gaps.topGap + gaps.bottomGap)][std::size_t(gaps.topGap)];
    }
    std::copy_n(alignment.bulgeFree.begin(), bulgeFree.size(), bulgeFree.begin());
    terminalPairFree = alignment.terminalPairFree;
    loopClosingFree = alignment.loopClosingFree;
    terminalMismatchFree = alignment.terminalMismatchFree;
    const double roundings = roundingsOfPrice + sumRounding;
    longerBulgeFree = RoundedDown(double(alignment.cheapestBulge[longestBulge + 1]) - roundings);
    const double longerInternalLoop = double(alignment.cheapestTerminalMismatch) +
                                      double(alignment.cheapestInternalLoop[longestPricedInternalLoop + 1]) - roundings;
    for (std::size_t step = 0; step < longerInternalLoopFree.size(); ++step)
        longerInternalLoopFree[step] = RoundedDown(longerInternalLoop + double(loopClosingFree[step]));
    for (std::size_t index = 0; index < termCodes; ++index) {
        const std::size_t code = 4 * index + (3 - ((index >> 4) & 3));
        const auto base = [code](int place) { return int(code >> (2 * place)) & 3; };
        const int twoBeforeTop = base(5), beforeTop = base(4), top = base(3);
        const int twoBeforeBottom = base(2), beforeBottom = base(1), bottom = base(0);
        const std::size_t step = Alignment::Code(beforeTop, top, beforeBottom, bottom);
        const auto from = [](int topBase, int bottomBase, float term) {
            return topBase + bottomBase == 3 ? term : unreached;
        };
        const std::size_t topBulge = Alignment::Code(twoBeforeTop, top, beforeBottom, bottom);
        const std::size_t bottomBulge = Alignment::Code(beforeTop, top, twoBeforeBottom, bottom);
        terms[stackTerms + index] = from(beforeTop, beforeBottom, alignment.stackFree[step]);
        terms[mismatchTerms + index] = from(twoBeforeTop, twoBeforeBottom, alignment.mismatchFree[code]);
        terms[topBulgeTerms + index] = from(twoBeforeTop, beforeBottom, alignment.shortBulgeFree[topBulge]);
        terms[bottomBulgeTerms + index] = from(beforeTop, twoBeforeBottom, alignment.shortBulgeFree[bottomBulge]);
        terms[longBulgeTerms + index] =
            RoundedDown(bulgeBase + double(alignment.terminalPairFree[std::size_t(4 * top + bottom)]));
        terms[internalLoopTerms + index] = RoundedDown(double(alignment.cheapestTerminalMismatch) + internalLoopBase +
                                                       double(alignment.loopClosingFree[step]));
    }
}

// A base absent beyond a strand's end stands for A in the codes, as no cell reaching there is read;
// in the start and close indices it is absent. The bottom strand is the oligo backwards: each base
// gives its place on both strands at once. Each code holds the bases two back on its strand; it is
// made from the one before by shifting a base in, the bottom strand's from the two bases after.
void SelfDimerBound::Load(std::string_view oligo)
{
    ClearUnpaired(int(oligo.size()));
    // Kept in locals while the places are written: the compiler cannot tell those writes from them.
    const int count = int(oligo.size());
    std::array<Pairing*, 4> ends{pairings[0].data(), pairings[1].data(), pairings[2].data(), pairings[3].data()};
    const std::array<float*, 4> unpairedOf{unpaired[0].data(), unpaired[1].data(), unpaired[2].data(),
                                           unpaired[3].data()};
    length = count;
    std::copy(oligo.begin(), oligo.end(), loadedLetters.begin());
    // Clearing the lower-case bit makes a lower-case base upper case. Read one ahead of the places
    // rather than into an array first, which the compiler would copy a lane at a time.
    const auto baseAt = [oligo, count](int p) {
        return p < count ? BaseCode(char(oligo[std::size_t(p)] & ~0x20)) : -1;
    };
    constexpr int codeMask = 63;
    int topCode = 0;
    int before = -1;
    int here = baseAt(0);
    int after = baseAt(1);
    for (int p = 0; p < count; ++p) {
        const int twoAfter = baseAt(p + 2);
        topCode = (4 * topCode + here) & codeMask;
        topBase[std::size_t(p)] = here;
        top[std::size_t(p)] = Place{16 * topCode, int(ThermodynamicAlignment::EndIndex(before, here, -1, 0)),
                                    int(ThermodynamicAlignment::EndIndex(after, here, -1, 0))};
        const int bottomCode = 4 * std::max(twoAfter, 0) + std::max(after, 0);
        const int place = count - 1 - p + margin;
        unpairedOf[std::size_t(here)][place] = 0;
        *ends[std::size_t(here)]++ =
            Pairing{place,
                    Place{bottomCode, int(ThermodynamicAlignment::EndIndex(-1, 0, after, here)),
                          int(ThermodynamicAlignment::EndIndex(-1, 0, before, here))}};
        before = here;
        here = after;
        after = twoAfter;
    }
    for (std::size_t base = 0; base < ends.size(); ++base)
        pairingCount[base] = int(ends[base] - pairings[base].data());
    loopedRowsPrepared = false;
}

double SelfDimerBound::Of(std::string_view oligo, double enough)
{
    const double bound = LeastOverRows<false>(oligo, enough);
    KeepIfWhole(oligo, bound, enough);
    return bound;
}

// A bound not below enough was worked whole.
void SelfDimerBound::KeepIfWhole(std::string_view oligo, double bound, double enough)
{
    if (bound < enough)
        return;
    wholeLength = oligo.size();
    std::copy(oligo.begin(), oligo.end(), wholeLetters.begin());
    wholeBound = bound;
}

// An oligo that starts the whole one has its structures' sums rounded apart from that one's.
double SelfDimerBound::FloorOf(std::string_view oligo) const
{
    if (oligo.size() > wholeLength)
        return -HUGE_VAL;
    if (endsBoundNoLower &&
        std::equal(oligo.begin(), oligo.end(), wholeLetters.begin() + (wholeLength - oligo.size())))
        return wholeBound;
    if (std::equal(oligo.begin(), oligo.end(), wholeLetters.begin()))
        return wholeBound - (dearerWithBaseAfter + 2 * PathRoundings(wholeLength)) / 1000;
    return -HUGE_VAL;
}

double SelfDimerBound::CeilingOf(std::string_view oligo, double enough)
{
    return LeastOverRows<true>(oligo, enough);
}

double SelfDimerBound::LoopedCeilingOf(std::string_view oligo, double enough)
{
    return LeastOverLoopedRows<false>(oligo, enough);
}

double SelfDimerBound::LoopedBoundOf(std::string_view oligo, double enough)
{
    return LeastOverLoopedRows<true>(oligo, enough);
}

template <bool isBound>
double SelfDimerBound::LeastOverLoopedRows(std::string_view oligo, double enough)
{
    if (!hasIons)
        return unreached;
    if (!IsLoaded(oligo))
        Load(oligo);
    if (!loopedRowsPrepared)
        PrepareLoopedRows();
    const float stopBelow = StopBelow(enough);
    float best = unreached;
    for (int i = 0; i < length; ++i) {
        best = std::min(best, FillLoopedRow<isBound>(i));
        // No row reads the leasts of the last one filled.
        if (best < stopBelow || i == length - 1)
            break;
        if constexpr (isBound)
            KeepLoopedLeastsOfRow(i);
    }
    return InKcal(best);
}

// Four places at once, as the bound's leasts are kept, with no step. Past the oligo's places the
// leasts take what they hold, and are never read.
void SelfDimerBound::KeepLoopedLeastsOfRow(int i)
{
    const float* const cells = &loopGrid[std::size_t(i + loopMargin) * loopRowPair + loopMargin];
    const float* const leastBefore = &loopLeasts[std::size_t(i + loopMargin - 1) * loopRowLength + loopMargin];
    float* const least = &loopLeasts[std::size_t(i + loopMargin) * loopRowLength + loopMargin];
    FloatLanes run = Broadcast(unreached);
    for (std::size_t c = 0; c < std::size_t(length); c += laneCount) {
        FloatLanes lanes = LoadLanes(cells + c);
        lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 0, 0, 1, 2));
        lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 0, 1, 0, 1));
        lanes = Least(lanes, run);
        run = Broadcast(lanes[laneCount - 1]);
        const FloatLanes leasts = Least(lanes, LoadLanes(leastBefore + c));
        std::memcpy(least + c, &leasts, sizeof leasts);
    }
}

// A base absent beyond a strand's end stands for A, as no loop leaves a pair beside it. The rows of an
// oligo are cleared whole: a cell no structure reaches, and its place beside, must read unreached. Each
// fill writes the same places of a row, its pairings, so that the oligo's next fill needs no clearing.
void SelfDimerBound::PrepareLoopedRows()
{
    const auto baseAt = [this](int p) { return p >= 0 && p < length ? topBase[std::size_t(p)] : 0; };
    for (int p = 0; p < length; ++p) {
        const std::size_t under = std::size_t(length - 1 - p + margin);
        topBesideCode[std::size_t(p)] = 64 * topBase[std::size_t(p)] + 16 * baseAt(p + 1);
        bottomBesideCode[under] = 4 * topBase[std::size_t(p)] + baseAt(p - 1);
        const int before = baseAt(p + 1);
        pairBeforeFree[under] = terminalPairFree[std::size_t(4 * (3 - before) + before)];
    }
    const std::size_t groups = (std::size_t(length) + laneCount - 1) / laneCount;
    for (int i = 0; i < length; ++i) {
        float* const cells = &loopGrid[std::size_t(i + loopMargin) * loopRowPair + loopMargin];
        for (std::size_t group = 0; group < groups; ++group)
            for (std::size_t lane = 0; lane < laneCount; ++lane)
                cells[group * laneCount + lane] = cells[loopRowLength + group * laneCount + lane] = unreached;
    }
    loopedRowsPrepared = true;
}

// The ceiling's cell with the loops' terms summed as the alignment sums them: each loop's least before
// the term both lengths or shapes share, which leaves the sums as they were, as rounding keeps order.
// The bound's cells lie no higher than the alignment's, and so its sums from them; a longer loop leaves
// from the least of the cells before, at or under its price.
template <bool isBound>
float SelfDimerBound::FillLoopedRow(int i)
{
    constexpr auto pair = std::ptrdiff_t(loopRowPair);
    constexpr auto beside = std::ptrdiff_t(loopRowLength);
    const std::size_t rowStart = std::size_t(i + loopMargin) * pair + (loopMargin - margin);
    const Place& here = top[std::size_t(i)];
    const float* const rowTerms = &terms[std::size_t(here.code)];
    const float* const rowStarts = &startFree[std::size_t(here.start)];
    const float* const rowCloses = &closeFree[std::size_t(here.close)];
    const int base = topBase[std::size_t(i)];
    const float pairHere = terminalPairFree[std::size_t(4 * base + 3 - base)];
    const float shortBulge = bulgeFree[2] + pairHere;
    const float longBulge = bulgeFree[3] + pairHere;
    const float longerBulges = longerBulgeFree + pairHere;
    const std::size_t leastRowStart = std::size_t(i + loopMargin) * loopRowLength + (loopMargin - margin);
    const int baseBefore = i >= 1 ? topBase[std::size_t(i - 1)] : 0;
    const float pairBefore = i >= 1 ? terminalPairFree[std::size_t(4 * baseBefore + 3 - baseBefore)] : 0;
    // The top strand's part of the step's code from the pair before: the cell's code's bases before and at it.
    const std::size_t closingTop = std::size_t(16 * ((here.code >> 4) & 15));
    const std::size_t besideTop = std::size_t(topBesideCode[std::size_t(i)]);
    const std::size_t partner = std::size_t(3 - base);
    const std::span<const Pairing> row(pairings[partner].data(), std::size_t(pairingCount[partner]));
    float best = unreached;
    for (auto pairing = row.rbegin(); pairing != row.rend(); ++pairing) {
        const std::size_t place = std::size_t(pairing->place);
        const Place& under = pairing->under;
        const std::size_t code = std::size_t(under.code);
        float* const cell = &loopGrid[rowStart + place];
        const float started = std::min(rowStarts[under.start], cell[-pair - 1] + rowTerms[stackTerms + code]);
        const float mismatched = std::min(cell[-2 * pair - 2] + rowTerms[mismatchTerms + code],
                                          cell[-2 * pair - 1] + rowTerms[topBulgeTerms + code]);
        const float shortJoined =
            std::min(started, std::min(mismatched, cell[-pair - 2] + rowTerms[bottomBulgeTerms + code]));
        const float topBulges = std::min(cell[-3 * pair - 1] + shortBulge, cell[-4 * pair - 1] + longBulge) +
                                pairBeforeFree[place];
        const float bottomBulges = std::min(cell[-pair - 3] + shortBulge, cell[-pair - 4] + longBulge) + pairBefore;
        float loops = unreached;
#pragma GCC unroll 16
        for (std::size_t shape = 0; shape < loopShapes.size(); ++shape) {
            const LoopShape& gaps = loopShapes[shape];
            const std::ptrdiff_t back = (gaps.topGap + 1) * pair + gaps.bottomGap + 1;
            loops = std::min(loops, cell[beside - back] + loopShapeFree[shape]);
        }
        // The bottom strand's base before, in its code, and its own, the partner.
        const std::size_t step = closingTop + std::size_t(4 * (under.code & 3)) + partner;
        loops += loopClosingFree[step];
        float least = std::min(shortJoined, std::min(std::min(topBulges, bottomBulges), loops));
        if constexpr (isBound) {
            const float* const leasts = &loopLeasts[leastRowStart + place];
            least = std::min(least, std::min(leasts[-beside - 1] + longerBulges,
                                             leasts[-2 * beside - 2] + longerInternalLoopFree[step]));
        }
        cell[0] = least;
        cell[beside] = least + terminalMismatchFree[besideTop + std::size_t(bottomBesideCode[place])];
        best = std::min(least + rowCloses[under.close], best);
    }
    return best;
}

float SelfDimerBound::StopBelow(double enough)
{
    for (const Stop& stop : stops)
        if (stop.enough == enough)
            return stop.first;
    stops[1] = stops[0];
    stops[0] = Stop{enough, FirstNotBelow(enough)};
    return stops[0].first;
}

bool SelfDimerBound::IsLoaded(std::string_view oligo) const
{
    return int(oligo.size()) == length && std::equal(oligo.begin(), oligo.end(), loadedLetters.begin());
}

// Four places at once: the row's running least within them, a step per place on, then over the places
// before, and the leasts of the row before a step on. A place's least with its own neighbours a step or
// two on stands for the least with none: each shuffle takes one register step. A sum of steps counts as
// many roundings as it has. Places past the oligo take what they hold, and are never read.
inline void SelfDimerBound::KeepLeastPricedOfRow(int i)
{
    const std::size_t rowStart = std::size_t(i + margin) * rowPair;
    const float* row = &grid[rowStart];
    const float* unpairedOfRow = unpaired[std::size_t(3 - topBase[std::size_t(i)])].data();
    const float* leastBefore = &grid[rowStart - rowLength];
    float* least = &grid[rowStart + rowLength];
    const std::size_t end = std::size_t(length + margin);
    const FloatLanes oneStep = LoadLanes(stepLanes.one.data());
    const FloatLanes twoSteps = LoadLanes(stepLanes.two.data());
    const FloatLanes stepsFromBefore = LoadLanes(stepLanes.fromBefore.data());
    FloatLanes run = Broadcast(unreached);
    for (std::size_t c = margin; c < end; c += laneCount) {
        FloatLanes lanes = LoadLanes(row + c) + LoadLanes(unpairedOfRow + c);
        lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 0, 0, 1, 2) + oneStep);
        lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 0, 1, 0, 1) + twoSteps);
        lanes = Least(lanes, run + stepsFromBefore);
        run = Broadcast(lanes[laneCount - 1]);
        const FloatLanes leasts = Least(lanes, LoadLanes(leastBefore + c) + oneStep);
        std::memcpy(least + c, &leasts, sizeof leasts);
    }
}

// The least so far only falls as rows are added, so that once it is below enough the whole is too.
template <bool isCeiling>
double SelfDimerBound::LeastOverRows(std::string_view oligo, double enough)
{
    if (!hasIons)
        return unreached;
    if (!IsLoaded(oligo))
        Load(oligo);
    const float stopBelow = StopBelow(enough);
    float best = unreached;
    for (int i = 0; i < length; ++i) {
        best = std::min(best, FillRow<isCeiling>(i));
        // No row reads the leasts of the last one filled.
        if (best < stopBelow || i == length - 1)
            break;
        if constexpr (!isCeiling)
            KeepLeastPricedOfRow(i);
    }
    return InKcal(best);
}

// Whole groups of four after the margin, as the leasts are kept: the margin stays unreached. Stored as
// floats rather than copied, which could write over the length as far as the compiler knows.
void SelfDimerBound::ClearUnpaired(int count)
{
    const std::size_t groups = (std::size_t(count) + laneCount - 1) / laneCount;
    for (auto& places : unpaired)
        for (std::size_t group = 0; group < groups; ++group)
            for (std::size_t lane = 0; lane < laneCount; ++lane)
                places[margin + group * laneCount + lane] = unreached;
}

// The alignment's ceiling of a cell, its terms summed in the same order; the bound adds a loop longer
// than a single base or mismatch from any cell before priced by its distance. Inlined into its one
// caller, so that the row's setup shares the registers of the rows' loop.
template <bool isCeiling>
[[gnu::always_inline]] inline float SelfDimerBound::FillRow(int i)
{
    constexpr auto pair = std::ptrdiff_t(rowPair);
    constexpr auto leasts = std::ptrdiff_t(rowLength);
    float* const cells = &grid[std::size_t(i + margin) * rowPair];
    const Place& here = top[std::size_t(i)];
    const float* const rowTerms = &terms[std::size_t(here.code)];
    const float* const rowStarts = &startFree[std::size_t(here.start)];
    const float* const rowCloses = &closeFree[std::size_t(here.close)];
    const std::size_t partner = std::size_t(3 - topBase[std::size_t(i)]);
    const std::span<const Pairing> row(pairings[partner].data(), std::size_t(pairingCount[partner]));
    // Kept apart from the grid, so that it stays in a register rather than being stored with each cell.
    float best = unreached;
    for (auto pairing = row.rbegin(); pairing != row.rend(); ++pairing) {
        const Place& under = pairing->under;
        const std::size_t code = std::size_t(under.code);
        float* const cell = cells + pairing->place;
        // In pairs rather than one after the other, so that the leasts wait on fewer before them.
        const float started = std::min(rowStarts[under.start], cell[-pair - 1] + rowTerms[stackTerms + code]);
        const float mismatched = std::min(cell[-2 * pair - 2] + rowTerms[mismatchTerms + code],
                                          cell[-2 * pair - 1] + rowTerms[topBulgeTerms + code]);
        float least = std::min(started, std::min(mismatched, cell[-pair - 2] + rowTerms[bottomBulgeTerms + code]));
        if constexpr (!isCeiling) {
            // The leasts of the rows before, each after its row of cells.
            least = std::min(least, std::min(cell[-leasts - 1] + rowTerms[longBulgeTerms + code],
                                             cell[-pair - leasts - 2] + rowTerms[internalLoopTerms + code]));
        }
        *cell = least;
        best = std::min(least + rowCloses[under.close], best);
    }
    return best;
}

