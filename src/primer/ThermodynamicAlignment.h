#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/StructureParameterTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The most stable secondary structure of two oligos (a dimer) or of one oligo
// folded on itself (a hairpin) by dynamic programming over the nearest-
// neighbour values of DNA motifs: stacks, internal and terminal mismatches,
// dangling ends, bulges, internal and hairpin loops, with the initiation,
// salt and strand terms of the unified model. The structure kept is the one of
// least free energy at the conditions' temperature. The working tables are
// members: an alignment allocates nothing.
class ThermodynamicAlignment {
public:
    // Longer oligos are refused, never cut.
    static constexpr int longestOligo = 60;

    // any: the most stable dimer; endOfFirst, endOfSecond: the most stable one that pairs the
    // 3' end of the first or of the second oligo.
    enum class Mode { any, endOfFirst, endOfSecond };

    struct Result {
        bool formed = false;            // false: no two bases pair, or no ions
        double enthalpy = 0;            // cal/mol
        double entropy = 0;             // cal/(K mol), with the salt term
        double freeEnergy = 0;          // kcal/mol at the conditions' temperature
        double meltingTemperature = 0;  // °C
        // The position each base pairs with in the other oligo (a dimer) or in the same one
        // (a hairpin), counted from the 5' end; -1 unpaired.
        std::array<std::int8_t, longestOligo> firstPartner{};
        std::array<std::int8_t, longestOligo> secondPartner{};
        int firstLength = 0;
        int secondLength = 0;
    };

    // What an oligo cannot be aligned for.
    enum class Refusal { none, tooLong, notPlainBases };
    static Refusal Check(std::string_view oligo);

    explicit ThermodynamicAlignment(const AnalysisConditions& conditions);

    // first, second 5' to 3', each passing Check.
    const Result& Dimer(std::string_view first, std::string_view second, Mode mode);
    const Result& Hairpin(std::string_view oligo);
    // A lower bound of Dimer(first, second, mode).freeEnergy in kcal/mol, a large value where
    // no dimer forms, at a fraction of the work: the same recurrence with every loop longer than
    // a single base or mismatch taken at the least any such loop costs. Leaves the last result.
    double DimerBound(std::string_view first, std::string_view second, Mode mode);
    // An upper bound of Dimer(first, second, mode).freeEnergy in kcal/mol, a large value where no
    // dimer forms: the most stable structure of stacks, single mismatches and single-base bulges
    // alone, each priced as the alignment prices it. Leaves the last result.
    double DimerCeiling(std::string_view first, std::string_view second, Mode mode);

private:
    // Reads the motifs' free energies worked out for the conditions, to price self dimers' cells by them.
    friend class SelfDimerBound;

    using Energy = StructureParameterTable::Energy;
    static constexpr int size = longestOligo;
    static constexpr int longestLoop = StructureParameterTable::longestLoop;
    static constexpr float unreached = 1e30f;

