#pragma once

#include "common/VectorKernel.h"
#include "primer/AnalysisConditions.h"
#include "primer/StructureParameterTable.h"
#include "primer/ThermodynamicAlignment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

// A lower bound of the free energy of the alignment's dimer at a small part of the work of the
// alignment's own bound. A pair reached from the pair next to it, or over a single mismatch or
// a single unpaired base, costs what the alignment counts, the mismatched base taken at its
// least; a longer loop costs its pair's own terms, the second oligo's base beside it taken at its
// least, an internal loop the mismatch after the pair it leaves too, by the first oligo's bases,
// and the rest of the loop at a line under its cost by length (LoopCostLine), from any pair
// before as many bases away as the loop would have. A dimer's start costs the least its end
// costs with the first oligo's base before it, the second's taken at its least; its close end
// at the first oligo's 3' end what it costs with each second oligo's base after it, elsewhere the
// least any end of its pair costs with the bases beside it that there are. Each pair's terms
// then hang on the first oligo's bases alone: the floors of one oligo against several others of
// one length are made side by side, a few sums of the rows before for each pair, as many at once
// as the kernel's width holds: every floor is the same in any kernel.
class DimerFloor {
public:
    using Mode = ThermodynamicAlignment::Mode;

    // The kernel asked for where the processor runs it, else the widest it runs.
    explicit DimerFloor(const AnalysisConditions& conditions, VectorKernel::Width kernel = VectorKernel::Widest());

    // The floor of first with each of seconds, in kcal/mol, into floors: at least 10 where no dimer
    // forms, and a large value without ions. All 5' to 3', each passing ThermodynamicAlignment::Check;
    // seconds of one length.
    void Of(std::string_view first, std::span<const std::string_view> seconds, Mode mode, std::span<double> floors);
    // The same floors with the base under a single mismatch, the base before a helix's start and the
    // base an internal loop closes on priced by each second oligo's own, as the alignment prices
    // them: about twice the work, for the few the first floors cannot clear. Still floors: each such
    // term is the alignment's for that base, rounded down, where the first floors take the least
    // over the bases; never below those, so the quanta chosen for them hold these sums too.
    void TighterOf(std::string_view first, std::span<const std::string_view> seconds, Mode mode,
                   std::span<double> floors);

private:
    using Energy = StructureParameterTable::Energy;
    static constexpr int size = ThermodynamicAlignment::longestOligo;
    // Unreached places before the second oligo's first base, so that a row reads two back unchecked.
    static constexpr int margin = 2;
    static constexpr float unreached = 1e30f;
    // The second oligos made side by side, one a lane of a register, in whole quanta of cal/mol:
    // twice the lanes of floats. Every term is rounded down and cut to cap (a lower bound still),
    // so that no sum leaves the lane above, and the quantum is the least power of two that keeps
    // the least sum of the first oligo above lowestQuanta. Lanes of 16 and 32 are used only in
    // kernels compiled for them, which alone pass them by value.
    using Lanes8 = std::int16_t __attribute__((vector_size(8 * sizeof(std::int16_t))));
    using Lanes16 = std::int16_t __attribute__((vector_size(16 * sizeof(std::int16_t))));
    using Lanes32 = std::int16_t __attribute__((vector_size(32 * sizeof(std::int16_t))));
    static constexpr std::size_t widestLanes = 32;
    template <class Lanes> static constexpr std::size_t laneCount = sizeof(Lanes) / sizeof(std::int16_t);
    template <class Lanes> using Row = std::array<Lanes, size + margin>;
    // The rows a group of second oligos of one length is made in. By the first oligo's base: 0
    // where a second oligo's base pairs with it, unreached elsewhere. The row being made and the
    // two before it, in turn; the least of all rows made up to each place, up to each of the three.
    // By base, for the tighter floors, past the margin, which they never read: 0 where a second
    // oligo has that base, cap elsewhere; a lane without one has an A, so that a term chosen by
    // base never exceeds cap.
    template <class Lanes> struct Rows {
        int bottomLength;
        std::array<Row<Lanes>, 4> unpaired;
        std::array<Row<Lanes>, 4> bases;
        std::array<Row<Lanes>, 3> made;
        std::array<Row<Lanes>, 3> leasts;
    };
    // A row's joins in every lane of the widest kernel, made once a first oligo: each kernel loads
    // them as whole vectors of its width. Made a row at a time in the kernel, they cost it stores
    // and loads through the stack for every place.
    using JoinLanes = std::array<std::int16_t, widestLanes>;
    struct alignas(sizeof(Lanes32)) RowJoinLanes {
        JoinLanes stack, mismatch, firstBulge, secondBulge, longBulge, internalLoop;
    };
    static constexpr std::int16_t cap = 10000;
    static constexpr double lowestQuanta = -30000;
    // least takes other where it is less, lane by lane. Lanes wider than the baseline pass by value
    // only between functions compiled for them: helpers take them by reference. Lanes{} + value
    // puts value in every lane.
    template <class Lanes> [[gnu::always_inline]] static inline void Lower(Lanes& least, const Lanes& other)
    {
        least = other < least ? other : least;
    }
    template <class Lanes> [[gnu::always_inline]] static inline void Raise(Lanes& most, const Lanes& other)
    {
        most = other > most ? other : most;
    }
    // The first lanes of a row's join, as many as Lanes holds.
    template <class Lanes> [[gnu::always_inline]] static inline void LoadJoin(Lanes& lanes, const JoinLanes& join)
    {
        static_assert(sizeof(Lanes) <= sizeof(JoinLanes));
        std::memcpy(&lanes, join.data(), sizeof(Lanes));
    }

