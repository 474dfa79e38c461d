#include "primer/DimerFloor.h"

#include "primer/BaseCode.h"
#include "primer/DimerEndFree.h"
#include "primer/IonEquivalent.h"
#include "primer/LoopCostLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

DimerFloor::DimerFloor(const AnalysisConditions& conditions, VectorKernel::Width kernel)
    : table(StructureParameterTable::Get()), kelvin(double(conditions.freeEnergyKelvin)),
      width(VectorKernel::Runnable(kernel))
{
    hasIons = IonEquivalent::VonAhsenMillimolar(conditions) > 0;
    salt = Energy{0, IonEquivalent::PairSaltEntropy(conditions)};
    PrepareJoins();
    PrepareLongLoops();
    PrepareEnds();
}

// The code of the base a plain letter in either case pairs with.
std::int16_t DimerFloor::PartnerCode(char letter)
{
    static constexpr std::array<std::int8_t, 256> partners = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(-1);
        for (const char* bases : {"ACGT", "acgt"})
            for (int code = 0; code < 4; ++code)
                table[static_cast<unsigned char>(bases[code])] = std::int8_t(3 - code);
        return table;
    }();
    return partners[static_cast<unsigned char>(letter)];
}

// The pair's partner is the Watson-Crick one: the alignment pairs no other; the base under a
// single mismatch pairs with none across, as a pair there makes two stacks instead.
void DimerFloor::PrepareJoins()
{
    for (int w = 0; w < 4; ++w)
        for (int x = 0; x < 4; ++x) {
            const Energy stack = salt + table.Stack(w, x, 3 - w, 3 - x);
            stackFree[std::size_t(4 * w + x)] = float(Free(stack));
            shortBulgeFree[std::size_t(4 * w + x)] = float(Free(stack + table.BulgeLoop(1)));
            for (int v = 0; v < 4; ++v) {
                const std::size_t motif = std::size_t(16 * w + 4 * x + v);
                for (int m = 0; m < 4; ++m)
                    mismatchByFree[4 * motif + std::size_t(m)] =
                        m == 3 - x ? unreached
                                   : float(Free(salt + table.Stack(w, x, 3 - w, m) + table.Stack(x, v, m, 3 - v)));
                mismatchFree[motif] = *std::min_element(&mismatchByFree[4 * motif], &mismatchByFree[4 * motif + 4]);
            }
        }
}

// A bulge of two bases or more adds the terminal terms of its two pairs, an internal loop other
// than a single mismatch the terminal mismatches on its two sides; the outer pair's taken at the
// least. The loop itself is priced by its length along the line under it: the rise over the
// bases between the pairs is carried by the least it leaves from, the rest is the join's.
void DimerFloor::PrepareLongLoops()
{
    double leastTerminalPair = 0;
    for (int w = 0; w < 4; ++w)
        for (int x = 0; x < 4; ++x) {
            leastTerminalPair = std::min(leastTerminalPair, Free(table.TerminalPair(w, x)));
            double beside = unreached;
            for (int z = 0; z < 4; ++z)
                beside = std::min(beside, Free(table.TerminalMismatch(w, x, 3 - w, z)));
            besideFree[std::size_t(4 * w + x)] = float(beside);
        }
    leastBeside = *std::min_element(besideFree.begin(), besideFree.end());
    besideSpread = *std::max_element(besideFree.begin(), besideFree.end()) - leastBeside;
    const LoopCostLine line(kelvin, salt);
    loopSlope = float(line.Slope());
    longBulgeRest = float(line.BulgeBase() + leastTerminalPair);
    // The least read two places back has risen by two bases fewer than the loop has.
    internalLoopRest = float(line.InternalBase() + 2 * line.Slope());
    for (int w = 0; w < 4; ++w) {
        terminalPairFree[std::size_t(w)] = float(Free(table.TerminalPair(w, 3 - w)));
        for (int x = 0; x < 4; ++x) {
            const std::size_t step = std::size_t(4 * w + x);
            for (int y = 0; y < 4; ++y)
                loopClosingByFree[4 * step + std::size_t(y)] = float(Free(table.TerminalMismatch(w, x, y, 3 - x)));
            loopClosingFree[step] = *std::min_element(&loopClosingByFree[4 * step], &loopClosingByFree[4 * step + 4]);
        }
    }
}

