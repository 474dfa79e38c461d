#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/StructureParameterTable.h"
#include "primer/ThermodynamicAlignment.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

// A lower bound of the free energy of the alignment's dimer, tighter than DimerFloor and dearer,
// for the few oligos that floor cannot clear. Stacks, single mismatches, single-base bulges and
// ends cost what the alignment counts, by the bases of both oligos. An internal loop costs its
// two terminal mismatches and the least loop of its length, from the least pair of the rows two
// or more before on the antidiagonal that length leaves from; a longer bulge the least any such
// bulge costs, from the least pair of the column or row it may leave from.
class DimerLoopFloor {
public:
    using Mode = ThermodynamicAlignment::Mode;

    explicit DimerLoopFloor(const AnalysisConditions& conditions);

    // In kcal/mol, a large value where no dimer forms; first, second 5' to 3', each passing
    // ThermodynamicAlignment::Check.
    double Of(std::string_view first, std::string_view second, Mode mode);

private:
    using Energy = StructureParameterTable::Energy;
    static constexpr int size = ThermodynamicAlignment::longestOligo;
    static constexpr int longestLoop = StructureParameterTable::longestLoop;
    static constexpr float unreached = 1e30f;
    // Unreached places before each strand's first base, so that a pair reads three back unchecked.
    static constexpr int margin = 3;
    // The internal loops' lengths, three bases up to the longest, longest first: whole registers.
    static constexpr int loopSlots = longestLoop - 2;
    static constexpr int lanes = 4;
    static_assert(loopSlots % lanes == 0);
    using Lanes = float __attribute__((vector_size(lanes * sizeof(float))));
    using Row = std::array<float, size + margin>;
    using Grid = std::array<Row, size + margin>;
    static Lanes LanesAt(const float* place)
    {
        Lanes lanesThere;
        std::memcpy(&lanesThere, place, sizeof lanesThere);
        return lanesThere;
    }
    // std::min lane by lane.
    static Lanes Least(Lanes first, Lanes second) { return second < first ? second : first; }

    double Free(const Energy& energy) const { return energy.enthalpy - kelvin * energy.entropy; }
    static std::size_t Code(int w, int x, int y, int z) { return std::size_t(64 * w + 16 * x + 4 * y + z); }
    // By the pair's base and the bases beside it, each absent as -1; linear, so that each
    // strand's part adds up.
    static int EndIndex(int topNeighbour, int x, int underNeighbour)
    {
        return ((topNeighbour + 1) * 5 + underNeighbour + 1) * 4 + x;
    }
    void PrepareMotifs();
    void PrepareLoops();
    void PrepareEnds();
    void Load(std::string_view first, std::string_view second);
    void LoadTop(std::string_view first);
    void LoadBottom(std::string_view second);
    // Inlined, so that the row's loop keeps the figures of the call in registers.
    [[gnu::always_inline]] inline void FillRow(int i, Mode mode);
    template <bool startsAnywhere> void FillPairs(int i, Row& row);
    // A dimer starts at any pair, or only at the second oligo's 3' end. Inlined into the row's
    // loop, which so reads the row's parts once.
    template <bool startsAnywhere> [[gnu::always_inline]] inline float Cell(int i, int j) const;
    float InternalLoops(int i, int j) const;
    // Row k's pairs with the terminal mismatch after them, into the least of their antidiagonals.
    void FoldIntoDiagonals(int k);
    void KeepLeastsOfRow(int i);
    void FoldIntoColumns(int k);
    float* DiagonalsFrom(int d) { return &diagonals[std::size_t(d + longestLoop + margin)]; }
    const float* DiagonalsFrom(int d) const { return &diagonals[std::size_t(d + longestLoop + margin)]; }

    const StructureParameterTable& table;
    double kelvin;
    Energy salt;
    bool hasIons;
    // By the bases, as ThermodynamicAlignment's motifs: a step (top w, x over bottom y, z), or a
    // single mismatch (six bases, two bits each, the top's first).
    std::array<float, 256> stackFree{};
    std::array<float, 256> shortBulgeFree{};
    std::array<float, 4096> mismatchFree{};
    // Inside an internal loop: the terminal mismatch before its closing pair, with the salt term,
    // and after the pair it opens from.
    std::array<float, 256> closingFree{};
    std::array<float, 256> besideFree{};
    // The least internal loop of each length, the longest first.
    alignas(sizeof(Lanes)) std::array<float, loopSlots> internalLoopFreeDown{};
    float longBulgeRest = 0;
    // The least an internal loop and the terminal mismatch that opens it can cost.
    float leastLoopRest = 0;
    std::array<float, 4> terminalPairFree{};
    // By EndIndex: a helix's start with its initiation, and its close end.
    std::array<float, 100> startFree{};
    std::array<float, 100> closeFree{};
    // Each strand's bases, -1 past the end, and the parts of the motifs' codes and of EndIndex
    // they give, as ThermodynamicAlignment's.
    std::array<char, size> topLetters{};
    std::array<int, size + 1> top{};
    std::array<int, size + 1> bottom{};
    int topLength = 0;
    int bottomLength = 0;
    std::array<int, size + 1> topStep{}, topSkip{}, topMismatch{}, openEndOfTop{}, closeEndOfTop{};
    std::array<int, size + 1> bottomStep{}, bottomSkip{}, bottomMismatch{}, openEndOfBottom{}, closeEndOfBottom{};
    // The second oligo's places by base.
    std::array<std::array<std::int8_t, size>, 4> basePositions{};
    std::array<int, 4> baseCount{};
    // By pair, margin on in both directions: the least structure ending there, and the least of
    // those up to it on both strands.
    Grid cells{};
    Grid leasts{};
    // By pair: the least of its row up to it; by place: the least of its column up to three rows
    // before the row being made.
    Grid runs{};
    std::array<float, size + margin> columnLeasts{};
    // By antidiagonal (i + j), after a margin of the longest loop: the least of the pairs of the
    // rows two or more before with the terminal mismatch after them.
    std::array<float, longestLoop + 2 * size + loopSlots> diagonals{};
};
