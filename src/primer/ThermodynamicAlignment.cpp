#include "primer/ThermodynamicAlignment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr double celsiusZeroKelvin = 273.15;

int PlainBase(char letter)
{
    static constexpr std::array<std::int8_t, 256> codes = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(-1);
        for (const char* bases : {"ACGT", "acgt"}) {
            for (int code = 0; code < 4; ++code)
                table[static_cast<unsigned char>(bases[code])] = std::int8_t(code);
        }
        return table;
    }();
    return codes[static_cast<unsigned char>(letter)];
}

// dNTPs bind Mg2+ one to one; von Ahsen et al. (2001): monovalent + 120 sqrt(free Mg2+), in mM.
double SodiumEquivalentMolar(const AnalysisConditions& conditions)
{
    const double freeMagnesium = std::max(conditions.magnesiumMolar - conditions.dntpMolar, 0.0);
    return (conditions.monovalentMolar * 1000 + 120 * std::sqrt(freeMagnesium * 1000)) / 1000;
}

// Four floats, or four lanes of a mask, that the compiler keeps in one register.
using FloatLanes = float __attribute__((vector_size(16)));
using MaskLanes = std::int32_t __attribute__((vector_size(16)));
constexpr int laneCount = 4;

FloatLanes Broadcast(float value) { return FloatLanes{value, value, value, value}; }

FloatLanes LoadLanes(const float* at)
{
    FloatLanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

void StoreLanes(float* at, FloatLanes lanes) { std::memcpy(at, &lanes, sizeof lanes); }

FloatLanes Least(FloatLanes a, FloatLanes b) { return b < a ? b : a; }

// Four at once, each store written out, the last four again where the count is not a multiple of
// four: a plain fill of a length the registers do not divide is made one float at a time, and a
// loop of stores spends more on its count than on them.
template <std::size_t count, std::size_t... registers>
void StoreEach(std::array<float, count>& values, FloatLanes lanes, std::index_sequence<registers...>)
{
    (StoreLanes(&values[registers * laneCount], lanes), ...);
    StoreLanes(&values[count - laneCount], lanes);
}

template <std::size_t count>
void FillUnreached(std::array<float, count>& values, float unreached)
{
    static_assert(count >= laneCount);
    StoreEach(values, Broadcast(unreached), std::make_index_sequence<count / laneCount>());
}

// Each lane's least with the lanes before it and with before, the least of all lanes before these,
// which then becomes theirs. A lane's least with itself again changes nothing, so the shifts repeat
// the first lanes rather than bring in others.
FloatLanes RunningLeasts(FloatLanes lanes, FloatLanes& before)
{
    lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 0, 0, 1, 2));
    lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 0, 1, 0, 1));
    lanes = Least(lanes, before);
    before = __builtin_shufflevector(lanes, lanes, 3, 3, 3, 3);
    return lanes;
}

// The same from the last lane back: each lane's least with the lanes after it and with after.
FloatLanes RunningLeastsBack(FloatLanes lanes, FloatLanes& after)
{
    lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 1, 2, 3, 3));
    lanes = Least(lanes, __builtin_shufflevector(lanes, lanes, 2, 3, 2, 3));
    lanes = Least(lanes, after);
    after = __builtin_shufflevector(lanes, lanes, 0, 0, 0, 0);
    return lanes;
}

}  // namespace

constinit const ThermodynamicAlignment::Row ThermodynamicAlignment::unreachedRow = [] {
    Row row{};
    row.fill(unreached);
    return row;
}();

constinit const std::array<float, 400> ThermodynamicAlignment::unreachedEnds = [] {
    std::array<float, 400> ends{};
    ends.fill(unreached);
    return ends;
}();

ThermodynamicAlignment::Refusal ThermodynamicAlignment::Check(std::string_view oligo)
{
    if (int(oligo.size()) > longestOligo)
        return Refusal::tooLong;
    for (const char letter : oligo) {
        if (PlainBase(letter) < 0)
            return Refusal::notPlainBases;
    }
    return Refusal::none;
}

ThermodynamicAlignment::ThermodynamicAlignment(const AnalysisConditions& conditions)
    : table(StructureParameterTable::Get()),
      kelvin(double(conditions.freeEnergyKelvin)),
      saltPerPair(0),
      gasConstant(1.9872),
      quarterStrandTerm(gasConstant * std::log(double(conditions.nucleicAcidMolar) / 4)),
      allStrandTerm(gasConstant * std::log(double(conditions.nucleicAcidMolar))),
      hasIons(SodiumEquivalentMolar(conditions) > 0)
{
    if (hasIons)
        saltPerPair = 0.368 * std::log(SodiumEquivalentMolar(conditions));
    PrepareLoops();
    PrepareEnds();
    PrepareMotifs();
    leastInRow.fill(unreached);
}

void ThermodynamicAlignment::PrepareMotifs()
{
    for (int w = 0; w < 4; ++w)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 4; ++z) {
                    const std::size_t code = Code(w, x, y, z);
                    stackFree[code] = float(Free(StackEnergy(w, x, y, z)));
                    shortBulgeFree[code] = float(Free(ShortBulgeEnergy(w, x, y, z)));
                    terminalMismatchFree[code] = float(Free(table.TerminalMismatch(w, x, y, z)));
                    loopClosingFree[code] = float(Free(table.TerminalMismatch(w, x, y, z) + Energy{0, saltPerPair}));
                }
    cheapestTerminalMismatch = *std::min_element(terminalMismatchFree.begin(), terminalMismatchFree.end());
    // Where the middle bases pair there is no mismatch: the entry stays unreached, so that the search
    // offers it without asking, and it never wins.
    for (std::size_t code = 0; code < mismatchFree.size(); ++code) {
        const auto base = [code](int place) { return int(code >> (2 * place)) & 3; };
        mismatchFree[code] = StructureParameterTable::Pairs(base(4), base(1))
                                 ? unreached
                                 : float(Free(MismatchEnergy(base(5), base(4), base(3), base(2), base(1), base(0))));
    }
    for (std::size_t index = 0; index < openEnds.size(); ++index) {
        openEndFree[index] = float(Free(openEnds[index]));
        closeEndFree[index] = float(Free(closeEnds[index]));
        initiatedOpenEndFree[index] = float(Free(StructureParameterTable::initiation + openEnds[index]));
    }
}