// An end is bare, or has a dangling base on either strand or both, or a terminal mismatch.
void DimerFloor::PrepareEnds()
{
    for (int x = 0; x < 4; ++x) {
        const int y = 3 - x;
        double closeFirst = 0, closeSecond = 0, closeMismatch = 0;
        for (int n = 0; n < 4; ++n) {
            closeFirst = std::min(closeFirst, Free(table.DanglingEnd(x, n, y, -1)));
            closeSecond = std::min(closeSecond, Free(table.DanglingEnd(x, -1, y, n)));
            for (int m = 0; m < 4; ++m)
                closeMismatch = std::min(closeMismatch, Free(table.TerminalMismatch(x, n, y, m)));
        }
        const double bare = Free(table.TerminalPair(x, y));
        for (const EndSide side : {besideBoth, firstEnds, secondEnds, bothEnd})
            closeFree[side][std::size_t(x)] = float(bare) + Least(side, closeFirst, closeSecond, closeMismatch);
    }
    const DimerEndFree ends(kelvin);
    for (int x = 0; x < 4; ++x)
        for (int under = 0; under < 4; ++under)
            lastCloseFree[std::size_t(x)][std::size_t(under)] = float(ends.Of(false, -1, x, under));
    const double initiation = Free(StructureParameterTable::initiation);
    for (int before = -1; before < 4; ++before)
        for (int x = 0; x < 4; ++x) {
            auto& startsBy = startByFree[std::size_t(before + 1)][std::size_t(x)];
            for (int under = 0; under < 4; ++under)
                startsBy[std::size_t(under)] = float(initiation + ends.Of(true, before, x, under));
            auto& starts = startFree[std::size_t(before + 1)];
            starts[0][std::size_t(x)] = float(initiation + ends.Of(true, before, x, -1));
            starts[1][std::size_t(x)] = *std::min_element(startsBy.begin(), startsBy.end());
        }
}

// A strand that ends at the pair has no base to dangle; a terminal mismatch needs both.
float DimerFloor::Least(EndSide side, double first, double second, double mismatch)
{
    switch (side) {
    case besideBoth: return float(std::min(first + second, mismatch));
    case firstEnds: return float(second);
    case secondEnds: return float(first);
    case bothEnd: break;
    }
    return 0;
}

DimerFloor::Joins DimerFloor::JoinsOfRow(int i) const
{
    Joins joins;
    joins.longBulge = longBulgeRest + terminalPairFree[std::size_t(top[std::size_t(i)])];
    if (i >= 1) {
        const std::size_t step = std::size_t(4 * top[std::size_t(i - 1)] + top[std::size_t(i)]);
        joins.stack = stackFree[step];
        joins.secondBulge = shortBulgeFree[step];
        joins.internalLoop = internalLoopRest + loopClosingFree[step];
        for (std::size_t y = 0; y < 4; ++y)
            joins.loopClosingAbove[y] = loopClosingByFree[4 * step + y] - loopClosingFree[step];
    }
    if (i >= 2) {
        const std::size_t skip = std::size_t(4 * top[std::size_t(i - 2)] + top[std::size_t(i)]);
        joins.firstBulge = shortBulgeFree[skip];
        const std::size_t motif = std::size_t(16 * top[std::size_t(i - 2)]) + std::size_t(4 * top[std::size_t(i - 1)]) +
                                  std::size_t(top[std::size_t(i)]);
        joins.mismatch = mismatchFree[motif];
        std::copy_n(&mismatchByFree[4 * motif], 4, joins.mismatchBy.begin());
    }
    return joins;
}

