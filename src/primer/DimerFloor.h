#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/StructureParameterTable.h"
#include "primer/ThermodynamicAlignment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A lower bound of the free energy of the alignment's dimer at a small part of the work of the
// alignment's own bound. A pair reached from the pair next to it, or over a single mismatch or
// a single unpaired base, costs what the alignment counts, the mismatched base taken at its
// least; a longer loop costs its pair's own terms, the second oligo's base beside it taken at its
// least, and the rest of the loop at a line under its cost by length (LoopCostLine), from any
// pair before as many bases away as the loop would have; each end the least any
// end of its pair costs with the bases beside it that there are. Each pair's terms then hang on
// the first oligo's bases alone: the floors of one oligo against several others of one length
// are made side by side, a few sums of the rows before for each pair.
class DimerFloor {
public:
    using Mode = ThermodynamicAlignment::Mode;

    explicit DimerFloor(const AnalysisConditions& conditions);

    // The floor of first with each of seconds, in kcal/mol, into floors: at least 10 where no dimer
    // forms, and a large value without ions. All 5' to 3', each passing ThermodynamicAlignment::Check;
    // seconds of one length.
    void Of(std::string_view first, std::span<const std::string> seconds, Mode mode, std::span<double> floors);

private:
    using Energy = StructureParameterTable::Energy;
    static constexpr int size = ThermodynamicAlignment::longestOligo;
    // Unreached places before the second oligo's first base, so that a row reads two back unchecked.
    static constexpr int margin = 2;
    static constexpr float unreached = 1e30f;
    // The second oligos made side by side, one a lane of a register, in whole quanta of cal/mol:
    // twice the lanes of floats. Every term is rounded down and cut to cap (a lower bound still),
    // so that no sum leaves the lane above, and the quantum is the least power of two that keeps
    // the least sum of the first oligo above lowestQuanta.
    static constexpr int lanes = 8;
    using Lanes = std::int16_t __attribute__((vector_size(lanes * sizeof(std::int16_t))));
    using Row = std::array<Lanes, size + margin>;
    static constexpr std::int16_t cap = 10000;
    static constexpr double lowestQuanta = -30000;
    static Lanes Splat(std::int16_t value) { return Lanes{} + value; }
    // std::min lane by lane.
    static Lanes Least(Lanes first, Lanes second) { return second < first ? second : first; }

    // The joins of a pair by the first oligo's bases before it, as the alignment's are to a pair.
    struct Joins {
        float stack = 0;
        float mismatch = 0;
        float firstBulge = 0;   // a base of the first oligo left out
        float secondBulge = 0;  // a base of the second oligo left out
        float longBulge = 0;
        float internalLoop = 0;
    };
    // A row's joins, its starts and its close ends, in quanta, at the mode of the floors.
    struct RowTerms {
        std::int16_t stack, mismatch, firstBulge, secondBulge, longBulge, internalLoop;
        std::int16_t start, startAtSecondEnd, close, closeAtSecondEnd;
    };

    // A row's figures by what they hang on (RowKey), kept across first oligos once made: its joins
    // and leasts, and its terms at each of the usual quanta, 1 to 8.
    static constexpr std::size_t quantaKept = 4;
    struct KeptRow {
        Joins joins;
        double leastJoin = 0;
        double leastStart = 0;
        double leastClose = 0;
        std::array<RowTerms, quantaKept> terms{};
        bool made = false;
        std::array<bool, quantaKept> scaled{};
    };
    // The first, the second or a later row, whether it is the last, and its base and the two
    // before; each mode has its own.
    static constexpr std::size_t rowKinds = 3 * 2 * 64;
    static constexpr std::size_t modes = 3;

    double Free(const Energy& energy) const { return energy.enthalpy - kelvin * energy.entropy; }
    void PrepareJoins();
    void PrepareLongLoops();
    void PrepareEnds();
    Joins JoinsOfRow(int i) const;
    std::size_t RowKey(int i, Mode mode) const;
    void MakeRow(int i, Mode mode, KeptRow& kept) const;
    RowTerms ScaledRow(int i, Mode mode, const Joins& joins) const;
    RowTerms TermsOfRow(int i, Mode mode, KeptRow& kept);
    void LoadFirst(std::string_view first, Mode mode);
    // The least quantum whose sums stay in a lane: a pair's figure is a start and a join for each
    // row after it, so no place is below the least start, the negative joins and the least close.
    double ChosenQuantum(const std::array<std::size_t, size>& keys) const;
    std::int16_t InQuanta(float free) const;
    float StartOf(int i, int side, Mode mode) const;
    void LoadSeconds(std::span<const std::string> seconds);
    static std::int16_t PartnerCode(char letter);
    // Up to lanes floors, in the lanes of the seconds loaded.
    Lanes FloorsOfLanes(Mode mode);
    // Row i's pairs from the rows before and the least of them, places margin on, into rows[i % 3];
    // with the least of all rows up to i, each raised by the slope for every base away, into
    // leasts[i % 3].
    void FillRow(int i);
    void FillUnreached(Row& row) const;
    // The least of the row's pairs with the close end after each, lane by lane, into best.
    void KeepLeastClosed(int i, const Row& row, Lanes& best) const;

    const StructureParameterTable& table;
    double kelvin;
    Energy salt;
    bool hasIons;
    // By the bases, two bits each: a step (w, x) of the first oligo, or three bases (w, x, v)
    // with the mismatch under x.
    std::array<float, 16> stackFree{};
    std::array<float, 16> shortBulgeFree{};
    std::array<float, 64> mismatchFree{};
    // The pair's own terms in a longer loop, by the step of the first oligo into it for an internal
    // loop; the least the rest of a bulge of two bases or more and of an internal loop costs.
    std::array<float, 4> terminalPairFree{};
    std::array<float, 16> loopClosingFree{};
    float longBulgeRest = 0;
    float internalLoopRest = 0;
    // What a longer loop costs more for each base it has, and that in quanta.
    float loopSlope = 0;
    std::int16_t slopeQuanta = 0;
    // By the first oligo's base of the pair and the ends of the oligos beside it (EndSide): the
    // start of a dimer with its open end, and the close end.
    enum EndSide { besideBoth = 0, firstEnds = 1, secondEnds = 2, bothEnd = 3 };
    static float Least(EndSide side, double first, double second, double mismatch);
    std::array<std::array<float, 4>, 4> startFree{};
    std::array<std::array<float, 4>, 4> closeFree{};
    std::array<int, size> top{};
    int topLength = 0;
    double quantum = 0;
    // The quantum as a power of two.
    int quantumPower = 0;
    std::array<RowTerms, size> rowTerms{};
    std::array<KeptRow, modes * rowKinds> keptRows{};
    int bottomLength = 0;
    // By the first oligo's base: 0 where a second oligo's base pairs with it, unreached elsewhere.
    std::array<Row, 4> unpaired{};
    // The row being made and the two before it, in turn; the least of all rows made up to each
    // place, up to each of the three.
    std::array<Row, 3> rows{};
    std::array<Row, 3> leasts{};
};
