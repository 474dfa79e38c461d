#pragma once

#include <string>

// What every primer of a panel must meet. A multiplex PCR anneals at one temperature, so every
// primer's Tm lies in one window, each primer as long as its stretch needs to reach it. The Tm
// is the unified model's under the preferences' ions; structures (hairpin, self-dimer) are the
// thermodynamic alignment's and must melt `structureMargin` degrees below the window's floor;
// the 3' end stability is the free energy of the last five bases' four nearest-neighbour stacks
// at `dimerCelsius`, the temperature every dimer figure of the panel is given at.
class PTilePrimerCriteria {
public:
    static constexpr int kShortestAllowed = 10;
    static constexpr int kLongestAllowed = 60;
    // Bases of the 3' end whose stability is bounded.
    static constexpr int kEndBases = 5;

    // Why the criteria cannot be used, naming the value at fault; empty when they can.
    std::string Refusal() const;
    // °C: hairpins and self-dimers must melt below this.
    float StructureCeiling() const { return tmLowest - structureMargin; }
    float TmMiddle() const { return (tmLowest + tmHighest) / 2; }

    float tmLowest = 60;
    float tmHighest = 63;
    int shortest = 18;
    int longest = 36;
    float gcLowest = 30;
    float gcHighest = 70;
    // The longest run of one base.
    int longestRun = 5;
    float structureMargin = 10;
    // kcal/mol, negative: the end must be at least as stable as the highest and no more than
    // the lowest.
    float endStabilityLowest = -9;
    float endStabilityHighest = -3;
    float dimerCelsius = 37;
    // True for a design saved before panels had criteria of their own: its primers came from the
    // pair search's criteria, and are shown so.
    bool fromSearchCriteria = false;

    bool operator==(const PTilePrimerCriteria&) const = default;
};