// A row's figures are made once for each kind of row, mode and usual quantum, and kept for the
// first oligos after.
void DimerFloor::LoadFirst(std::string_view first, Mode mode)
{
    if (loaded && mode == loadedMode && first == loadedFirst)
        return;
    loaded = true;
    loadedMode = mode;
    loadedFirst = first;
    topLength = int(first.size());
    for (int i = 0; i < topLength; ++i)
        top[std::size_t(i)] = BaseCode(char(first[std::size_t(i)] & ~0x20));
    std::array<std::size_t, size> keys{};
    for (int i = 0; i < topLength; ++i) {
        keys[std::size_t(i)] = RowKey(i, mode);
        KeptRow& kept = keptRows[keys[std::size_t(i)]];
        if (!kept.made)
            MakeRow(i, mode, kept);
    }
    const double chosen = ChosenQuantum(keys);
    if (chosen != quantum) {
        quantum = chosen;
        quantumPower = std::ilogb(chosen);
        slopeQuanta = InQuanta(loopSlope);
        for (std::size_t step = 0; step < besideQuanta.size(); ++step)
            besideQuanta[step] = InQuanta(besideFree[step]);
        for (std::size_t x = 0; x < 4; ++x)
            for (std::size_t under = 0; under < 4; ++under)
                lastCloseQuanta[x][under] = InQuanta(lastCloseFree[x][under]);
    }
    for (int i = 0; i < topLength; ++i)
        rowTerms[std::size_t(i)] = TermsOfRow(i, mode, keptRows[keys[std::size_t(i)]]);
    LoadBesides();
    SpreadJoins();
}

// No loop leaves the last row: its leasts are never read, and it has no mismatch after.
void DimerFloor::LoadBesides()
{
    const int last = topLength - 1;
    std::int16_t highestBeside = last > 0 ? std::numeric_limits<std::int16_t>::min() : std::int16_t(0);
    for (int i = 0; i < last; ++i) {
        const std::size_t step = std::size_t(4 * top[std::size_t(i)] + top[std::size_t(i + 1)]);
        besideOffsets[std::size_t(i)] = besideQuanta[step];
        highestBeside = std::max(highestBeside, besideQuanta[step]);
    }
    for (int i = 0; i < topLength; ++i) {
        std::int16_t& offset = besideOffsets[std::size_t(i)];
        offset = i < last ? std::int16_t(offset - highestBeside) : std::int16_t(0);
        // Once a row here, not in each group's kernel: the kernels take it as it is.
        std::int16_t& internalLoop = rowTerms[std::size_t(i)].internalLoop;
        internalLoop = std::int16_t(std::min(internalLoop + highestBeside, int(cap)));
    }
}

void DimerFloor::SpreadJoins()
{
    for (int i = 0; i < topLength; ++i) {
        const RowTerms& terms = rowTerms[std::size_t(i)];
        RowJoinLanes& lanes = rowJoinLanes[std::size_t(i)];
        lanes.stack.fill(terms.stack);
        lanes.mismatch.fill(terms.mismatch);
        lanes.firstBulge.fill(terms.firstBulge);
        lanes.secondBulge.fill(terms.secondBulge);
        lanes.longBulge.fill(terms.longBulge);
        lanes.internalLoop.fill(terms.internalLoop);
    }
}

DimerFloor::RowTerms DimerFloor::TermsOfRow(int i, Mode mode, KeptRow& kept)
{
    if (std::size_t(quantumPower) >= quantaKept)
        return ScaledRow(i, mode, kept.joins);
    const std::size_t at = std::size_t(quantumPower);
    if (!kept.scaled[at]) {
        kept.terms[at] = ScaledRow(i, mode, kept.joins);
        kept.scaled[at] = true;
    }
    return kept.terms[at];
}

std::size_t DimerFloor::RowKey(int i, Mode mode) const
{
    const std::size_t ofMode = std::size_t(mode) * rowKinds;
    const std::size_t place = std::size_t(std::min(i, 2));
    const std::size_t last = i == topLength - 1 ? 1 : 0;
    const std::size_t one = i >= 1 ? std::size_t(top[std::size_t(i - 1)]) : 0;
    const std::size_t two = i >= 2 ? std::size_t(top[std::size_t(i - 2)]) : 0;
    return ofMode + (place * 2 + last) * 64 + 16 * two + 4 * one + std::size_t(top[std::size_t(i)]);
}