    double Free(const Energy& energy) const { return energy.enthalpy - kelvin * energy.entropy; }
    double MeltingKelvin(double enthalpy, double entropy) const;
    void Load(std::string_view first, std::string_view second);
    void LoadStrands(std::string_view first, std::string_view second);
    // The least over the cells that may end a structure of what cellOf gives each pair, row by row;
    // leastFree is kept for a cellOf that reads it.
    template <typename CellOf>
    double LeastOverCells(std::string_view first, std::string_view second, Mode mode, bool readsLeastFree,
                          CellOf cellOf);
    float BoundOfCell(Mode mode, int i, int j) const;
    float BoundOfInnerCell(Mode mode, int i, int j) const;
    // A cell from its start and the stacks, single mismatches and single-base bulges before it alone.
    float ShortJoinsOfCell(Mode mode, int i, int j) const;
    inline float ShortJoinsOfInnerCell(Mode mode, int i, int j) const;
    // Between pair (i, j) and pair (k, l) further along, k > i, l > j.
    Energy Join(int i, int j, int k, int l) const;
    Energy StackJoin(int i, int j, int k, int l) const;
    Energy MismatchJoin(int i, int j) const;
    Energy BulgeJoin(int i, int j, int k, int l) const;
    // The same motifs by their bases: top w, x (and v) over bottom y, z (and u).
    Energy StackEnergy(int w, int x, int y, int z) const;
    Energy MismatchEnergy(int w, int x, int v, int y, int z, int u) const;
    Energy ShortBulgeEnergy(int w, int x, int y, int z) const;
    static std::size_t Code(int w, int x, int y, int z) { return std::size_t(64 * w + 16 * x + 4 * y + z); }
    // The motifs' codes at pair (i, j) of the view: the pair before it and it, and it and the one after.
    std::size_t CodeBefore(int i, int j) const { return std::size_t(topStep[i] + bottomStep[j]); }
    std::size_t CodeAfter(int i, int j) const { return CodeBefore(i + 1, j + 1); }
    // A single base unpaired on the top strand, or on the bottom, before pair (i, j).
    std::size_t TopBulgeCodeBefore(int i, int j) const { return std::size_t(topSkip[i] + bottomStep[j]); }
    std::size_t BottomBulgeCodeBefore(int i, int j) const { return std::size_t(topStep[i] + bottomSkip[j]); }
    // A single mismatch from pair (i, j) to pair (i + 2, j + 2).
    std::size_t MismatchCode(int i, int j) const { return std::size_t(topMismatch[i + 2] + bottomMismatch[j + 2]); }
    // The terminal mismatches inside an internal loop, beside pair (i, j): after it, before it.
    Energy MismatchAfter(int i, int j) const
    {
        return table.TerminalMismatch(top[i], top[i + 1], bottom[j], bottom[j + 1]);
    }
    Energy MismatchBefore(int i, int j) const
    {
        return table.TerminalMismatch(top[i - 1], top[i], bottom[j - 1], bottom[j]);
    }
    // The most stable way a helix ends at pair (i, j): bare, with one or two dangling bases or a
    // terminal mismatch; before the pair or after it.
    const Energy& OpenEnd(int i, int j) const { return openEnds[OpenEndIndex(i, j)]; }
    const Energy& CloseEnd(int i, int j) const { return closeEnds[CloseEndIndex(i, j)]; }
    std::size_t OpenEndIndex(int i, int j) const
    {
        return std::size_t(openEndOfTop[std::size_t(i)] + openEndOfBottom[std::size_t(j)]);
    }
    std::size_t CloseEndIndex(int i, int j) const
    {
        return std::size_t(closeEndOfTop[std::size_t(i)] + closeEndOfBottom[std::size_t(j)]);
    }
    // Each strand's bases and the parts of the motifs' codes and of OpenEndIndex and CloseEndIndex they give.
    void LoadTop(std::string_view first);
    void LoadBottom(std::string_view second);
    // A position's parts, by the bases one and two before it.
    void LoadTopParts(int i, int one, int two);
    void LoadBottomParts(int j, int one, int two);
    // By the pair and its two neighbours beyond it, each absent as -1.
    static std::size_t EndIndex(int topNeighbour, int topBase, int underNeighbour, int underBase)
    {
        return std::size_t(((topNeighbour + 1) * 4 + topBase) * 20 + (underNeighbour + 1) * 4 + underBase);
    }
    void PrepareEnds();
    Energy BestEnd(const Energy& bare, const Energy& topDangle, const Energy& underDangle, const Energy& mismatch,
                   bool hasTop, bool hasUnder) const;
    Energy HairpinLoopEnergy(int i, int j) const;
    // A pair (k, l) as one number, the link a cell keeps to the pair it came from; none where the
    // cell starts the helix.
    static constexpr int none = -1;
    static constexpr int linkShift = 6;
    static_assert(longestOligo <= 1 << linkShift);
    static int Link(int k, int l) { return k << linkShift | l; }
    static int LinkTop(int link) { return link >> linkShift; }
    static int LinkBottom(int link) { return link & ((1 << linkShift) - 1); }
    // A cell's least free energy and its link. A candidate replaces the best only when strictly lower.
    struct Step {
        float free;
        int from = none;
        void Offer(float candidate, int k, int l)
        {
            if (candidate < free) {
                free = candidate;
                from = Link(k, l);
            }
        }
        // The same without a branch, for a candidate whose chance to win a processor cannot foresee.
        void Select(float candidate, int k, int l)
        {
            const int lower = -int(candidate < free);
            from ^= (from ^ Link(k, l)) & lower;
            free = std::min(free, candidate);
        }
    };
    // The least structure over the cells that may end one, and its cell.
    struct Best {
        float free = unreached;
        int i = -1;
        int j = -1;
    };
    // What the cells of a dimer's row i read that stays the same along it: the rows before and the
    // motifs' tables at the top strand's part of their codes, read at the bottom strand's part.
    struct RowMotifs {
        int i;
        const float* before;         // free of row i - 1, an unreached row before the first
        const float* twoBefore;      // of row i - 2
        const float* stacks;         // by bottomStep
        const float* mismatches;     // by bottomMismatch, unreached where the middle bases pair
        const float* topBulges;      // by bottomStep
        const float* bottomBulges;   // by bottomSkip
        const float* closings;       // by bottomStep
        float terminalPair;          // of the row's pairs
        float cheapestBulge;         // the least a bulge to them costs
        float terminalPairBefore;    // of the pairs of row i - 1
        const float* besideLoops;    // by bottomStep of the next position; any on the last row
        const float* closeEnds;      // by closeEndOfBottom
        const float* starts;         // by openEndOfBottom
        const float* innerStarts;    // the same away from the bottom strand's first base
    };
    RowMotifs MotifsOfRow(int i, Mode mode) const;
    // The terminal pair term of a pair by its top base.
    float PairedTerminalFree(int topBase) const { return terminalPairFree[std::size_t(4 * topBase + 3 - topBase)]; }
    // The predecessors of a dimer's pair (i, j) by the motif that joins them.
    // These steps and those of the rows below are inlined into the fills: a call per cell cost more
    // than most cells' own work.
    [[gnu::always_inline]] inline void OfferShortJoins(const RowMotifs& row, int j, Step& step) const;
    [[gnu::always_inline]] inline void OfferShortJoinsAtEdge(int i, int j, Step& step) const;
    [[gnu::always_inline]] inline void OfferBulgesBefore(const RowMotifs& row, int j, Step& step) const;
    [[gnu::always_inline]] inline void OfferInternalLoopsBefore(const RowMotifs& row, int j, Step& step) const;
    // The lengths, longest down to shortest, of the internal loops to a dimer's pair (i, j) whose
    // bounds are below free, as bits.
    std::uint32_t LoopLengthsThatMayWin(int i, int j, float closing, float leastBefore, float free, int longest,
                                        int shortest) const;
    // ends: the cell may end the structure. Where no structure reaches the cell, its sums stay
    // unreached, which neither ends one nor is offered.
    template <bool ends>
    [[gnu::always_inline]] inline void KeepDimerCell(const RowMotifs& row, int j, const Step& step, Best& best);
    [[gnu::always_inline]] inline Step BestInner(int i, int j, float start) const;
    using Row = std::array<float, longestOligo>;
    using Cells = std::array<Row, longestOligo>;
    static const Row unreachedRow;  // before the first row, after the last
    static const std::array<float, 400> unreachedEnds;  // no start, for a structure that must not open
    // A row as far as any search reads it, the bottom strand's positions in whole registers: what
    // lies past them is never read, whatever an alignment of a longer strand left there.
    void ClearRow(Row& row);
    // The bottom strand's positions by base: the pairs a row can make are those of its top base's partner.
    void IndexBottomBases();
    std::span<const std::int8_t> PairingPositions(int i) const;
    // Those whose cells a dimer fills: before end, which for the rows before the last the mode sets.
    int EarlierRowsEnd(Mode mode) const;
    // How many of each base's positions lie before end.
    std::array<int, 4> CountsBefore(int end) const;
    // The last row's positions all; an earlier row's those its base counts before the earlier rows' end.
    [[gnu::always_inline]] inline std::span<const std::int8_t> DimerPairingPositions(
        int i, const std::array<int, 4>& earlierRowCounts) const;
    void KeepLeastOfRow(int i, const Cells& cells, Cells& least) const;
    void StartLoopLeasts();
    // Before row i is made: the finished rows an internal loop (loopRow) and a bulge on the top
    // strand (columnRow) may leave from (for a hairpin, lead to) folded into the leasts, -1 where
    // there is none yet, and row i of free and freeBesideLoop cleared.
    [[gnu::always_inline]] inline void FoldAndClear(int loopRow, int columnRow, int i);
    [[gnu::always_inline]] inline void KeepDimerLeastsBefore(int i, std::span<const std::int8_t> pairing);
    [[gnu::always_inline]] inline void KeepHairpinLeastsInside(int i);
    void FillDimer(Mode mode);
    [[gnu::always_inline]] inline void FillDimerRow(Mode mode, int i, std::span<const std::int8_t> pairing, Best& best);
    // A row's cells, all of which may end the structure or none.
    template <bool ends>
    void FillDimerCells(const RowMotifs& row, Mode mode, std::span<const std::int8_t> pairing, Best& best);
    void FillHairpin();
    [[gnu::always_inline]] inline void FillHairpinCell(int i, int j, float& best, int& bestI, int& bestJ);
    static void KeepLeastFromEachLength(std::array<float, longestLoop + 1>& costs);
    void Finish(const Energy& total);
    void PrepareLoops();
    void PrepareMotifs();

