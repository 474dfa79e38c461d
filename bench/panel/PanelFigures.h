#pragma once
// What a lab reads off a tiled panel before it orders it, figured by independent programs: the
// amplicons, how much the inserts cover, the primers' Tm by primer3's oligotm (minimum, 10th
// percentile, median, 90th percentile, maximum) and lengths, and the most stable dimer of two
// primers of one pool (a primer with itself included) by ntthal in its ANY, END1 and END2 modes
// at 37 C.

#include "SchemePrimers.h"

#include <string>
#include <vector>

class PanelFigures {
public:
    // The reaction as oligotm and ntthal take it: the SantaLucia (1998) values, the salt
    // correction by oligotm's -sc number, the ions in mM and the strands in nM.
    struct Reaction {
        double monovalentMm = 50;
        double magnesiumMm = 1.5;
        double dntpMm = 0.6;
        double strandNm = 50;
        int saltCorrection = 1;
        std::vector<std::string> Ions() const;
        std::string Text() const;
    };
    // How far to go: the coverage alone, with the primers' Tm and lengths, or with the dimers too.
    enum class Depth { kCoverage, kPrimers, kDimers };

    PanelFigures(const SchemePrimers& scheme, const std::string& reference, const Reaction& reaction,
                 Depth depth = Depth::kDimers);

    std::size_t amplicons = 0;
    long firstInsertBase = 0;  // 0-based, end excluded
    long lastInsertBase = 0;
    double insertCoverage = 0;     // of the bases from the first insert's start to the last's end
    double referenceCoverage = 0;  // of the whole reference
    std::vector<double> tmQuantiles;  // minimum, p10, median, p90, maximum
    std::vector<std::size_t> lengthQuantiles;
    double worstDimer = 0;  // kcal/mol; 0 when no pair forms one or they were not figured

private:
    void FigureCoverage(const SchemePrimers& scheme, std::size_t referenceLength);
    void FigureTm(const SchemePrimers& scheme, const Reaction& reaction);
    void FigureDimers(const SchemePrimers& scheme, const Reaction& reaction);
};