// Each loop's free energy, and the least any loop of a given length or longer can cost, so that
// the search for a pair's predecessor stops at the length where nothing cheaper can come.
void ThermodynamicAlignment::PrepareLoops()
{
    for (int length = 1; length <= longestLoop; ++length)
        bulgeFree[std::size_t(length)] = float(Free(table.BulgeLoop(length) + Energy{0, saltPerPair}));
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y)
            terminalPairFree[std::size_t(4 * x + y)] = float(Free(table.TerminalPair(x, y)));
    }
    cheapestInternalLoop.fill(unreached);
    for (auto& loops : internalLoopFree)
        loops.fill(unreached);
    for (int topGap = 0; topGap <= longestLoop; ++topGap) {
        for (int bottomGap = 0; bottomGap + topGap <= longestLoop; ++bottomGap) {
            float& loop = internalLoopFree[std::size_t(topGap + bottomGap)][std::size_t(topGap)];
            if (topGap == 0 || bottomGap == 0 || topGap + bottomGap == 2)
                continue;
            loop = float(Free(table.InternalLoop(topGap + bottomGap) +
                              table.InternalLoopAsymmetry(std::abs(topGap - bottomGap))));
            float& cheapest = cheapestInternalLoop[std::size_t(topGap + bottomGap)];
            cheapest = std::min(cheapest, loop);
        }
    }
    cheapestInternalLoopOfLength = cheapestInternalLoop;
    KeepLeastFromEachLength(cheapestInternalLoop);
    std::copy_n(cheapestInternalLoopOfLength.rbegin(), loopLengths, cheapestInternalLoopOfLengthDown.begin());
    std::copy_n(cheapestInternalLoop.rbegin(), loopLengths, cheapestInternalLoopDown.begin());
    cheapestBulge = bulgeFree;
    const float leastTerminalPair = *std::min_element(terminalPairFree.begin(), terminalPairFree.end());
    for (int length = 2; length <= longestLoop; ++length)
        cheapestBulge[std::size_t(length)] += std::min(0.0f, 2 * leastTerminalPair);
    cheapestBulge[1] = cheapestBulge[0] = unreached;
    KeepLeastFromEachLength(cheapestBulge);
}

void ThermodynamicAlignment::KeepLeastFromEachLength(std::array<float, longestLoop + 1>& costs)
{
    for (int length = longestLoop - 1; length >= 0; --length)
        costs[std::size_t(length)] = std::min(costs[std::size_t(length)], costs[std::size_t(length + 1)]);
}

double ThermodynamicAlignment::MeltingKelvin(double enthalpy, double entropy) const
{
    const double denominator = entropy + strandTerm;
    return denominator < 0 ? enthalpy / denominator : 0;
}

void ThermodynamicAlignment::Load(std::string_view first, std::string_view second)
{
    result = Result{};
    result.firstPartner.fill(-1);
    result.secondPartner.fill(-1);
    result.firstLength = int(first.size());
    result.secondLength = hairpin ? 0 : int(second.size());
    LoadStrands(first, second);
}

// The sites of one primer share its strand: it is read again only when it changes.
void ThermodynamicAlignment::LoadStrands(std::string_view first, std::string_view second)
{
    if (first != std::string_view(topLetters.data(), std::size_t(topLength)))
        LoadTop(first);
    LoadBottom(second);
}

// Past its last base a strand holds no base; before its first, the motifs' parts stand for base
// A, as no motif reaching there is read. EndIndex is linear in its arguments: the top strand's
// part and the bottom's add up.
void ThermodynamicAlignment::LoadTop(std::string_view first)
{
    topLength = int(first.size());
    std::copy(first.begin(), first.end(), topLetters.begin());
    for (int i = 0; i < topLength; ++i)
        top[std::size_t(i)] = PlainBase(first[std::size_t(i)]);
    std::fill(top.begin() + topLength, top.end(), -1);
    // As for the bottom strand.
    for (int i = 0; i < std::min(topLength, 2); ++i)
        LoadTopParts(i, i >= 1 ? top[std::size_t(i - 1)] : -1, 0);
    for (int i = 2; i < topLength; ++i)
        LoadTopParts(i, top[std::size_t(i - 1)], top[std::size_t(i - 2)]);
}

inline void ThermodynamicAlignment::LoadTopParts(int i, int one, int two)
{
    const int here = top[std::size_t(i)];
    openEndOfTop[std::size_t(i)] = int(EndIndex(one, here, -1, 0));
    closeEndOfTop[std::size_t(i)] = int(EndIndex(top[std::size_t(i + 1)], here, -1, 0));
    topStep[std::size_t(i)] = 16 * (4 * std::max(one, 0) + here);
    topSkip[std::size_t(i)] = 16 * (4 * two + here);
    topMismatch[std::size_t(i)] = 64 * (16 * two + 4 * std::max(one, 0) + here);
}

void ThermodynamicAlignment::LoadBottom(std::string_view second)
{
    bottomLength = int(second.size());
    rowWidth = (bottomLength + laneCount - 1) / laneCount * laneCount;
    for (int j = 0; j < bottomLength; ++j)
        bottom[std::size_t(j)] = PlainBase(second[std::size_t(bottomLength - 1 - j)]);
    std::fill(bottom.begin() + bottomLength, bottom.end(), -1);
    // The first two positions lack bases before them; from the third on, the parts need no checks,
    // and the compiler takes several positions at once.
    for (int j = 0; j < std::min(bottomLength, 2); ++j)
        LoadBottomParts(j, j >= 1 ? bottom[std::size_t(j - 1)] : -1, 0);
    for (int j = 2; j < bottomLength; ++j)
        LoadBottomParts(j, bottom[std::size_t(j - 1)], bottom[std::size_t(j - 2)]);
    // A dimer's cell on the last position prices a loop after it, which no search reads.
    bottomStep[std::size_t(bottomLength)] = 0;
}

inline void ThermodynamicAlignment::LoadBottomParts(int j, int one, int two)
{
    const int here = bottom[std::size_t(j)];
    openEndOfBottom[std::size_t(j)] = int(EndIndex(-1, 0, one, here));
    closeEndOfBottom[std::size_t(j)] = int(EndIndex(-1, 0, bottom[std::size_t(j + 1)], here));
    bottomStep[std::size_t(j)] = 4 * std::max(one, 0) + here;
    bottomSkip[std::size_t(j)] = 4 * two + here;
    bottomMismatch[std::size_t(j)] = 16 * two + 4 * std::max(one, 0) + here;
}

