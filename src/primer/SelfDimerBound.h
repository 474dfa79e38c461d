#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/ThermodynamicAlignment.h"

#include <array>
#include <limits>
#include <span>
#include <string_view>

// A bound under ThermodynamicAlignment's self dimer of an oligo in any mode, tighter than its DimerBound,
// and its DimerCeiling to the bit, at a part of their work: the motifs a cell is reached by are all
// priced by the six bases they span, so that their free energies lie together, found by one code,
// rather than in a table each found by its own.
class SelfDimerBound {
public:
    explicit SelfDimerBound(const AnalysisConditions& conditions);

    // kcal/mol, a large value where no dimer forms; oligo passing ThermodynamicAlignment::Check. Where
    // the bound is below enough, a value below enough at most the bound, found with less work.
    double Of(std::string_view oligo, double enough);
    // The ceiling likewise.
    double CeilingOf(std::string_view oligo, double enough);
    // A ceiling no higher, whose helices also join over the loops self dimers mostly hold, each priced as
    // the alignment prices it: internal loops of three and four bases, symmetric ones of up to eight a
    // side, and bulges of two and three. Dearer than the ceiling, cheaper than the alignment.
    double LoopedCeilingOf(std::string_view oligo, double enough);
    // A bound no lower, its cells reached as the looped ceiling's are and by every longer loop, each at the
    // least a loop of its kind beyond those costs. Dearer than the bound, cheaper than the alignment.
    double LoopedBoundOf(std::string_view oligo, double enough);
    // A value at most the oligo's bound found with no work: the bound of the last oligo whose bound was
    // worked whole, where the oligo ends that one; that bound less what the oligo's own 3' end may
    // save, where it starts that one; otherwise -HUGE_VAL.
    double FloorOf(std::string_view oligo) const;

private:
    static constexpr int size = ThermodynamicAlignment::longestOligo;
    static constexpr float unreached = 1e30f;
    // Unreached places before each strand's first base, so that a cell reads two back unchecked: a
    // term added to one sums to unreached again, as the alignment's checks would leave it. With them
    // a row's places after the margin fill whole groups of four.
    static constexpr int margin = 2;
    static_assert(size % 4 == 0);
    static constexpr std::size_t rowLength = size + margin;
    // A row of cells and the row of their leasts, one after the other.
    static constexpr std::size_t rowPair = 2 * rowLength;

    // The free energies of the motifs from the pairs before a cell to it, by the top strand's bases
    // two back to it and the bottom strand's two before it, two bits each: a cell pairs the top base
    // with its partner, so that a row's terms lie in a sixteenth of the table, which stays in cache.
    // A term from a cell whose bases do not pair is unreached, so that what that cell holds never counts.
    // Each term in a table of its own, the tables one after the other: a row finds its part of the
    // code once, and a cell reads each term at its own part from a fixed place past the row's.
    static constexpr std::size_t termCodes = 1024;
    enum TermTable : std::size_t {
        stackTerms = 0,
        mismatchTerms = termCodes,
        topBulgeTerms = 2 * termCodes,
        bottomBulgeTerms = 3 * termCodes,
        longBulgeTerms = 4 * termCodes,  // the bulges' base with the cell's terminal pair
        // The cheapest terminal mismatch, the internal loops' base and the terminal mismatch inside the
        // loop before the cell.
        internalLoopTerms = 5 * termCodes,
        termTablesEnd = 6 * termCodes
    };
    void PrepareTerms(const ThermodynamicAlignment& alignment);
    // An oligo's rows are the last rows of any it ends, their cells' terms the same except where a helix
    // starts on its first base on the top strand or closes on it on the bottom: there the base before is
    // absent. Where that costs no less, every cell's least and the bound are no lower than that one's.
    bool NoBaseBeforeCostsNoLess(const ThermodynamicAlignment& alignment) const;
    // The dearest start of a helix at a pair, whatever its neighbours.
    float DearestStart(int base, int under) const;
    // cal/mol: the most a helix's start and its close together may cost more with a base after the
    // oligo's last than with none, where the start pairs that base on the bottom strand and the close
    // on the top. Each structure of an oligo that starts a longer one is one of the longer one's,
    // shifted along the bottom strand, its terms the same but those two.
    double DearerWithBaseAfter() const;
    void KeepIfWhole(std::string_view oligo, double bound, double enough);
    // The top strand 5' to 3' over the bottom, the same oligo 3' to 5'; kept for the next question
    // about the same oligo, as a ceiling follows its bound.
    void Load(std::string_view oligo);
    bool IsLoaded(std::string_view oligo) const;
    // The least float whose figure in kcal/mol is not below enough: below it a row's least stops the rows.
    float StopBelow(double enough);
    // The rows up to where the least so far is below enough; a ceiling's cells join over short loops alone.
    template <bool isCeiling>
    double LeastOverRows(std::string_view oligo, double enough);
    // The least of the row's cells closed.
    template <bool isCeiling>
    float FillRow(int i);
    void KeepLeastPricedOfRow(int i);
    void ClearUnpaired(int count);
    // The looped ceiling's rows: its own grid, as its loops reach further back than the margin.
    void PrepareLoopedRows();
    template <bool isBound>
    double LeastOverLoopedRows(std::string_view oligo, double enough);
    template <bool isBound>
    float FillLoopedRow(int i);
    // The least of each looped cell and of all at or before it on both strands.
    void KeepLoopedLeastsOfRow(int i);