void DimerFloor::MakeRow(int i, Mode mode, KeptRow& kept) const
{
    const Joins& row = kept.joins = JoinsOfRow(i);
    const std::size_t base = std::size_t(top[std::size_t(i)]);
    kept.leastJoin = std::min({0.0, double(row.stack), double(row.mismatch), double(row.firstBulge),
                               double(row.secondBulge), double(row.longBulge) - besideSpread,
                               double(row.internalLoop) + leastBeside});
    kept.leastStart = std::min(double(StartOf(i, besideBoth, mode)), double(StartOf(i, secondEnds, Mode::any)));
    kept.leastClose = unreached;
    for (const int side : {besideBoth, firstEnds, secondEnds, bothEnd})
        kept.leastClose = std::min(kept.leastClose, double(closeFree[std::size_t(side)][base]));
    kept.made = true;
}

DimerFloor::RowTerms DimerFloor::ScaledRow(int i, Mode mode, const Joins& row) const
{
    const std::size_t base = std::size_t(top[std::size_t(i)]);
    const int lastSide = i == topLength - 1 ? firstEnds : besideBoth;
    RowTerms terms{InQuanta(row.stack),         InQuanta(row.mismatch),
                   InQuanta(row.firstBulge),    InQuanta(row.secondBulge),
                   InQuanta(row.longBulge),     InQuanta(row.internalLoop),
                   InQuanta(StartOf(i, besideBoth, mode)),
                   InQuanta(StartOf(i, secondEnds, Mode::any)),
                   InQuanta(closeFree[std::size_t(lastSide)][base]),
                   InQuanta(closeFree[std::size_t(lastSide | secondEnds)][base]),
                   {}, {}, {}};
    for (std::size_t under = 0; under < 4; ++under) {
        terms.mismatchBy[under] = InQuanta(row.mismatchBy[under]);
        terms.startBy[under] = InQuanta(StartBy(i, int(under), mode));
        terms.loopClosingAbove[under] = InQuanta(row.loopClosingAbove[under]);
    }
    return terms;
}

// The start of a dimer at row i; the second oligo's 3' end has no base beside it, and its own
// start is the only one of a dimer that must pair it.
float DimerFloor::StartOf(int i, int side, Mode mode) const
{
    if (mode == Mode::endOfSecond)
        return unreached;
    const int before = i == 0 ? -1 : top[std::size_t(i - 1)];
    return startFree[std::size_t(before + 1)][side == secondEnds ? 0 : 1][std::size_t(top[std::size_t(i)])];
}

float DimerFloor::StartBy(int i, int under, Mode mode) const
{
    if (mode == Mode::endOfSecond)
        return unreached;
    const int before = i == 0 ? -1 : top[std::size_t(i - 1)];
    return startByFree[std::size_t(before + 1)][std::size_t(top[std::size_t(i)])][std::size_t(under)];
}

double DimerFloor::ChosenQuantum(const std::array<std::size_t, size>& keys) const
{
    double leastStart = 0;
    double leastClose = 0;
    double negativeJoins = 0;
    for (int i = 0; i < topLength; ++i) {
        const KeptRow& row = keptRows[keys[std::size_t(i)]];
        leastStart = std::min(leastStart, row.leastStart);
        leastClose = std::min(leastClose, row.leastClose);
        negativeJoins += row.leastJoin;
    }
    // A least lies under its pair by the spread of the mismatches after pairs at most.
    const double lowest = leastStart + negativeJoins + leastClose - besideSpread;
    // Each term rounded down loses less than a quantum: a join and a mismatch after a pair a row.
    const double roundedTerms = 2 * topLength + 3;
    double chosen = 1;
    while (lowest / chosen - roundedTerms < lowestQuanta)
        chosen *= 2;
    return chosen;
}

std::int16_t DimerFloor::InQuanta(float free) const
{
    // Rounded down by hand: the library's floor is a call here, and a floor is made per term.
    const double scaled = std::min(double(free) / quantum, double(cap));
    const int truncated = int(scaled);
    return std::int16_t(truncated - (double(truncated) > scaled ? 1 : 0));
}


