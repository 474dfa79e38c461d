#include "primer/DimerLoopFloor.h"

#include "primer/BaseCode.h"
#include "primer/DimerEndFree.h"
#include "primer/IonEquivalent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

DimerLoopFloor::DimerLoopFloor(const AnalysisConditions& conditions)
    : table(StructureParameterTable::Get()), kelvin(double(conditions.freeEnergyKelvin))
{
    hasIons = IonEquivalent::VonAhsenMillimolar(conditions) > 0;
    salt = Energy{0, IonEquivalent::PairSaltEntropy(conditions)};
    PrepareMotifs();
    PrepareLoops();
    PrepareEnds();
    for (auto& row : cells)
        row.fill(unreached);
    leasts = cells;
    runs = cells;
}

// Where the middle bases of a single mismatch pair there is none: the alignment makes two stacks.
void DimerLoopFloor::PrepareMotifs()
{
    for (int w = 0; w < 4; ++w)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 4; ++z) {
                    const std::size_t code = Code(w, x, y, z);
                    stackFree[code] = float(Free(salt + table.Stack(w, x, y, z)));
                    shortBulgeFree[code] = float(Free(salt + table.BulgeLoop(1) + table.Stack(w, x, y, z)));
                    closingFree[code] = float(Free(salt + table.TerminalMismatch(w, x, y, z)));
                    besideFree[code] = float(Free(table.TerminalMismatch(w, x, y, z)));
                    for (int v = 0; v < 4; ++v)
                        for (int u = 0; u < 4; ++u)
                            mismatchFree[64 * (16 * std::size_t(w) + 4 * std::size_t(x) + std::size_t(v)) +
                                         16 * std::size_t(y) + 4 * std::size_t(z) + std::size_t(u)] =
                                StructureParameterTable::Pairs(x, z)
                                    ? unreached
                                    : float(Free(salt + table.Stack(w, x, y, z) + table.Stack(x, v, z, u)));
                }
}

// A bulge of two bases or more adds the terminal terms of its two pairs, the far one's taken at
// its least; an internal loop of each length its most favourable split between the strands.
void DimerLoopFloor::PrepareLoops()
{
    double leastTerminalPair = 0;
    for (int w = 0; w < 4; ++w) {
        terminalPairFree[std::size_t(w)] = float(Free(table.TerminalPair(w, 3 - w)));
        for (int x = 0; x < 4; ++x)
            leastTerminalPair = std::min(leastTerminalPair, Free(table.TerminalPair(w, x)));
    }
    double bulge = unreached;
    for (int length = 2; length <= longestLoop; ++length)
        bulge = std::min(bulge, Free(salt + table.BulgeLoop(length)));
    longBulgeRest = float(bulge + leastTerminalPair);
    for (int length = 3; length <= longestLoop; ++length) {
        double least = unreached;
        for (int topGap = 1; topGap < length; ++topGap)
            least = std::min(least, Free(table.InternalLoop(length) +
                                         table.InternalLoopAsymmetry(std::abs(length - 2 * topGap))));
        internalLoopFreeDown[std::size_t(longestLoop - length)] = float(least);
    }
    leastLoopRest = *std::min_element(besideFree.begin(), besideFree.end()) +
                    *std::min_element(internalLoopFreeDown.begin(), internalLoopFreeDown.end());
}

void DimerLoopFloor::PrepareEnds()
{
    const DimerEndFree ends(kelvin);
    for (int topNeighbour = -1; topNeighbour < 4; ++topNeighbour)
        for (int underNeighbour = -1; underNeighbour < 4; ++underNeighbour)
            for (int x = 0; x < 4; ++x) {
                const std::size_t index = EndIndex(topNeighbour, x, underNeighbour);
                startFree[index] = float(Free(StructureParameterTable::initiation)) +
                                   float(ends.Of(true, topNeighbour, x, underNeighbour));
                closeFree[index] = float(ends.Of(false, topNeighbour, x, underNeighbour));
            }
}

// The second oligo 3' to 5' under the first, as the alignment views a dimer. A plain base's
// letter in either case gives its code with the case bit cleared.
// The sites of one primer share its strand: it is read again only when it changes.
void DimerLoopFloor::Load(std::string_view first, std::string_view second)
{
    if (first != std::string_view(topLetters.data(), std::size_t(topLength)))
        LoadTop(first);
    LoadBottom(second);
    std::fill_n(diagonals.begin(), longestLoop + margin + topLength + bottomLength, unreached);
    std::fill_n(columnLeasts.begin(), bottomLength + margin, unreached);
}