ThermodynamicAlignment::Energy ThermodynamicAlignment::StackEnergy(int w, int x, int y, int z) const
{
    // SantaLucia (1998): each pair after the first adds its phosphates' salt entropy.
    return Energy{0, saltPerPair} + table.Stack(w, x, y, z);
}

ThermodynamicAlignment::Energy ThermodynamicAlignment::MismatchEnergy(int w, int x, int v, int y, int z,
                                                                      int u) const
{
    return Energy{0, saltPerPair} + table.Stack(w, x, y, z) + table.Stack(x, v, z, u);
}

ThermodynamicAlignment::Energy ThermodynamicAlignment::ShortBulgeEnergy(int w, int x, int y, int z) const
{
    return Energy{0, saltPerPair} + table.BulgeLoop(1) + table.Stack(w, x, y, z);
}

ThermodynamicAlignment::Energy ThermodynamicAlignment::StackJoin(int i, int j, int k, int l) const
{
    return StackEnergy(top[i], top[k], bottom[j], bottom[l]);
}

// A single mismatch between pair (i, j) and pair (i + 2, j + 2).
ThermodynamicAlignment::Energy ThermodynamicAlignment::MismatchJoin(int i, int j) const
{
    return MismatchEnergy(top[i], top[i + 1], top[i + 2], bottom[j], bottom[j + 1], bottom[j + 2]);
}

// One strand runs on unpaired between the pairs: a single base keeps the stack across it.
ThermodynamicAlignment::Energy ThermodynamicAlignment::BulgeJoin(int i, int j, int k, int l) const
{
    const int length = (k - i - 1) + (l - j - 1);
    if (length == 1)
        return ShortBulgeEnergy(top[i], top[k], bottom[j], bottom[l]);
    return Energy{0, saltPerPair} + table.BulgeLoop(length) + table.TerminalPair(top[i], bottom[j]) + table.TerminalPair(top[k], bottom[l]);
}

ThermodynamicAlignment::Energy ThermodynamicAlignment::Join(int i, int j, int k, int l) const
{
    const int topGap = k - i - 1;
    const int bottomGap = l - j - 1;
    if (topGap == 0 && bottomGap == 0)
        return StackJoin(i, j, k, l);
    if (topGap == 1 && bottomGap == 1)
        return MismatchJoin(i, j);
    if (topGap == 0 || bottomGap == 0)
        return BulgeJoin(i, j, k, l);
    return Energy{0, saltPerPair} + table.InternalLoop(topGap + bottomGap) +
           table.InternalLoopAsymmetry(std::abs(topGap - bottomGap)) + MismatchAfter(i, j) + MismatchBefore(k, l);
}

ThermodynamicAlignment::Energy ThermodynamicAlignment::BestEnd(const Energy& bare, const Energy& topDangle,
                                                               const Energy& underDangle, const Energy& mismatch,
                                                               bool hasTop, bool hasUnder) const
{
    Energy best = bare;
    const auto consider = [&](const Energy& option) {
        if (Free(option) < Free(best))
            best = option;
    };
    if (hasTop)
        consider(bare + topDangle);
    if (hasUnder)
        consider(bare + underDangle);
    if (hasTop && hasUnder) {
        consider(bare + mismatch);
        consider(bare + topDangle + underDangle);
    }
    return best;
}

// The ends are worked out once for every pair and the bases beside it.
void ThermodynamicAlignment::PrepareEnds()
{
    for (int topNeighbour = -1; topNeighbour < 4; ++topNeighbour) {
        for (int underNeighbour = -1; underNeighbour < 4; ++underNeighbour) {
            const bool mismatched = topNeighbour >= 0 && underNeighbour >= 0 &&
                                    !StructureParameterTable::Pairs(topNeighbour, underNeighbour);
            // Where the bases beside the pair could pair, only the top one dangles.
            const bool hasUnder = underNeighbour >= 0 && (topNeighbour < 0 || mismatched);
            for (int x = 0; x < 4; ++x) {
                const int y = 3 - x;
                const Energy bare = table.TerminalPair(x, y);
                openEnds[EndIndex(topNeighbour, x, underNeighbour, y)] =
                    BestEnd(bare, table.DanglingEnd(topNeighbour, x, -1, y),
                            table.DanglingEnd(-1, x, underNeighbour, y),
                            mismatched ? table.TerminalMismatch(topNeighbour, x, underNeighbour, y) : Energy{},
                            topNeighbour >= 0, hasUnder);
                closeEnds[EndIndex(topNeighbour, x, underNeighbour, y)] =
                    BestEnd(bare, table.DanglingEnd(x, topNeighbour, y, -1),
                            table.DanglingEnd(x, -1, y, underNeighbour),
                            mismatched ? table.TerminalMismatch(x, topNeighbour, y, underNeighbour) : Energy{},
                            topNeighbour >= 0, hasUnder);
            }
        }
    }
}

const ThermodynamicAlignment::Result& ThermodynamicAlignment::Dimer(std::string_view first, std::string_view second,
                                                                    Mode mode)
{
    hairpin = false;
    Load(first, second);
    bool selfComplementary = first == second;
    for (int i = 0; i < topLength && selfComplementary; ++i)
        selfComplementary = StructureParameterTable::Pairs(top[std::size_t(i)], bottom[std::size_t(i)]);
    strandTerm = selfComplementary ? allStrandTerm : quarterStrandTerm;
    if (hasIons)
        FillDimer(mode);
    return result;
}

inline ThermodynamicAlignment::RowMotifs ThermodynamicAlignment::MotifsOfRow(int i, Mode mode) const
{
    const std::size_t here = std::size_t(i);
    const std::size_t step = std::size_t(topStep[here]);
    return {i,
            i >= 1 ? free[here - 1].data() : unreachedRow.data(),
            i >= 2 ? free[here - 2].data() : unreachedRow.data(),
            &stackFree[step],
            &mismatchFree[std::size_t(topMismatch[here])],
            &shortBulgeFree[std::size_t(topSkip[here])],
            &shortBulgeFree[step],
            &loopClosingFree[step],
            PairedTerminalFree(top[here]),
            cheapestBulge[2] + PairedTerminalFree(top[here]),
            // Before the first row, any: the row before is unreached, and its sums with it.
            i >= 1 ? PairedTerminalFree(top[here - 1]) : 0,
            // On the last row no loop leaves the cells, and no search reads what they price.
            &terminalMismatchFree[i + 1 < topLength ? std::size_t(topStep[here + 1]) : 0],
            &closeEndFree[std::size_t(closeEndOfTop[here])],
            &initiatedOpenEndFree[std::size_t(openEndOfTop[here])],
            &(mode != Mode::endOfSecond ? initiatedOpenEndFree : unreachedEnds)[std::size_t(openEndOfTop[here])]};
}