    // The joins of a pair by the first oligo's bases before it, as the alignment's are to a pair.
    struct Joins {
        float stack = 0;
        float mismatch = 0;
        float firstBulge = 0;   // a base of the first oligo left out
        float secondBulge = 0;  // a base of the second oligo left out
        float longBulge = 0;
        float internalLoop = 0;
        // By the second oligo's base under the mismatch, before the start; how far the closing mismatch
        // of an internal loop lies above its least by that base before the loop's close.
        std::array<float, 4> mismatchBy{};
        std::array<float, 4> startBy{};
        std::array<float, 4> loopClosingAbove{};
    };
    // A row's joins, its starts and its close ends, in quanta, at the mode of the floors; once the
    // first oligo is loaded, the internal loop with the highest mismatch after its rows' pairs.
    using ByBase = std::array<std::int16_t, 4>;
    struct RowTerms {
        std::int16_t stack, mismatch, firstBulge, secondBulge, longBulge, internalLoop;
        std::int16_t start, startAtSecondEnd, close, closeAtSecondEnd;
        ByBase mismatchBy, startBy, loopClosingAbove;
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
    void LoadBesides();
    void SpreadJoins();
    // The least quantum whose sums stay in a lane: a pair's figure is a start and a join for each
    // row after it, so no place is below the least start, the negative joins and the least close,
    // nor a least below them by more than the spread of the mismatches after pairs.
    double ChosenQuantum(const std::array<std::size_t, size>& keys) const;
    std::int16_t InQuanta(float free) const;
    float StartOf(int i, int side, Mode mode) const;
    float StartBy(int i, int under, Mode mode) const;
    void Floors(std::string_view first, std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                std::span<double> floors);
    static std::int16_t PartnerCode(char letter);
    // A group's floors in quanta, lane by lane into best, by a kernel of one width; the narrowest
    // of those up to the width chosen that holds the rest of the seconds.
    using GroupKernel = void (DimerFloor::*)(std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                                             std::span<std::int16_t, widestLanes> best) const;
    struct Kernel {
        std::size_t lanes;
        GroupKernel floorsOf;
    };
    Kernel KernelFor(std::size_t rest) const;
    void FloorsOf8(std::span<const std::string_view> seconds, Mode mode, bool bySecond,
                   std::span<std::int16_t, widestLanes> best) const;
#if defined(__x86_64__)
    __attribute__((target("avx2"))) void FloorsOf16(std::span<const std::string_view> seconds, Mode mode,
                                                    bool bySecond, std::span<std::int16_t, widestLanes> best) const;
    __attribute__((target("avx512bw"))) void FloorsOf32(std::span<const std::string_view> seconds, Mode mode,
                                                        bool bySecond,
                                                        std::span<std::int16_t, widestLanes> best) const;
#endif
    // Inlined into the kernel of their width, so that they are compiled for it.
    template <class Lanes, bool bySecond>
    [[gnu::always_inline]] inline void FloorsOfGroup(std::span<const std::string_view> seconds, Mode mode,
                                                     std::span<std::int16_t, widestLanes> best) const;
    template <class Lanes, bool bySecond>
    [[gnu::always_inline]] inline void LoadSeconds(std::span<const std::string_view> seconds, Rows<Lanes>& rows) const;
    // The term of each lane's base at place at, into term.
    template <class Lanes>
    [[gnu::always_inline]] static inline void OfBase(Lanes& term, const ByBase& terms, const Rows<Lanes>& rows,
                                                     std::size_t at);
    // Row i's pairs from the rows before and the least of them, places margin on, into made[i % 3];
    // with the least of all rows up to i, each raised by the slope for every base away, into
    // leasts[i % 3].
    template <class Lanes, bool bySecond> [[gnu::always_inline]] inline void FillRow(int i, Rows<Lanes>& rows) const;
    // A row's internal loop term by the second oligo's base before the loop's close: its two parts
    // rounded down apart lie under the whole rounded down.
    static ByBase InternalLoopsBy(const RowTerms& terms);
    template <class Lanes> [[gnu::always_inline]] static inline void FillUnreached(Rows<Lanes>& rows);
    // The least of the row's pairs with the close end after each, lane by lane, into best.
    template <class Lanes>
    [[gnu::always_inline]] inline void KeepLeastClosed(int i, const Rows<Lanes>& rows, Lanes& best) const;
    // At the first oligo's 3' end, the close end by each lane's base after the pair.
    template <class Lanes>
    [[gnu::always_inline]] inline void KeepLeastClosedAtFirstEnd(const Rows<Lanes>& rows, Lanes& best) const;