// Before a strand's first base the motifs' parts stand for base A: no motif reaching there is
// read, as the cells there are unreached.
void DimerLoopFloor::LoadTop(std::string_view first)
{
    topLength = int(first.size());
    std::copy(first.begin(), first.end(), topLetters.begin());
    for (int i = 0; i < topLength; ++i)
        top[std::size_t(i)] = BaseCode(char(first[std::size_t(i)] & ~0x20));
    top[std::size_t(topLength)] = -1;
    for (int i = 0; i < topLength; ++i) {
        const int here = top[std::size_t(i)];
        const int one = i >= 1 ? top[std::size_t(i - 1)] : -1;
        const int two = i >= 2 ? top[std::size_t(i - 2)] : 0;
        topStep[std::size_t(i)] = 16 * (4 * std::max(one, 0) + here);
        topSkip[std::size_t(i)] = 16 * (4 * two + here);
        topMismatch[std::size_t(i)] = 64 * (16 * two + 4 * std::max(one, 0) + here);
        openEndOfTop[std::size_t(i)] = EndIndex(one, here, -1);
        closeEndOfTop[std::size_t(i)] = EndIndex(top[std::size_t(i + 1)], here, -1);
    }
}

// One pass: a base's close end is known when the base after it is read.
void DimerLoopFloor::LoadBottom(std::string_view second)
{
    bottomLength = int(second.size());
    baseCount.fill(0);
    const int bare = EndIndex(-1, 0, -1);
    int one = -1;
    int two = 0;
    for (int j = 0; j < bottomLength; ++j) {
        const int here = BaseCode(char(second[std::size_t(bottomLength - 1 - j)] & ~0x20));
        bottom[std::size_t(j)] = here;
        basePositions[std::size_t(here)][std::size_t(baseCount[std::size_t(here)]++)] = std::int8_t(j);
        const int oneOrA = std::max(one, 0);
        bottomStep[std::size_t(j)] = 4 * oneOrA + here;
        bottomSkip[std::size_t(j)] = 4 * two + here;
        bottomMismatch[std::size_t(j)] = 16 * two + 4 * oneOrA + here;
        openEndOfBottom[std::size_t(j)] = EndIndex(-1, 0, one) - bare;
        if (j >= 1)
            closeEndOfBottom[std::size_t(j - 1)] = EndIndex(-1, 0, here) - bare;
        two = oneOrA;
        one = here;
    }
    bottom[std::size_t(bottomLength)] = -1;
    if (bottomLength >= 1)
        closeEndOfBottom[std::size_t(bottomLength - 1)] = 0;
}

double DimerLoopFloor::Of(std::string_view first, std::string_view second, Mode mode)
{
    if (!hasIons)
        return double(unreached) / 1000;
    Load(first, second);
    float best = unreached;
    for (int i = 0; i < topLength; ++i) {
        if (i >= 2)
            FoldIntoDiagonals(i - 2);
        if (i >= 3)
            FoldIntoColumns(i - 3);
        FillRow(i, mode);
        // No row reads the last one's leasts.
        if (i + 1 < topLength)
            KeepLeastsOfRow(i);
        if (mode == Mode::endOfFirst && i != topLength - 1)
            continue;
        const auto& row = cells[std::size_t(i + margin)];
        const int partner = 3 - top[std::size_t(i)];
        for (int n = 0; n < baseCount[std::size_t(partner)]; ++n) {
            const int j = basePositions[std::size_t(partner)][std::size_t(n)];
            best = std::min(best, row[std::size_t(j + margin)] +
                                      closeFree[std::size_t(closeEndOfTop[std::size_t(i)] + closeEndOfBottom[std::size_t(j)])]);
        }
    }
    return double(best) / 1000;
}

// Only the second oligo's bases that pair with the row's make cells; the rest stay unreached.
// Whether a dimer may start at any pair is asked once a row, not once a cell.
void DimerLoopFloor::FillRow(int i, Mode mode)
{
    auto& row = cells[std::size_t(i + margin)];
    std::fill_n(row.begin(), bottomLength + margin, unreached);
    if (mode == Mode::endOfSecond)
        FillPairs<false>(i, row);
    else
        FillPairs<true>(i, row);
}

template <bool startsAnywhere> void DimerLoopFloor::FillPairs(int i, Row& row)
{
    const int partner = 3 - top[std::size_t(i)];
    for (int n = 0; n < baseCount[std::size_t(partner)]; ++n) {
        const int j = basePositions[std::size_t(partner)][std::size_t(n)];
        row[std::size_t(j + margin)] = Cell<startsAnywhere>(i, j);
    }
}

