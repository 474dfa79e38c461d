#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/StructureParameterTable.h"

#include <algorithm>
#include <array>
#include <string_view>

// A lower bound of the free energy of an oligo's hairpin at a fraction of the alignment's work:
// the same stems, single mismatches, single-base bulges and hairpin loops, with every longer
// bulge or internal loop taken at the least any such loop costs and the outer end at the least
// any end of its pair costs. A search clears with it the hairpins that cannot pass its limit.
class HairpinBound {
public:
    explicit HairpinBound(const AnalysisConditions& conditions);

    static constexpr float unreached = 1e30f;

    // kcal/mol, a large value where no hairpin forms; oligo of plain bases, at most the alignment's
    // longest.
    double Of(std::string_view oligo);

    // What the bound of a pair reads from the pairs it encloses: the bounds of the pairs one base in
    // (inner), one and two bases in on each side, and the least of all pairs at or inside those.
    struct Inside {
        float inner;
        float twoIn;
        float twoInFirst;   // two bases in on the 5' side, one on the 3' side
        float twoInSecond;  // one base in on the 5' side, two on the 3' side
        float leastInner;
        float leastTwoIn;
    };
    // The bound of the structures pair (p, q) of the bases closes, p < q - 3, bases as BaseCode gives
    // them; it reads no base outside the pair's span, so that windows of a longer strand share it.
    // Inline: the strip asks for it at every pair it makes.
    float PairBound(const int* bases, int p, int q, const Inside& inside) const;
    // The least any outer end of a pair with this base on its 5' side costs.
    float LeastOpenEnd(int base) const { return leastOpenEnd[std::size_t(base)]; }
    bool HasIons() const { return hasIons; }

private:
    static constexpr int size = 60;
    using Cells = std::array<std::array<float, size + 2>, size + 1>;

    void PrepareMotifs(const AnalysisConditions& conditions);
    void PrepareEnds();
    void Load(std::string_view oligo);
    // Pair (p, q) of the bases closing a hairpin loop, or any structure inside it.
    float LoopStart(const int* bases, int p, int q) const;
    // The bonus of a loop of three or four bases, from its closing pair's 5' base.
    float LoopBonusFree(const int* bases, int loop) const;
    float BestCell(int i, int j) const;
    void KeepLeastOnward(int i, int last);
    static std::size_t Code(int w, int x, int y, int z) { return std::size_t(64 * w + 16 * x + 4 * y + z); }

    const StructureParameterTable& table;
    float kelvin;
    // Free energies (cal/mol) at the conditions' temperature, with the salt term of each pair.
    std::array<float, 256> stackFree{};
    std::array<float, 256> shortBulgeFree{};
    // unreached where the middle bases pair, so that the bound takes it without asking.
    std::array<float, 4096> mismatchFree{};
    std::array<float, 256> terminalMismatchFree{};
    std::array<float, 16> terminalPairFree{};
    std::array<float, 31> hairpinLoopFree{};
    std::array<float, 4> leastOpenEnd{};
    // The least a bulge of two bases or more, or an internal loop with its inner mismatch, costs.
    float leastBulge = 0;
    float leastInternalLoop = 0;
    bool hasIons = false;
    // The oligo 5' to 3' over itself 3' to 5', as the alignment views a hairpin.
    std::array<int, size> top{};
    std::array<int, size> bottom{};
    int length = 0;
    // By pair (i, j): the bound of the structures it closes, and the least of those at or inside it.
    Cells cells{};
    Cells leastInside{};
};

// The loop's own terms are exact, as the alignment counts them.
inline float HairpinBound::LoopStart(const int* bases, int p, int q) const
{
    const int loop = q - p - 1;
    if (loop > StructureParameterTable::longestLoop)
        return unreached;
    float start = hairpinLoopFree[std::size_t(loop)];
    if (loop == 3)
        start += terminalPairFree[std::size_t(4 * bases[p] + bases[q])];
    else
        start += terminalMismatchFree[Code(bases[p], bases[p + 1], bases[q], bases[q - 1])];
    if (loop <= 4)
        start += LoopBonusFree(bases + p, loop);
    return start;
}

// A pair no structure reaches holds unreached, which every sum keeps.
inline float HairpinBound::PairBound(const int* bases, int p, int q, const Inside& inside) const
{
    const auto b = [bases](int k) { return bases[k]; };
    float best = LoopStart(bases, p, q);
    best = std::min(best, inside.inner + stackFree[Code(b(p), b(p + 1), b(q), b(q - 1))]);
    best = std::min(best, inside.twoIn + mismatchFree[16 * Code(b(p), b(p + 1), b(p + 2), b(q)) +
                                                      std::size_t(4 * b(q - 1) + b(q - 2))]);
    best = std::min(best, inside.twoInFirst + shortBulgeFree[Code(b(p), b(p + 2), b(q), b(q - 1))]);
    best = std::min(best, inside.twoInSecond + shortBulgeFree[Code(b(p), b(p + 1), b(q), b(q - 2))]);
    // Longer loops: a bulge from any pair inside, an internal loop from any pair beyond a base
    // on each side, with this pair's own terms exact.
    const float here = terminalPairFree[std::size_t(4 * b(p) + b(q))];
    best = std::min(best, inside.leastInner + (leastBulge + here));
    return std::min(best, inside.leastTwoIn + leastInternalLoop +
                              terminalMismatchFree[Code(b(p), b(p + 1), b(q), b(q - 1))]);
}