// Each second oligo 3' to 5' under the first, as the alignment views a dimer; a lane without one
// pairs nowhere. The partners are gathered a lane at a time and compared a place at a time, so
// that no lane is put into a register by itself.
template <class Lanes, bool bySecond>
void DimerFloor::LoadSeconds(std::span<const std::string_view> seconds, Rows<Lanes>& rows) const
{
    const int bottomLength = rows.bottomLength = seconds.empty() ? 0 : int(seconds.front().size());
    std::array<Lanes, size> partners;
    for (int j = 0; j < bottomLength; ++j)
        partners[std::size_t(j)] = Lanes{} - 1;
    for (std::size_t lane = 0; lane < seconds.size(); ++lane) {
        const char* letters = seconds[lane].data() + bottomLength - 1;
        // A letter is a load, a lookup and a store: the loop's own count would be as dear.
#pragma GCC unroll 4
        for (int j = 0; j < bottomLength; ++j)
            partners[std::size_t(j)][lane] = PartnerCode(letters[-j]);
    }
    const Lanes unpairedLanes = Lanes{} + cap;
    for (Row<Lanes>& row : rows.unpaired)
        for (std::size_t at = 0; at < margin; ++at)
            row[at] = unpairedLanes;
    for (int j = 0; j < bottomLength; ++j)
        for (std::int16_t base = 0; base < 4; ++base)
            rows.unpaired[std::size_t(base)][std::size_t(j + margin)] =
                (partners[std::size_t(j)] != base) & unpairedLanes;
    if constexpr (bySecond) {
        // A lane without a partner, -1, has 3 here: the partner of an A.
        for (int j = 0; j < bottomLength; ++j) {
            const Lanes partner = partners[std::size_t(j)] & 3;
            for (std::int16_t base = 0; base < 4; ++base)
                rows.bases[std::size_t(base)][std::size_t(j + margin)] =
                    (partner != std::int16_t(3 - base)) & unpairedLanes;
        }
    }
}

// Each lane has one base at a place, whose term alone is not raised by cap.
template <class Lanes>
void DimerFloor::OfBase(Lanes& term, const ByBase& terms, const Rows<Lanes>& rows, std::size_t at)
{
    term = (Lanes{} + terms[0]) + rows.bases[0][at];
    for (std::size_t base = 1; base < 4; ++base)
        Lower(term, (Lanes{} + terms[base]) + rows.bases[base][at]);
}

DimerFloor::ByBase DimerFloor::InternalLoopsBy(const RowTerms& terms)
{
    ByBase internalLoops;
    for (std::size_t under = 0; under < 4; ++under)
        internalLoops[under] = std::int16_t(std::min(terms.internalLoop + terms.loopClosingAbove[under], int(cap)));
    return internalLoops;
}