// A sum with an unreached cell stays unreached: the float cannot hold the small addend beside it.
// A longer bulge leaves from the column before, three rows back or more, or from the row before,
// three places back or more. An internal loop is bounded by length only where the least pair
// before with the least loop does not clear it.
template <bool startsAnywhere> float DimerLoopFloor::Cell(int i, int j) const
{
    const std::size_t row = std::size_t(i + margin);
    const auto& before = cells[row - 1];
    const auto& twoBefore = cells[row - 2];
    const std::size_t at = std::size_t(j + margin);
    const std::size_t step = std::size_t(topStep[std::size_t(i)] + bottomStep[std::size_t(j)]);
    float cell = startsAnywhere || j == 0
                     ? startFree[std::size_t(openEndOfTop[std::size_t(i)] + openEndOfBottom[std::size_t(j)])]
                     : unreached;
    cell = std::min(cell, before[at - 1] + stackFree[step]);
    cell = std::min(cell, twoBefore[at - 1] + shortBulgeFree[std::size_t(topSkip[std::size_t(i)] + bottomStep[std::size_t(j)])]);
    cell = std::min(cell, before[at - 2] + shortBulgeFree[std::size_t(topStep[std::size_t(i)] + bottomSkip[std::size_t(j)])]);
    cell = std::min(cell, twoBefore[at - 2] + mismatchFree[std::size_t(topMismatch[std::size_t(i)] + bottomMismatch[std::size_t(j)])]);
    cell = std::min(cell, std::min(columnLeasts[at - 1], runs[row - 1][at - 3]) + longBulgeRest +
                              terminalPairFree[std::size_t(top[std::size_t(i)])]);
    const float closing = closingFree[step];
    const float anyLoop = leasts[row - 2][at - 2] + leastLoopRest + closing;
    if (!(anyLoop < cell))
        return cell;
    return std::min(cell, std::max(anyLoop, InternalLoops(i, j) + closing));
}

// A loop of length L leaves from antidiagonal i + j - 2 - L, from the rows two or more before;
// the least of the whole antidiagonal there stands for the pairs it may leave from. The lengths
// fill whole registers.
float DimerLoopFloor::InternalLoops(int i, int j) const
{
    const float* back = DiagonalsFrom(i + j - 2 - longestLoop);
    Lanes least = LanesAt(back) + *reinterpret_cast<const Lanes*>(internalLoopFreeDown.data());
    for (std::size_t x = lanes; x < loopSlots; x += lanes)
        least = Least(least, LanesAt(back + x) + *reinterpret_cast<const Lanes*>(&internalLoopFreeDown[x]));
    return std::min(std::min(least[0], least[1]), std::min(least[2], least[3]));
}

void DimerLoopFloor::FoldIntoDiagonals(int k)
{
    const auto& row = cells[std::size_t(k + margin)];
    const int partner = 3 - top[std::size_t(k)];
    float* diagonal = DiagonalsFrom(k);
    for (int n = 0; n < baseCount[std::size_t(partner)]; ++n) {
        const int l = basePositions[std::size_t(partner)][std::size_t(n)];
        if (l + 1 >= bottomLength)
            continue;
        const float beside = row[std::size_t(l + margin)] +
                             besideFree[std::size_t(topStep[std::size_t(k + 1)] + bottomStep[std::size_t(l + 1)])];
        diagonal[l] = std::min(diagonal[l], beside);
    }
}

// Four places at a time: each lane takes the least of its place and the three before it, then the
// least of the row before the four, so no lane waits on the one beside it.
void DimerLoopFloor::KeepLeastsOfRow(int i)
{
    const float* row = cells[std::size_t(i + margin)].data();
    const float* leastBefore = leasts[std::size_t(i + margin - 1)].data();
    float* leastHere = leasts[std::size_t(i + margin)].data();
    float* run = runs[std::size_t(i + margin)].data();
    const std::size_t end = std::size_t(bottomLength + margin);
    float least = unreached;
    std::size_t at = margin;
    for (; at + lanes <= end; at += lanes) {
        const Lanes block = Least(Least(LanesAt(row + at), LanesAt(row + at - 1)),
                                  Least(LanesAt(row + at - 2), LanesAt(row + at - 3)));
        const Lanes runHere = Least(block, Lanes{} + least);
        std::memcpy(run + at, &runHere, sizeof runHere);
        const Lanes leastOfBoth = Least(runHere, LanesAt(leastBefore + at));
        std::memcpy(leastHere + at, &leastOfBoth, sizeof leastOfBoth);
        least = runHere[lanes - 1];
    }
    for (; at < end; ++at) {
        least = std::min(least, row[at]);
        run[at] = least;
        leastHere[at] = std::min(leastBefore[at], least);
    }
}

// Only the pairs of the row are reached: the rest leave the columns as they are.
void DimerLoopFloor::FoldIntoColumns(int k)
{
    const auto& row = cells[std::size_t(k + margin)];
    const int partner = 3 - top[std::size_t(k)];
    for (int n = 0; n < baseCount[std::size_t(partner)]; ++n) {
        const std::size_t at = std::size_t(basePositions[std::size_t(partner)][std::size_t(n)] + margin);
        columnLeasts[at] = std::min(columnLeasts[at], row[at]);
    }
}