// Away from the strands' first two bases no check is needed: from a cell no structure reaches,
// the float sum stays unreached, which is never offered.
inline void ThermodynamicAlignment::OfferShortJoins(const RowMotifs& row, int j, Step& step) const
{
    const int i = row.i;
    const std::size_t here = std::size_t(j);
    step.Select(row.before[here - 1] + row.stacks[bottomStep[here]], i - 1, j - 1);
    step.Select(row.twoBefore[here - 2] + row.mismatches[bottomMismatch[here]], i - 2, j - 2);
    step.Offer(row.twoBefore[here - 1] + row.topBulges[bottomStep[here]], i - 2, j - 1);
    step.Offer(row.before[here - 2] + row.bottomBulges[bottomSkip[here]], i - 1, j - 2);
}

inline void ThermodynamicAlignment::OfferShortJoinsAtEdge(int i, int j, Step& step) const
{
    const auto at = [this](int k, int l) {
        return k >= 0 && l >= 0 ? free[std::size_t(k)][std::size_t(l)] : unreached;
    };
    if (at(i - 1, j - 1) < unreached)
        step.Offer(at(i - 1, j - 1) + stackFree[CodeBefore(i, j)], i - 1, j - 1);
    if (at(i - 2, j - 2) < unreached)
        step.Offer(at(i - 2, j - 2) + mismatchFree[MismatchCode(i - 2, j - 2)], i - 2, j - 2);
    if (at(i - 2, j - 1) < unreached)
        step.Offer(at(i - 2, j - 1) + shortBulgeFree[TopBulgeCodeBefore(i, j)], i - 2, j - 1);
    if (at(i - 1, j - 2) < unreached)
        step.Offer(at(i - 1, j - 2) + shortBulgeFree[BottomBulgeCodeBefore(i, j)], i - 1, j - 2);
}

// Loops are tried by length, and the search stops where even the least structure before them with
// the cheapest loop of that length cannot do better than the best offered so far. Nothing it skips
// could have won: a loop of length L leaves from a cell no lower than the least of the cells it may
// leave from, and costs no less than the cheapest loop of length L or longer, which never falls as
// L grows; one no lower than the best would not replace it.
inline void ThermodynamicAlignment::OfferBulgesBefore(const RowMotifs& row, int j, Step& step) const
{
    const int i = row.i;
    // The loop and an A-T term at either pair.
    const float here = row.terminalPair;
    // A bulge on the top strand leaves from the column before, one on the bottom from the row before.
    const float leastBeforeTopBulge = At(leastInColumn, j - 1);
    const float leastBeforeBottomBulge = At(leastInRow, j - 3);
    // Most cells end here, where even the shortest bulge of either strand cannot win.
    if (!(std::min(leastBeforeTopBulge, leastBeforeBottomBulge) + row.cheapestBulge < step.free))
        return;
    // A cell of the column before that holds a structure pairs its bottom base; the others hold
    // unreached, which any term leaves unreached.
    const float topBulgeStart = j >= 1 ? PairedTerminalFree(3 - bottom[std::size_t(j - 1)]) : 0;
    const auto mayWin = [&](float leastBefore, int length) {
        return leastBefore + (cheapestBulge[std::size_t(length)] + here) < step.free;
    };
    const auto loop = [&](int length) { return bulgeFree[std::size_t(length)] + here; };
    // Each strand's bulges in a loop of their own: one loop asking of both at each length cost more
    // than the few lengths either tries. From a cell no structure reaches the sum stays unreached,
    // which is never offered.
    for (int length = 2; length <= std::min(longestLoop, i - 1) && mayWin(leastBeforeTopBulge, length); ++length) {
        const int k = i - 1 - length;
        step.Offer(free[std::size_t(k)][std::size_t(j - 1)] + loop(length) + topBulgeStart, k, j - 1);
    }
    for (int length = 2; length <= std::min(longestLoop, j - 1) && mayWin(leastBeforeBottomBulge, length); ++length) {
        const int l = j - 1 - length;
        step.Offer(row.before[l] + loop(length) + row.terminalPairBefore, i - 1, l);
    }
}

// The loops of one length leave from one antidiagonal: those from the longest down to the shortest,
// from the diagonals running up to i + j - 2 - shortest; before the first, the margin's unreached
// ones pass none. The lengths fill whole registers.
inline std::uint32_t ThermodynamicAlignment::LoopLengthsThatMayWin(int i, int j, float closing, float leastBefore,
                                                                  float free, int longest, int shortest) const
{
    const std::size_t first = std::size_t(longestLoop - longest);
    const float* diagonals = Diagonal(i + j - 2 - longestLoop);
    const FloatLanes closings = Broadcast(closing);
    const FloatLanes leasts = Broadcast(leastBefore);
    const FloatLanes frees = Broadcast(free);
    MaskLanes bits = {1 << longest, 1 << (longest - 1), 1 << (longest - 2), 1 << (longest - 3)};
    MaskLanes lengths{};
    for (std::size_t x = first; x < std::size_t(longestLoop + 1 - shortest); x += laneCount) {
        const MaskLanes may =
            (LoadLanes(diagonals + x) + closings + LoadLanes(&cheapestInternalLoopOfLengthDown[x]) < frees) &
            (leasts + LoadLanes(&cheapestInternalLoopDown[x]) < frees);
        lengths |= may & bits;
        bits >>= laneCount;
    }
    lengths |= __builtin_shufflevector(lengths, lengths, 2, 3, 0, 1);
    return std::uint32_t((lengths | __builtin_shufflevector(lengths, lengths, 1, 0, 3, 2))[0]);
}

