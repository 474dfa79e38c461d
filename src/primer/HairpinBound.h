#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/StructureParameterTable.h"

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
    float BestCell(int i, int j) const;
    void KeepLeastOnward(int i, int last);
    static std::size_t Code(int w, int x, int y, int z) { return std::size_t(64 * w + 16 * x + 4 * y + z); }

    const StructureParameterTable& table;
    float kelvin;
    // Free energies (cal/mol) at the conditions' temperature, with the salt term of each pair.
    std::array<float, 256> stackFree{};
    std::array<float, 256> shortBulgeFree{};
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
