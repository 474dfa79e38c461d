/*
 * Turns a design's pool reports into text, either as cells for the window's table or as sentences
 * for the printed report. Both forms share the same helpers for ranges, lengths and dimer pairs,
 * so a figure reads alike on screen and on paper. The table side works from the design last given
 * to SetDesign, while the printed lines are static and take the design as an argument.
 */
#include "panel_gui/PTilePoolTable.h"

#include "common/PNumberText.h"
#include "panel_gui/PTileTableSource.h"

namespace {

constexpr const char* kPoolDash = PTileDesign::Primer::kWithheldRating;
// The literal is split before the C because a hex escape takes in all hex digits that follow, and
// C is one.
constexpr const char* kPoolDegrees = "\xC2\xB0" "C";
// The units stand in the titles; the dimer's title is the design's.
constexpr const char* kPoolTitles[PTilePoolTable::kColumns] = {
    "Pool", "Amplicons", "Primer Tm (\xC2\xB0" "C)", "Spread (\xC2\xB0" "C)", "Lengths (bases)", "", "Between"};

std::string Tenth(float value)
{
    return PNumberText::Of("%.1f", double(value));
}

// "20–33", or one length where all are alike.
std::string Lengths(const PTileDesign::PoolReport& report)
{
    // A longest length of 0 stands for a pool without primers.
    if (report.longestPrimer == 0)
        return kPoolDash;
    if (report.shortestPrimer == report.longestPrimer)
        return std::to_string(report.shortestPrimer);
    return std::to_string(report.shortestPrimer) + "\xE2\x80\x93" + std::to_string(report.longestPrimer);
}

std::string TmRange(const PTileDesign::PoolReport& report)
{
    if (!report.tmLowest || !report.tmHighest)
        return kPoolDash;
    return Tenth(*report.tmLowest) + "\xE2\x80\x93" + Tenth(*report.tmHighest);
}

std::string Pair(const PTileDesign& design, const PTileDesign::PoolDimer& dimer)
{
    // Without both primers of a dimer the text is empty; an index outside the design's primers
    // makes at() throw.
    if (!dimer.first || !dimer.second)
        return {};
    return design.GetPrimers().at(*dimer.first).name + " with " + design.GetPrimers().at(*dimer.second).name;
}

} // namespace

std::string PTilePoolTable::DimerTemperature(const PTileDesign& design)
{
    const PTilePrimerCriteria& primers = design.GetRequest().primers;
    if (primers.fromSearchCriteria)
        return "at a temperature not saved";
    // The %g format drops trailing zeros, so 37.0 reads as 37 and 37.5 keeps its fraction.
    return "at " + PNumberText::Of("%g", double(primers.dimerCelsius)) + " " + kPoolDegrees;
}

std::vector<std::string> PTilePoolTable::LinesOf(const PTileDesign& design, const PTileDesign::PoolReport& report)
{
    const std::string pool = "Pool " + std::to_string(report.pool);
    std::string figures = pool + ": " + std::to_string(report.amplicons) +
                          (report.amplicons == 1 ? " amplicon" : " amplicons") + "; primer Tm " + TmRange(report);
    // Without a Tm the range is already a dash, so the unit and the spread are left out.
    if (report.tmLowest)
        figures += std::string(" ") + kPoolDegrees + " (spread " + Tenth(report.TmSpread()) + " " + kPoolDegrees + ")";
    figures += "; lengths " + Lengths(report) + " bases.";
    // The first primer's presence tells whether there is a worst dimer; the free energy is read
    // only after this test.
    if (!report.worst.first)
        return {figures, pool + "'s worst dimer: none."};
    return {figures, pool + "'s worst dimer: " + Tenth(report.worst.freeEnergy) + " kcal/mol " +
                         DimerTemperature(design) + ", " + Pair(design, report.worst) + "."};
}

std::vector<std::string> PTilePoolTable::Lines(const PTileDesign& design)
{
    std::vector<std::string> lines;
    for (const PTileDesign::PoolReport& report : design.PoolReports())
        for (std::string& line : LinesOf(design, report))
            lines.push_back(std::move(line));
    return lines;
}

// Keeps the pointer but copies the reports, so the design must outlive its use here, and must be
// set again if its reports change. Null empties the table.
void PTilePoolTable::SetDesign(const PTileDesign* shown)
{
    design = shown;
    reports = design != nullptr ? design->PoolReports() : std::vector<PTileDesign::PoolReport>{};
}

std::string PTilePoolTable::GetCellText(int row, int column) const
{
    if (design == nullptr || row < 0 || row >= GetNumRows())
        return {};
    return CellOf(*design, reports[std::size_t(row)], column);
}

std::string PTilePoolTable::CellOf(const PTileDesign& shown, const PTileDesign::PoolReport& report, int column)
{
    switch (column) {
    case kPoolColumn: return std::to_string(report.pool);
    case kAmpliconsColumn: return std::to_string(report.amplicons);
    case kTmColumn: return TmRange(report);
    case kSpreadColumn: return report.tmLowest ? Tenth(report.TmSpread()) : kPoolDash;
    case kLengthsColumn: return Lengths(report);
    // The same test as in the printed lines, so a pool without a dimer shows "none" instead of a
    // number.
    case kDimerColumn: return report.worst.first ? Tenth(report.worst.freeEnergy) : "none";
    case kPairColumn: return Pair(shown, report.worst);
    default: return {};
    }
}

std::string PTilePoolTable::GetColumnTitle(int column) const
{
    // This title is built here because it carries the design's temperature; its slot in the title
    // array is left empty.
    if (column == kDimerColumn)
        return design != nullptr ? "Worst dimer (kcal/mol at " + PTileTableSource::CelsiusOf(*design) + ")"
                                 : std::string("Worst dimer (kcal/mol)");
    return column >= 0 && column < kColumns ? kPoolTitles[column] : "";
}