// For a pair away from the strands' first two bases, bounded by length as the bulges are. Which
// lengths pass no processor can foresee, so their bounds are taken four at once, against the best
// before any loop: a length whose bound is not below it holds no loop that could replace it, nor the
// lower best the loops offered leave. The lengths from seven on are bounded only where the least
// before with the cheapest of them is below that best, as it seldom is.
inline void ThermodynamicAlignment::OfferInternalLoopsBefore(const RowMotifs& row, int j, Step& step) const
{
    constexpr int longestShort = 2 + laneCount;
    static_assert((longestLoop - longestShort) % laneCount == 0);
    const int i = row.i;
    const float closing = row.closings[bottomStep[std::size_t(j)]];
    const float leastBefore = At(leastBeside, j - 2) + closing;
    // No length passes where the cheapest loop of all does not: the lengths' bounds are no lower.
    if (!(leastBefore + cheapestInternalLoop[3] < step.free))
        return;
    auto lengths = LoopLengthsThatMayWin(i, j, closing, leastBefore, step.free, longestShort, 3);
    if (leastBefore + cheapestInternalLoop[longestShort + 1] < step.free)
        lengths |= LoopLengthsThatMayWin(i, j, closing, leastBefore, step.free, longestLoop, longestShort + 1);
    for (; lengths != 0; lengths &= lengths - 1) {
        const int length = std::countr_zero(lengths);
        const auto& loops = internalLoopFree[std::size_t(length)];
        const int last = std::min(length, i);
        for (int topGap = std::max(1, length - j + 1); topGap < last; ++topGap) {
            const int k = i - 1 - topGap;
            const int l = j - 1 - (length - topGap);
            // Which of a length's loops wins no processor can foresee either.
            step.Select(freeBesideLoop[std::size_t(k)][std::size_t(l)] + loops[std::size_t(topGap)] + closing, k, l);
        }
    }
}

template <bool ends>
inline void ThermodynamicAlignment::KeepDimerCell(const RowMotifs& row, int j, const Step& step, Best& best)
{
    const int i = row.i;
    const std::size_t here = std::size_t(j);
    const float cell = step.free;
    free[std::size_t(i)][here] = cell;
    cameFrom[std::size_t(i)][here] = std::int16_t(step.from);
    freeBesideLoop[std::size_t(i)][here] = cell + row.besideLoops[bottomStep[here + 1]];
    if constexpr (ends) {
        const float total = cell + row.closeEnds[closeEndOfBottom[here]];
        if (total < best.free)
            best = {total, i, j};
    }
}

// Each cell holds the least free energy of reaching its pair from an earlier pair, or of starting
// the helix there, and the pair it came from.
void ThermodynamicAlignment::FillDimerRow(Mode mode, int i, std::span<const std::int8_t> pairing, Best& best)
{
    const RowMotifs row = MotifsOfRow(i, mode);
    if (mode != Mode::endOfFirst || i == topLength - 1)
        FillDimerCells<true>(row, mode, pairing, best);
    else
        FillDimerCells<false>(row, mode, pairing, best);
    // No loop leaves the last position; the fold of the row must not take it for one that may.
    freeBesideLoop[std::size_t(i)][std::size_t(bottomLength - 1)] = unreached;
}

template <bool ends>
inline void ThermodynamicAlignment::FillDimerCells(const RowMotifs& row, Mode mode,
                                                   std::span<const std::int8_t> pairing, Best& best)
{
    const int i = row.i;
    // The positions are in order: those by the strands' first two bases come first.
    const auto inner = i >= 2 ? std::find_if(pairing.begin(), pairing.end(), [](int j) { return j >= 2; })
                              : pairing.end();
    for (auto at = pairing.begin(); at != inner; ++at) {
        const int j = *at;
        Step step{mode != Mode::endOfSecond || j == 0 ? row.starts[openEndOfBottom[std::size_t(j)]] : unreached};
        OfferShortJoinsAtEdge(i, j, step);
        OfferBulgesBefore(row, j, step);
        KeepDimerCell<ends>(row, j, step, best);
    }
    for (auto at = inner; at != pairing.end(); ++at) {
        const int j = *at;
        Step step{row.innerStarts[openEndOfBottom[std::size_t(j)]]};
        OfferShortJoins(row, j, step);
        OfferBulgesBefore(row, j, step);
        OfferInternalLoopsBefore(row, j, step);
        KeepDimerCell<ends>(row, j, step, best);
    }
}

void ThermodynamicAlignment::IndexBottomBases()
{
    baseCount.fill(0);
    for (int j = 0; j < bottomLength; ++j) {
        const std::size_t base = std::size_t(bottom[j]);
        basePositions[base][std::size_t(baseCount[base]++)] = std::int8_t(j);
    }
}

std::span<const std::int8_t> ThermodynamicAlignment::PairingPositions(int i) const
{
    const std::size_t partner = std::size_t(3 - top[i]);
    return std::span(basePositions[partner]).first(std::size_t(baseCount[partner]));
}

// A structure that must pair the first oligo's 3' end ends on the last row, at that row's last pair
// at the furthest; as its pairs run on along both strands, a cell of an earlier row at or past that
// position is in none, and is left unreached.
int ThermodynamicAlignment::EarlierRowsEnd(Mode mode) const
{
    if (mode != Mode::endOfFirst)
        return bottomLength;
    const auto lastRow = PairingPositions(topLength - 1);
    return lastRow.empty() ? 0 : lastRow.back();
}

std::array<int, 4> ThermodynamicAlignment::CountsBefore(int end) const
{
    std::array<int, 4> counts{};
    for (std::size_t base = 0; base < 4; ++base) {
        const auto positions = std::span(basePositions[base]).first(std::size_t(baseCount[base]));
        counts[base] = int(std::lower_bound(positions.begin(), positions.end(), end) - positions.begin());
    }
    return counts;
}

std::span<const std::int8_t> ThermodynamicAlignment::DimerPairingPositions(
    int i, const std::array<int, 4>& earlierRowCounts) const
{
    const auto pairing = PairingPositions(i);
    if (i == topLength - 1)
        return pairing;
    return pairing.first(std::size_t(earlierRowCounts[std::size_t(3 - top[i])]));
}