    const StructureParameterTable& table;
    double kelvin;
    Energy salt;
    bool hasIons;
    // By the bases, two bits each: a step (w, x) of the first oligo, or three bases (w, x, v)
    // with the mismatch under x.
    std::array<float, 16> stackFree{};
    std::array<float, 16> shortBulgeFree{};
    std::array<float, 64> mismatchFree{};
    // The same by the second oligo's base under x last: unreached where it pairs.
    std::array<float, 256> mismatchByFree{};
    // The pair's own terms in a longer loop, by the step of the first oligo into it for an internal
    // loop; the least the rest of a bulge of two bases or more and of an internal loop costs.
    std::array<float, 4> terminalPairFree{};
    std::array<float, 16> loopClosingFree{};
    // The same by the second oligo's base before the closing pair last.
    std::array<float, 64> loopClosingByFree{};
    float longBulgeRest = 0;
    float internalLoopRest = 0;
    // The terminal mismatch an internal loop opens with after a pair, by the first oligo's base
    // of the pair and the one after it, the second oligo's base after taken at its least; that in
    // quanta; the least of them and how far the highest lies above it.
    std::array<float, 16> besideFree{};
    std::array<std::int16_t, 16> besideQuanta{};
    float leastBeside = 0;
    float besideSpread = 0;
    // By row, the mismatch after its pairs less the highest of the first oligo's rows: added to
    // the pairs in the leasts, which so lie under the pairs for a bulge, and hold the mismatch
    // but the highest, which each row's internal loop term holds.
    std::array<std::int16_t, size> besideOffsets{};
    // What a longer loop costs more for each base it has, and that in quanta.
    float loopSlope = 0;
    std::int16_t slopeQuanta = 0;
    // By the first oligo's base of the pair and the ends of the oligos beside it (EndSide): the
    // close end of a dimer; of the start only whether the second oligo ends is asked.
    enum EndSide { besideBoth = 0, firstEnds = 1, secondEnds = 2, bothEnd = 3 };
    static float Least(EndSide side, double first, double second, double mismatch);
    std::array<std::array<float, 4>, 4> closeFree{};
    // The close end at the first oligo's 3' end by its base and the second oligo's base after the
    // pair, and that in quanta.
    std::array<std::array<float, 4>, 4> lastCloseFree{};
    std::array<std::array<std::int16_t, 4>, 4> lastCloseQuanta{};
    // By the first oligo's base before the pair (-1: none) and whether the second oligo has one
    // before it: the start of a dimer, that base of the second oligo taken at its least.
    std::array<std::array<std::array<float, 4>, 2>, 5> startFree{};
    // The same by the pair's base and that base of the second oligo.
    std::array<std::array<std::array<float, 4>, 4>, 5> startByFree{};
    std::array<int, size> top{};
    int topLength = 0;
    // The first oligo and mode the rows were last made for: the tighter floors of a first oligo follow
    // its first floors.
    std::string loadedFirst;
    Mode loadedMode = Mode::any;
    bool loaded = false;
    double quantum = 0;
    // The quantum as a power of two.
    int quantumPower = 0;
    std::array<RowTerms, size> rowTerms{};
    // By row, its joins in every lane of the widest kernel.
    std::array<RowJoinLanes, size> rowJoinLanes{};
    std::array<KeptRow, modes * rowKinds> keptRows{};
    VectorKernel::Width width;
};