    std::array<float, termTablesEnd> terms{};
    // By the alignment's end index: a helix started at a cell with the initiation, closed after it.
    std::array<float, 400> startFree{};
    std::array<float, 400> closeFree{};
    // A loop's cost rises with its length: a line under the cheapest loop of each length, by the steps
    // of the cells' distance from the loop's far pair, lets a cell a loop leaves from be priced by that
    // distance. The step is whole, so that the few of them a sum takes at once add exactly.
    float loopStep = 0;
    // The steps a row's leasts add, by lane, made once: the grid's stores could change loopStep as far
    // as the compiler knows, so that it would make them again for each row.
    struct StepLanes {
        std::array<float, 4> one;
        std::array<float, 4> two;
        std::array<float, 4> fromBefore;
    };
    StepLanes stepLanes{};
    bool hasIons = false;
    bool endsBoundNoLower = false;
    // Whether the looped rows are prepared for the oligo loaded: a looped bound follows its ceiling.
    bool loopedRowsPrepared = false;
    // The last two figures asked for and their least floats not below: a search asks again and
    // again for its limit and for the ceiling's margin under it, each dearer to find than to keep.
    struct Stop {
        double enough;
        float first;
    };
    // Equal to no figure: its enough is not a number.
    static constexpr Stop unasked{std::numeric_limits<double>::quiet_NaN(), 0};
    std::array<Stop, 2> stops{unasked, unasked};
    double dearerWithBaseAfter = 0;
    // The last oligo whose bound was worked whole, and that bound.
    std::array<char, size> wholeLetters{};
    std::size_t wholeLength = 0;
    double wholeBound = 0;
    int length = 0;
    std::array<char, size> loadedLetters{};
    // A strand's base's part of a cell's code and of its start and close indices.
    struct Place {
        int code;
        int start;
        int close;
    };
    // By position: each strand's base and its parts.
    std::array<int, size> topBase{};
    std::array<Place, size> top{};
    // The bottom strand's bases by base, each with its place in a row, margin on: a row pairs only those
    // of its top base's partner, and reads their parts beside their places. Made in falling places, read
    // backwards: the leasts read a row's cells by groups of four from its first place, and a group read
    // while a store to it is still on its way waits for it, so that the last stored lie last.
    struct Pairing {
        int place;
        Place under;
    };
    std::array<std::array<Pairing, size>, 4> pairings{};
    std::array<int, 4> pairingCount{};
    // By row and position, margins on, the rows one after the other: a cell's least free energy, then
    // the least over the cells at or before it on both strands of each's free energy with a loop step
    // for each place between them. In one array, so that a cell finds all it reads at fixed distances
    // from it.
    std::array<float, rowPair * (size + margin)> grid{};
    // By the bottom strand's base and place, margin on: nought where the base lies there, unreached
    // elsewhere. The rows are never cleared: a cell no fill of the oligo wrote holds what an earlier
    // oligo left. A fill adds an unreached term to each such cell it reads, as none is a pair; the
    // leasts read each cell with this added, so that one left over reads unreached again.
    std::array<std::array<float, rowLength>, 4> unpaired{};

    // The looped ceiling's internal loops by their gaps on the top strand and the bottom.
    struct LoopShape {
        int topGap;
        int bottomGap;
    };
    static constexpr std::array<LoopShape, 11> loopShapes{
        {{1, 2}, {2, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}};
    static constexpr int longestBulge = 3;
    // Every shape of internal loop up to this length is priced.
    static constexpr int longestPricedInternalLoop = 4;
    // Unreached rows and places before the strands, as far back as the longest loop reaches.
    static constexpr int loopMargin = 9;
    static constexpr std::size_t loopRowLength = size + loopMargin;
    static constexpr std::size_t loopRowPair = 2 * loopRowLength;
    std::array<float, loopShapes.size()> loopShapeFree{};
    std::array<float, longestBulge + 1> bulgeFree{};
    std::array<float, 16> terminalPairFree{};
    // By the codes of the alignment's motifs: the terminal mismatch inside a loop, with and without its salt term.
    std::array<float, 256> loopClosingFree{};
    std::array<float, 256> terminalMismatchFree{};
    // By position, the parts of the code of the terminal mismatch beside a pair on the side away from
    // the helix before it; by place, the bottom strand's, and the terminal pair term of the base before.
    std::array<int, size> topBesideCode{};
    std::array<int, rowLength> bottomBesideCode{};
    std::array<float, rowLength> pairBeforeFree{};
    // The looped bound's longer loops: the cheapest bulge beyond those priced without the cell's terminal
    // pair term, and by the step's code the cheapest internal loop beyond those with its terminal
    // mismatches; each less the roundings of its sums in the alignment and in the bound.
    float longerBulgeFree = 0;
    std::array<float, 256> longerInternalLoopFree{};
    // By row and place, margins on: a cell's free energy, then the same with the terminal mismatch a loop
    // after it adds beside it.
    std::array<float, loopRowPair * (size + loopMargin)> loopGrid{};
    std::array<float, loopRowLength * (size + loopMargin)> loopLeasts{};
};