// The least of the cells of row i and all before it, up to each position of the bottom strand:
// the row's running least against the least of the rows before.
void ThermodynamicAlignment::KeepLeastOfRow(int i, const Cells& cells, Cells& least) const
{
    const auto& row = cells[std::size_t(i)];
    const auto& leastBefore = i > 0 ? least[std::size_t(i - 1)] : unreachedRow;
    auto& leastUpTo = least[std::size_t(i)];
    float run = unreached;
    for (int j = 0; j < bottomLength; ++j) {
        run = std::min(run, row[std::size_t(j)]);
        leastUpTo[std::size_t(j)] = std::min(run, leastBefore[std::size_t(j)]);
    }
}

void ThermodynamicAlignment::StartLoopLeasts()
{
    FillUnreached(leastOnDiagonal, unreached);
    FillUnreached(leastInColumn, unreached);
    FillUnreached(leastBesideInColumn, unreached);
}

static_assert(ThermodynamicAlignment::longestOligo % laneCount == 0);

void ThermodynamicAlignment::ClearRow(Row& row)
{
    for (int j = 0; j < rowWidth; j += laneCount)
        StoreLanes(&row[std::size_t(j)], Broadcast(unreached));
}

// One pass over the rows, four positions at once, the cleared ones past the strand included: they
// are unreached, which leaves every least as it was, as does a row that is not there yet.
void ThermodynamicAlignment::FoldAndClear(int loopRow, int columnRow, int i)
{
    const float* beside = loopRow >= 0 ? freeBesideLoop[std::size_t(loopRow)].data() : unreachedRow.data();
    const float* columnCells = columnRow >= 0 ? free[std::size_t(columnRow)].data() : unreachedRow.data();
    float* diagonal = Diagonal(std::max(loopRow, 0));
    float* besideColumn = &At(leastBesideInColumn, 0);
    float* column = &At(leastInColumn, 0);
    float* cells = free[std::size_t(i)].data();
    float* cellsBeside = freeBesideLoop[std::size_t(i)].data();
    const int width = rowWidth;
    for (int j = 0; j < width; j += laneCount) {
        const FloatLanes besideLanes = LoadLanes(beside + j);
        StoreLanes(diagonal + j, Least(LoadLanes(diagonal + j), besideLanes));
        StoreLanes(besideColumn + j, Least(LoadLanes(besideColumn + j), besideLanes));
        StoreLanes(column + j, Least(LoadLanes(column + j), LoadLanes(columnCells + j)));
        StoreLanes(cells + j, Broadcast(unreached));
        StoreLanes(cellsBeside + j, Broadcast(unreached));
    }
}

// Before row i of a dimer: the least of the row before up to each position, where the bulges on the
// bottom strand leave from, and of the columns' freeBesideLoop, where the internal loops leave from;
// four positions at once, as far as the row's last pair reads, two positions before it. Past the
// strand the rows and lines hold unreached, and room for a whole register.
inline void ThermodynamicAlignment::KeepDimerLeastsBefore(int i, std::span<const std::int8_t> pairing)
{
    if (pairing.empty())
        return;
    const auto& rowBefore = i > 0 ? free[std::size_t(i - 1)] : unreachedRow;
    const int lastRead = pairing.back() - 2;
    FloatLanes run = Broadcast(unreached);
    FloatLanes besideRun = run;
    for (int j = 0; j <= lastRead; j += laneCount) {
        StoreLanes(&At(leastInRow, j), RunningLeasts(LoadLanes(&rowBefore[std::size_t(j)]), run));
        StoreLanes(&At(leastBeside, j), RunningLeasts(LoadLanes(&At(leastBesideInColumn, j)), besideRun));
    }
}

void ThermodynamicAlignment::FillDimer(Mode mode)
{
    IndexBottomBases();
    Best best;
    StartLoopLeasts();
    // A row's cells look back at earlier rows alone, so each row is made whole before it is folded
    // in: row i - 2 is the last an internal loop to row i leaves from, row i - 3 the last a bulge on
    // the top strand leaves from.
    const auto earlierRowCounts = CountsBefore(EarlierRowsEnd(mode));
    for (int i = 0; i < topLength; ++i) {
        FoldAndClear(i - 2, i - 3, i);
        const auto pairing = DimerPairingPositions(i, earlierRowCounts);
        KeepDimerLeastsBefore(i, pairing);
        FillDimerRow(mode, i, pairing, best);
    }
    if (best.i < 0)
        return;
    // The figures are summed again along the chosen pairs, so that they are exactly the motifs'.
    Energy total = CloseEnd(best.i, best.j);
    int i = best.i, j = best.j;
    for (;;) {
        result.firstPartner[std::size_t(i)] = std::int8_t(bottomLength - 1 - j);
        result.secondPartner[std::size_t(bottomLength - 1 - j)] = std::int8_t(i);
        const int link = cameFrom[std::size_t(i)][std::size_t(j)];
        if (link == none)
            break;
        const int k = LinkTop(link);
        const int l = LinkBottom(link);
        total += Join(k, l, i, j);
        i = k;
        j = l;
    }
    Finish(total + StructureParameterTable::initiation + OpenEnd(i, j));
}

double ThermodynamicAlignment::DimerBound(std::string_view first, std::string_view second, Mode mode)
{
    return LeastOverCells(first, second, mode, true, [this, mode](int i, int j) {
        return i >= 2 && j >= 2 ? BoundOfInnerCell(mode, i, j) : BoundOfCell(mode, i, j);
    });
}

double ThermodynamicAlignment::DimerCeiling(std::string_view first, std::string_view second, Mode mode)
{
    return LeastOverCells(first, second, mode, false, [this, mode](int i, int j) {
        return i >= 2 && j >= 2 ? ShortJoinsOfInnerCell(mode, i, j) : ShortJoinsOfCell(mode, i, j);
    });
}

template <typename CellOf>
double ThermodynamicAlignment::LeastOverCells(std::string_view first, std::string_view second, Mode mode,
                                              bool readsLeastFree, CellOf cellOf)
{
    hairpin = false;
    LoadStrands(first, second);
    float best = unreached;
    if (!hasIons)
        return best;
    IndexBottomBases();
    for (int i = 0; i < topLength; ++i) {
        // A row's cells look back at earlier rows alone, so each row is made whole before its least.
        auto& cells = free[std::size_t(i)];
        ClearRow(cells);
        const auto pairing = PairingPositions(i);
        for (const int j : pairing)
            cells[std::size_t(j)] = cellOf(i, j);
        if (readsLeastFree)
            KeepLeastOfRow(i, free, leastFree);
        if (mode == Mode::endOfFirst && i != topLength - 1)
            continue;
        for (const int j : pairing) {
            if (cells[std::size_t(j)] < unreached)
                best = std::min(best, cells[std::size_t(j)] + closeEndFree[CloseEndIndex(i, j)]);
        }
    }
    return double(best) / 1000;
}