    const StructureParameterTable& table;
    double kelvin;
    double saltPerPair;        // cal/(K mol) for each pair after the first, SantaLucia (1998)
    double gasConstant;
    double quarterStrandTerm;  // R ln(C / 4)
    double allStrandTerm;      // R ln(C), a self-complementary dimer
    bool hasIons;
    double strandTerm = 0;
    bool hairpin = false;
    // Free energies at the conditions' temperature of the loops by their two sides, of the
    // bulges by length, and the least a loop can cost.
    std::array<std::array<float, longestLoop + 1>, longestLoop + 1> internalLoopFree{};  // by length, top gap
    std::array<float, longestLoop + 1> bulgeFree{};
    std::array<float, 16> terminalPairFree{};
    std::array<Energy, 400> openEnds{};
    std::array<Energy, 400> closeEnds{};
    // The free energies of the motifs the search steps over, by their bases (Code, EndIndex and
    // for a single mismatch the six bases two bits each), worked out once for the conditions.
    std::array<float, 256> stackFree{};
    std::array<float, 256> shortBulgeFree{};
    std::array<float, 256> terminalMismatchFree{};
    std::array<float, 256> loopClosingFree{};  // a terminal mismatch inside a loop, with the salt term
    std::array<float, 4096> mismatchFree{};
    std::array<float, 400> openEndFree{};
    std::array<float, 400> closeEndFree{};
    std::array<float, 400> initiatedOpenEndFree{};
    // The least a loop of each length or longer costs: internal loops, bulges with their A-T terms.
    std::array<float, longestLoop + 1> cheapestInternalLoop{};
    std::array<float, longestLoop + 1> cheapestBulge{};
    std::array<float, longestLoop + 1> cheapestInternalLoopOfLength{};
    // The same for the internal loops' lengths from the longest down to three, as the diagonals
    // they leave from run up.
    static constexpr int loopLengths = longestLoop - 2;
    std::array<float, loopLengths> cheapestInternalLoopOfLengthDown{};
    std::array<float, loopLengths> cheapestInternalLoopDown{};
    // The least a terminal mismatch beside a pair costs.
    float cheapestTerminalMismatch = 0;
    // The two strands as base indices: top 5' to 3', bottom 3' to 5' under it.
    std::array<char, size> topLetters{};
    std::array<int, size + 2> top{};
    std::array<int, size + 2> bottom{};
    int topLength = 0;
    int bottomLength = 0;
    int rowWidth = 0;  // the bottom strand's positions, in whole registers
    // By position p: the bases p - 1 and p (step), p - 2 and p (skip) and p - 2 to p (mismatch).
    std::array<int, size> topStep{};
    std::array<int, size> topSkip{};
    std::array<int, size> topMismatch{};
    std::array<int, size + 1> bottomStep{};  // past the strand, any motif's
    std::array<int, size> bottomSkip{};
    std::array<int, size> bottomMismatch{};
    std::array<int, size> openEndOfTop{};
    std::array<int, size> openEndOfBottom{};
    std::array<int, size> closeEndOfTop{};
    std::array<int, size> closeEndOfBottom{};
    // By pair (i, j): the least free energy of a structure ending there, the same with the terminal
    // mismatch an internal loop would add on the far side, and the link to the pair it came from.
    Cells free{};
    Cells freeBesideLoop{};
    std::array<std::array<std::int16_t, size>, size> cameFrom{};
    // The least free of the cells before (i, j) on both strands, for DimerBound.
    Cells leastFree{};
    // What the loops from a row may reach, kept as the rows are made: for a dimer the rows before,
    // for a hairpin those inside. By column, the least free of the rows a bulge on the top strand
    // leaves from and the least freeBesideLoop of those an internal loop leaves from; by position,
    // the least free of the row a bulge on the bottom strand leaves from and the least of those
    // columns' freeBesideLoop, up to the position for a dimer, from it on for a hairpin. A margin
    // of unreached cells lies before the strands' first bases, so that the search reads them
    // without checks.
    static constexpr int lineMargin = 3;
    using Line = std::array<float, longestOligo + 2 * lineMargin>;
    static float& At(Line& line, int j) { return line[std::size_t(j + lineMargin)]; }
    static float At(const Line& line, int j) { return line[std::size_t(j + lineMargin)]; }
    Line leastInColumn{};
    Line leastBesideInColumn{};
    Line leastInRow{};
    Line leastBeside{};
    // The least freeBesideLoop on each antidiagonal (i + j) of the rows a loop may reach: for a
    // dimer the rows before, for a hairpin those inside. A margin of unreached diagonals lies
    // before the first, so that a dimer's loops of every length are bounded without checks.
    static constexpr int diagonalMargin = longestLoop;
    std::array<float, diagonalMargin + 2 * size> leastOnDiagonal{};
    float* Diagonal(int d) { return &leastOnDiagonal[std::size_t(d + diagonalMargin)]; }
    const float* Diagonal(int d) const { return &leastOnDiagonal[std::size_t(d + diagonalMargin)]; }
    std::array<std::array<std::int8_t, size>, 4> basePositions{};
    std::array<int, 4> baseCount{};
    Result result;
};
