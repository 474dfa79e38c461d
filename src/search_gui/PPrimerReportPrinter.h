#pragma once
// Draws the pages of the "Primer Analysis Report" of a design document's current pair: the
// title and sequence name, each printed primer over its binding site, the primer information
// table, and the secondary structures of the primers and the pair's cross dimers. Each page is
// drawn from its number alone, as the report's plan lays it out.
#include "primer/PPrimerReportPlan.h"
#include "search_gui/PPrimerInfoTable.h"
#include "platform/toolkit/XvtTypes.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

class PCPrimer;
class PPrimerDesignDoc;

class PPrimerReportPrinter {
public:
    // The texts of the design window's information table, by row and value column.
    using TableTexts = std::array<std::array<std::string, PPrimerInfoTable::kValueColumns>, PPrimerInfoTable::kRowCount>;

    struct Choices {
        PPrimerReportPlan::Primers primers = PPrimerReportPlan::Primers::kPair;
        // Every structure, or the most stable one of each kind.
        bool all = false;
    };

    // The document must have a current pair with both primers analysed.
    PPrimerReportPrinter(PPrimerDesignDoc& design, std::string sequenceName, TableTexts table, Choices choices);

    // Draws the page into the print window and returns how many pages the report has.
    std::size_t DrawPage(WINDOW port, std::size_t page) const;

    // The structure counts of the current pair, as the report lists them.
    PPrimerReportPlan::Counts CountStructures() const;

private:
    struct Page;

    void DrawTitle(WINDOW port, const Page& page) const;
    void DrawSenseBlock(WINDOW port, const Page& page, double y) const;
    void DrawAntisenseBlock(WINDOW port, const Page& page, double y) const;
    double DrawPrimerLine(WINDOW port, const Page& page, double& y, bool sense, const std::string& letters) const;
    void DrawPairStrokes(WINDOW port, const Page& page, double x0, double y, const std::string& ticks) const;
    void DrawProperties(WINDOW port, const Page& page, double y) const;
    // Under a primer on an alignment: its site in both consensus strands and in every aligned
    // sequence, from the baseline y, with the numbers of each sequence's own bases.
    void DrawAlignedSites(WINDOW port, const Page& page, double y, double x0, bool sense) const;
    void DrawProductSizes(WINDOW port, const Page& page, const PPrimerReportPlan::Element& element) const;
    bool OnAlignment() const;
    // The numbers of a primer's first and last base in the aligned sequence, which counts no gaps.
    std::pair<long, long> RowNumbers(const std::string& row, const PCPrimer& primer, bool sense) const;
    void DrawHeading(WINDOW port, const Page& page, const PPrimerReportPlan::Element& element) const;
    void DrawStructure(WINDOW port, const Page& page, const PPrimerReportPlan::Element& element) const;
    // The bold label's column: the width of the widest label the blocks print, and a blank.
    double LabelWidth(WINDOW port, bool senseBlock) const;
    PCPrimer* PrimerOf(PPrimerReportPlan::Owner owner) const;

    PPrimerDesignDoc& design;
    std::string sequenceName;
    TableTexts table;
    Choices choices;
};