// Place j + margin holds the pairs with the second oligos' bases j. Every term is a sum of a
// place before and the row's own figure, the same in every lane; a start at the second oligos'
// 3' end has no base of theirs beside it to take at its least. A place is at most a start and
// an unpaired base, twice cap, and so a sum three times it; a least is at most its own place.
// Row i - 3 and the least up to it are read no more: row i and the least up to it take their
// places. The least up to a pair is raised by the slope at each base between: every pair it
// comes from is as far in bases, along both strands, as the loop that would leave from it.
template <class Lanes, bool bySecond>
void DimerFloor::FillRow(int i, Rows<Lanes>& rows) const
{
    const RowTerms& terms = rowTerms[std::size_t(i)];
    const Row<Lanes>& open = rows.unpaired[std::size_t(top[std::size_t(i)])];
    // One division a row: the rows before are the turns before this one's.
    const std::size_t here = std::size_t(i % 3);
    const std::size_t one = here == 0 ? 2 : here - 1;
    const std::size_t two = one == 0 ? 2 : one - 1;
    const Row<Lanes>& before = rows.made[one];
    const Row<Lanes>& twoBefore = rows.made[two];
    const Row<Lanes>& leastBefore = rows.leasts[one];
    const Row<Lanes>& leastTwoBefore = rows.leasts[two];
    Row<Lanes>& row = rows.made[here];
    Row<Lanes>& leastHere = rows.leasts[here];
    const RowJoinLanes& joins = rowJoinLanes[std::size_t(i)];
    const Lanes starts = Lanes{} + terms.start;
    Lanes stacks, mismatches, firstBulges, secondBulges, longBulges, internalLoops;
    LoadJoin(stacks, joins.stack);
    LoadJoin(mismatches, joins.mismatch);
    LoadJoin(firstBulges, joins.firstBulge);
    LoadJoin(secondBulges, joins.secondBulge);
    LoadJoin(longBulges, joins.longBulge);
    LoadJoin(internalLoops, joins.internalLoop);
    const Lanes slopes = Lanes{} + slopeQuanta;
    [[maybe_unused]] const ByBase internalLoopBy = bySecond ? InternalLoopsBy(terms) : ByBase{};
    const Lanes besides = Lanes{} + besideOffsets[std::size_t(i)];
    // Into the row rather than returned: a lambda is not compiled for the kernel's width.
    const auto fillCell = [&](std::size_t at, const Lanes& start, const Lanes& mismatch,
                              const Lanes& internalLoop) __attribute__((always_inline)) {
        Lanes cell = start;
        Lower(cell, before[at - 1] + stacks);
        Lower(cell, twoBefore[at - 2] + mismatch);
        Lower(cell, twoBefore[at - 1] + firstBulges);
        Lower(cell, before[at - 2] + secondBulges);
        Lower(cell, leastBefore[at - 1] + longBulges);
        Lower(cell, leastTwoBefore[at - 2] + internalLoop);
        row[at] = cell + open[at];
    };
    // The first place has no base of the second oligo before it, nor a pair two back.
    fillCell(margin, Lanes{} + terms.startAtSecondEnd, mismatches, internalLoops);
    Lanes least = leastBefore[margin] + slopes;
    Lower(least, row[margin] + besides);
    leastHere[margin] = least;
    const std::size_t end = std::size_t(rows.bottomLength + margin);
    for (std::size_t at = margin + 1; at < end; ++at) {
        if constexpr (bySecond) {
            Lanes start, mismatch, internalLoop;
            OfBase(start, terms.startBy, rows, at - 1);
            OfBase(mismatch, terms.mismatchBy, rows, at - 1);
            OfBase(internalLoop, internalLoopBy, rows, at - 1);
            fillCell(at, start, mismatch, internalLoop);
        } else
            fillCell(at, starts, mismatches, internalLoops);
        Lower(least, leastBefore[at]);
        least += slopes;
        Lower(least, row[at] + besides);
        leastHere[at] = least;
    }
}

// The places the rows read: the margin and the second oligos' bases.
template <class Lanes>
void DimerFloor::FillUnreached(Rows<Lanes>& rows)
{
    const std::size_t places = std::size_t(rows.bottomLength + margin);
    for (std::size_t at = 0; at < places; ++at)
        for (std::size_t k = 0; k < rows.made.size(); ++k)
            rows.made[k][at] = rows.leasts[k][at] = Lanes{} + cap;
}

template <class Lanes>
void DimerFloor::KeepLeastClosed(int i, const Rows<Lanes>& rows, Lanes& best) const
{
    const RowTerms& terms = rowTerms[std::size_t(i)];
    const Row<Lanes>& row = rows.made[std::size_t(i % 3)];
    const Lanes close = Lanes{} + terms.close;
    const std::size_t last = std::size_t(rows.bottomLength - 1 + margin);
    for (std::size_t at = margin; at < last; ++at)
        Lower(best, row[at] + close);
    Lower(best, row[last] + (Lanes{} + terms.closeAtSecondEnd));
}

// Each lane's base after the pair is the one whose partner's row is open there: the close by any
// other base is lowered by cap and so never above the least close, which a lane without a plain
// base there keeps.
template <class Lanes>
void DimerFloor::KeepLeastClosedAtFirstEnd(const Rows<Lanes>& rows, Lanes& best) const
{
    const int i = topLength - 1;
    const RowTerms& terms = rowTerms[std::size_t(i)];
    const Row<Lanes>& row = rows.made[std::size_t(i % 3)];
    const auto& closes = lastCloseQuanta[std::size_t(top[std::size_t(i)])];
    const Lanes leastClose = Lanes{} + *std::min_element(closes.begin(), closes.end());
    const std::size_t last = std::size_t(rows.bottomLength - 1 + margin);
    for (std::size_t at = margin; at < last; ++at) {
        Lanes close = leastClose;
        for (std::size_t under = 0; under < 4; ++under)
            Raise(close, (Lanes{} + closes[under]) - rows.unpaired[3 - under][at + 1]);
        Lower(best, row[at] + close);
    }
    Lower(best, row[last] + (Lanes{} + terms.closeAtSecondEnd));
}