// ShortJoinsOfCell away from the strands' first two bases, without its checks: a term from a cell
// no structure reaches sums to unreached again, as the float cannot hold the small addend beside it.
float ThermodynamicAlignment::ShortJoinsOfInnerCell(Mode mode, int i, int j) const
{
    const auto& before = free[std::size_t(i - 1)];
    const auto& twoBefore = free[std::size_t(i - 2)];
    float least = mode != Mode::endOfSecond ? initiatedOpenEndFree[OpenEndIndex(i, j)] : unreached;
    least = std::min(least, before[std::size_t(j - 1)] + stackFree[CodeBefore(i, j)]);
    least = std::min(least, twoBefore[std::size_t(j - 2)] + mismatchFree[MismatchCode(i - 2, j - 2)]);
    least = std::min(least, twoBefore[std::size_t(j - 1)] + shortBulgeFree[TopBulgeCodeBefore(i, j)]);
    return std::min(least, before[std::size_t(j - 2)] + shortBulgeFree[BottomBulgeCodeBefore(i, j)]);
}

// The terms of a dimer cell's start and of its joins over at most one unpaired base.
float ThermodynamicAlignment::ShortJoinsOfCell(Mode mode, int i, int j) const
{
    const auto at = [this](int k, int l) {
        return k >= 0 && l >= 0 ? free[std::size_t(k)][std::size_t(l)] : unreached;
    };
    float least = mode != Mode::endOfSecond || j == 0 ? initiatedOpenEndFree[OpenEndIndex(i, j)] : unreached;
    if (at(i - 1, j - 1) < unreached)
        least = std::min(least, at(i - 1, j - 1) + stackFree[CodeBefore(i, j)]);
    if (at(i - 2, j - 2) < unreached)
        least = std::min(least, at(i - 2, j - 2) + mismatchFree[MismatchCode(i - 2, j - 2)]);
    if (at(i - 2, j - 1) < unreached)
        least = std::min(least, at(i - 2, j - 1) + shortBulgeFree[TopBulgeCodeBefore(i, j)]);
    if (at(i - 1, j - 2) < unreached)
        least = std::min(least, at(i - 1, j - 2) + shortBulgeFree[BottomBulgeCodeBefore(i, j)]);
    return least;
}

// ShortJoinsOfInnerCell with every longer loop, each of which starts from a pair in the cells
// before this one and costs at least the cheapest loop.
float ThermodynamicAlignment::BoundOfInnerCell(Mode mode, int i, int j) const
{
    const float here = terminalPairFree[std::size_t(4 * top[i] + bottom[j])];
    const float bound = std::min(ShortJoinsOfInnerCell(mode, i, j),
                                 leastFree[std::size_t(i - 1)][std::size_t(j - 1)] + (cheapestBulge[2] + here));
    return std::min(bound, leastFree[std::size_t(i - 2)][std::size_t(j - 2)] + cheapestTerminalMismatch +
                               cheapestInternalLoop[3] + loopClosingFree[CodeBefore(i, j)]);
}

float ThermodynamicAlignment::BoundOfCell(Mode mode, int i, int j) const
{
    const auto leastBefore = [this](int k, int l) {
        return k >= 0 && l >= 0 ? leastFree[std::size_t(k)][std::size_t(l)] : unreached;
    };
    float bound = ShortJoinsOfCell(mode, i, j);
    const float here = terminalPairFree[std::size_t(4 * top[i] + bottom[j])];
    if (leastBefore(i - 1, j - 1) < unreached)
        bound = std::min(bound, leastBefore(i - 1, j - 1) + (cheapestBulge[2] + here));
    if (i >= 2 && j >= 2 && leastBefore(i - 2, j - 2) < unreached)
        bound = std::min(bound, leastBefore(i - 2, j - 2) + cheapestTerminalMismatch + cheapestInternalLoop[3] +
                                    loopClosingFree[CodeBefore(i, j)]);
    return bound;
}

const ThermodynamicAlignment::Result& ThermodynamicAlignment::Hairpin(std::string_view oligo)
{
    hairpin = true;
    Load(oligo, oligo);
    strandTerm = 0;
    if (hasIons)
        FillHairpin();
    return result;
}

// Pair (i, j) of the view, top i and bottom j, closing a hairpin loop.
ThermodynamicAlignment::Energy ThermodynamicAlignment::HairpinLoopEnergy(int i, int j) const
{
    const int length = topLength - 2 - i - j;
    // The salt term counts the phosphates of the stem's stacks alone.
    Energy energy = Energy{0, -saltPerPair} + table.HairpinLoop(length);
    if (length == 3)
        energy += table.TerminalPair(top[i], bottom[j]);
    else
        energy += MismatchAfter(i, j);
    if (length <= 4)
        energy += table.LoopBonus(&top[std::size_t(i)], length);
    return energy;
}

// The least free energy of a stem from pair (i, j) inward, over the pairs it may enclose next;
// loops by length, as for a dimer.
ThermodynamicAlignment::Step ThermodynamicAlignment::BestInner(int i, int j, float start) const
{
    // A pair (k, l) encloses a hairpin loop of three or more where k + l <= n - 5: the longest
    // bulge or internal loop from here reaches that far. The cells read lie inside the strands,
    // and those no structure reaches hold unreached, whose sums are never offered.
    const int longest = std::min(longestLoop, topLength - 7 - i - j);
    Step step{start};
    const auto offer = [&step](float candidate, int k, int l) { step.Offer(candidate, k, l); };
    offer(free[std::size_t(i + 1)][std::size_t(j + 1)] + stackFree[CodeAfter(i, j)], i + 1, j + 1);
    offer(free[std::size_t(i + 2)][std::size_t(j + 2)] + mismatchFree[MismatchCode(i, j)], i + 2, j + 2);
    offer(free[std::size_t(i + 2)][std::size_t(j + 1)] + shortBulgeFree[TopBulgeCodeBefore(i + 2, j + 1)],
          i + 2, j + 1);
    offer(free[std::size_t(i + 1)][std::size_t(j + 2)] + shortBulgeFree[BottomBulgeCodeBefore(i + 1, j + 2)],
          i + 1, j + 2);
    const float here = terminalPairFree[std::size_t(4 * top[i] + bottom[j])];
    // A bulge on the top strand leads to the column after, one on the bottom to the row after.
    const float leastInsideTopBulge = At(leastInColumn, j + 1);
    const float leastInsideBottomBulge = At(leastInRow, j + 3);
    const auto mayWin = [&](float leastInside, int length) {
        return leastInside + (cheapestBulge[std::size_t(length)] + here) < step.free;
    };
    const auto loop = [&](int length) { return bulgeFree[std::size_t(length)] + here; };
    // Each strand's bulges in a loop of their own, as for a dimer.
    for (int length = 2; length <= longest && mayWin(leastInsideTopBulge, length); ++length) {
        const int k = i + 1 + length;
        offer(free[std::size_t(k)][std::size_t(j + 1)] + loop(length) + terminalPairFree[std::size_t(4 * top[k] + bottom[j + 1])],
              k, j + 1);
    }
    for (int length = 2; length <= longest && mayWin(leastInsideBottomBulge, length); ++length) {
        const int l = j + 1 + length;
        offer(free[std::size_t(i + 1)][std::size_t(l)] + loop(length) + terminalPairFree[std::size_t(4 * top[i + 1] + bottom[l])],
              i + 1, l);
    }
    const float closing = loopClosingFree[CodeAfter(i, j)];
    const float leastInside = At(leastBeside, j + 2) + closing;
    for (int length = 3; length <= longest && leastInside + cheapestInternalLoop[std::size_t(length)] < step.free; ++length) {
        if (*Diagonal(i + j + 2 + length) + closing +
                cheapestInternalLoopOfLength[std::size_t(length)] >=
            step.free)
            continue;
        for (int topGap = 1; topGap < length; ++topGap) {
            const int k = i + 1 + topGap;
            const int l = j + 1 + (length - topGap);
            offer(freeBesideLoop[std::size_t(k)][std::size_t(l)] +
                      internalLoopFree[std::size_t(length)][std::size_t(topGap)] + closing,
                  k, l);
        }
    }
    return step;
}

void ThermodynamicAlignment::FillHairpinCell(int i, int j, float& best, int& bestI, int& bestJ)
{
    const Step step =
        BestInner(i, j, topLength - 2 - i - j <= longestLoop ? float(Free(HairpinLoopEnergy(i, j))) : unreached);
    const float cell = step.free;
    free[std::size_t(i)][std::size_t(j)] = cell;
    cameFrom[std::size_t(i)][std::size_t(j)] = std::int16_t(step.from);
    if (cell >= unreached)
        return;
    if (i > 0 && j > 0)
        freeBesideLoop[std::size_t(i)][std::size_t(j)] = cell + terminalMismatchFree[CodeBefore(i, j)];
    const float total = cell + openEndFree[OpenEndIndex(i, j)];
    if (total < best) {
        best = total;
        bestI = i;
        bestJ = j;
    }
}

// Before row i of a hairpin, as for a dimer, from each position on. A pair (i, j) closes a loop of
// three or more where j <= n - 5 - i, and reads these leasts no further than n - 2 - i: beyond that,
// the row after and the columns inside hold no structure, so that the four positions at once may
// reach past it.
void ThermodynamicAlignment::KeepHairpinLeastsInside(int i)
{
    const auto& rowAfter = i + 1 < topLength ? free[std::size_t(i + 1)] : unreachedRow;
    FloatLanes run = Broadcast(unreached);
    FloatLanes besideRun = run;
    for (int j = (topLength - 2 - i) / laneCount * laneCount; j >= 0; j -= laneCount) {
        StoreLanes(&At(leastInRow, j), RunningLeastsBack(LoadLanes(&rowAfter[std::size_t(j)]), run));
        StoreLanes(&At(leastBeside, j), RunningLeastsBack(LoadLanes(&At(leastBesideInColumn, j)), besideRun));
    }
}

void ThermodynamicAlignment::FillHairpin()
{
    IndexBottomBases();
    const int n = topLength;
    float best = unreached;
    int bestI = -1, bestJ = -1;
    StartLoopLeasts();
    // By base, how many of its positions close a loop of three or more on the row: those up to
    // n - 5 - i, one position more on each row outward. Counted so, the cells need no test that
    // no processor could foresee.
    std::array<int, 4> closingCount{};
    // Outward from the loops: pair (i, j) of the view encloses the pairs (k, l), k > i, l > j. A
    // row's cells look inward at later rows alone, so each row is made whole before it is folded
    // in: row i + 2 is the first an internal loop from row i leads to, row i + 3 the first a bulge
    // on the top strand leads to.
    for (int i = n - 1; i >= 0; --i) {
        FoldAndClear(i + 2 < n ? i + 2 : -1, i + 3 < n ? i + 3 : -1, i);
        KeepHairpinLeastsInside(i);
        if (const int lastClosing = n - 5 - i; lastClosing >= 0)
            ++closingCount[std::size_t(bottom[std::size_t(lastClosing)])];
        const int partner = 3 - top[std::size_t(i)];
        const auto pairing = PairingPositions(i).first(std::size_t(closingCount[std::size_t(partner)]));
        for (auto j = pairing.rbegin(); j != pairing.rend(); ++j)
            FillHairpinCell(i, *j, best, bestI, bestJ);
    }
    if (bestI < 0)
        return;
    Energy total = OpenEnd(bestI, bestJ);
    int i = bestI, j = bestJ;
    for (;;) {
        const int partner = n - 1 - j;
        result.firstPartner[std::size_t(i)] = std::int8_t(partner);
        result.firstPartner[std::size_t(partner)] = std::int8_t(i);
        const int link = cameFrom[std::size_t(i)][std::size_t(j)];
        if (link == none)
            break;
        const int k = LinkTop(link);
        const int l = LinkBottom(link);
        total += Join(i, j, k, l);
        i = k;
        j = l;
    }
    Finish(total + HairpinLoopEnergy(i, j));
}

void ThermodynamicAlignment::Finish(const Energy& total)
{
    result.formed = true;
    result.enthalpy = total.enthalpy;
    result.entropy = total.entropy;
    result.freeEnergy = Free(total) / 1000;
    result.meltingTemperature = MeltingKelvin(total.enthalpy, total.entropy) - celsiusZeroKelvin;
}