template <class Lanes, bool bySecond>
void DimerFloor::FloorsOfGroup(std::span<const std::string_view> seconds, Mode mode,
                               std::span<std::int16_t, widestLanes> best) const
{
    Rows<Lanes> rows;
    LoadSeconds<Lanes, bySecond>(seconds, rows);
    FillUnreached(rows);
    Lanes least = Lanes{} + cap;
    for (int i = 0; i < topLength; ++i) {
        FillRow<Lanes, bySecond>(i, rows);
        if (i == topLength - 1)
            KeepLeastClosedAtFirstEnd(rows, least);
        else if (mode != Mode::endOfFirst)
            KeepLeastClosed(i, rows, least);
    }
    for (std::size_t lane = 0; lane < laneCount<Lanes>; ++lane)
        best[lane] = least[lane];
}

void DimerFloor::FloorsOf8(std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                           std::span<std::int16_t, widestLanes> best) const
{
    if (bySecond)
        FloorsOfGroup<Lanes8, true>(seconds, mode, best);
    else
        FloorsOfGroup<Lanes8, false>(seconds, mode, best);
}

#if defined(__x86_64__)
void DimerFloor::FloorsOf16(std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                            std::span<std::int16_t, widestLanes> best) const
{
    if (bySecond)
        FloorsOfGroup<Lanes16, true>(seconds, mode, best);
    else
        FloorsOfGroup<Lanes16, false>(seconds, mode, best);
}

void DimerFloor::FloorsOf32(std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                            std::span<std::int16_t, widestLanes> best) const
{
    if (bySecond)
        FloorsOfGroup<Lanes32, true>(seconds, mode, best);
    else
        FloorsOfGroup<Lanes32, false>(seconds, mode, best);
}
#endif

DimerFloor::Kernel DimerFloor::KernelFor(std::size_t rest) const
{
    // By width, as VectorKernel numbers them.
    static constexpr std::array kernels = {
        Kernel{laneCount<Lanes8>, &DimerFloor::FloorsOf8},
#if defined(__x86_64__)
        Kernel{laneCount<Lanes16>, &DimerFloor::FloorsOf16},
        Kernel{laneCount<Lanes32>, &DimerFloor::FloorsOf32},
#endif
    };
    std::size_t at = 0;
    while (at < std::size_t(width) && kernels[at].lanes < rest)
        ++at;
    return kernels[at];
}

void DimerFloor::Of(std::string_view first, std::span<const std::string_view> seconds, Mode mode, std::span<double> floors)
{
    Floors(first, seconds, mode, false, floors);
}

void DimerFloor::TighterOf(std::string_view first, std::span<const std::string_view> seconds, Mode mode,
                           std::span<double> floors)
{
    Floors(first, seconds, mode, true, floors);
}

void DimerFloor::Floors(std::string_view first, std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                        std::span<double> floors)
{
    if (!hasIons) {
        std::fill(floors.begin(), floors.begin() + std::ptrdiff_t(seconds.size()), double(unreached) / 1000);
        return;
    }
    LoadFirst(first, mode);
    std::array<std::int16_t, widestLanes> best;
    for (std::size_t done = 0; done < seconds.size();) {
        const Kernel kernel = KernelFor(seconds.size() - done);
        const std::size_t count = std::min(kernel.lanes, seconds.size() - done);
        (this->*kernel.floorsOf)(seconds.subspan(done, count), mode, bySecond, best);
        for (std::size_t lane = 0; lane < count; ++lane)
            floors[done + lane] = double(best[lane]) * quantum / 1000;
        done += count;
    }
}
