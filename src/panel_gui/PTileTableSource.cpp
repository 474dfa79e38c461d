/*
 * Supplies a table control with the text of a design's primers and gaps. SetDesign builds the list
 * of rows once, sorted along the reference; after that a cell is looked up by its row, which names
 * either a primer or a gap by index, and formatted on request. The design is held by plain
 * pointer, so it must outlive its use here, and SetDesign must be called again when it is
 * replaced.
 */
#include "panel_gui/PTileTableSource.h"

#include "common/PNumberText.h"
#include "panel/PTileDesign.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kTitles[PTileTableSource::kColumns] = {
    "Amplicon", "Pool", "Name", "From", "To", "Sequence (5'-3')", "Tm", "GC%", "dG", "Degeneracy"};

} // namespace

// Null clears the table. The table control is not told of the change; the caller refreshes it.
void PTileTableSource::SetDesign(const PTileDesign* shown)
{
    design = shown;
    rows.clear();
    ampliconOf.clear();
    if (design == nullptr)
        return;
    ampliconOf.resize(design->GetPrimers().size());
    // Runs from the last amplicon to the first, so that a primer shared by several ends up with
    // the lowest index.
    for (std::size_t index = design->GetAmplicons().size(); index-- > 0;) {
        const PTileDesign::Amplicon& amplicon = design->GetAmplicons()[index];
        ampliconOf[amplicon.left] = index;
        ampliconOf[amplicon.right] = index;
    }
    // Amplicons go in before gaps, left before right; the stable sort below relies on this order
    // for equal starts.
    std::vector<std::pair<int32_t, Row>> placed;
    for (const PTileDesign::Amplicon& amplicon : design->GetAmplicons()) {
        placed.push_back({amplicon.start, Row{false, amplicon.left}});
        placed.push_back({amplicon.start, Row{false, amplicon.right}});
    }
    for (std::size_t gap = 0; gap < design->GetGaps().size(); ++gap)
        placed.push_back({design->GetGaps()[gap].start, Row{true, gap}});
    // Stable: a gap that starts where an amplicon starts follows it, and left stays before right.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& one, const auto& other) { return one.first < other.first; });
    for (const auto& [start, row] : placed)
        rows.push_back(row);
}

// A primer that several amplicons share has several rows; the first is returned. Gap rows are
// skipped because their index counts gaps and may equal a primer's.
std::optional<int> PTileTableSource::RowOfPrimer(std::size_t primer) const
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (!rows[row].gap && rows[row].index == primer)
            return static_cast<int>(row);
    return std::nullopt;
}

// An index out of range or a missing design gives an empty text, so PrimerCell and GapCell can
// rely on both.
std::string PTileTableSource::GetCellText(int row, int column) const
{
    if (design == nullptr || row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return {};
    const Row& shown = rows[static_cast<std::size_t>(row)];
    return shown.gap ? GapCell(shown.index, column) : PrimerCell(shown.index, column);
}

std::string PTileTableSource::CelsiusOf(const PTileDesign& design)
{
    const PTilePrimerCriteria& primers = design.GetRequest().primers;
    return (primers.fromSearchCriteria ? std::string("?") : PNumberText::Of("%g", double(primers.dimerCelsius))) +
           " \xC2\xB0" "C";
}

// The free energy's title names the temperature it is figured at.
std::string PTileTableSource::GetColumnTitle(int column) const
{
    if (column == kFreeEnergyColumn && design != nullptr)
        return "dG at " + CelsiusOf(*design);
    return column >= 0 && column < kColumns ? kTitles[column] : "";
}

// Positions are half-open from 0 in the design, so the start gains one and the end is shown as it
// stands: 30 to 52 reads 31 to 52. A primer without an amplicon leaves that cell empty, and one
// without a Tm shows the withheld mark.
std::string PTileTableSource::PrimerCell(std::size_t index, int column) const
{
    const PTileDesign::Primer& primer = design->GetPrimers()[index];
    const PTileDesign::Amplicon* amplicon =
        ampliconOf[index] ? &design->GetAmplicons()[*ampliconOf[index]] : nullptr;
    const bool placed = amplicon != nullptr;
    switch (column) {
    case kAmpliconColumn: return placed ? std::to_string(amplicon->number) : "";
    case kPoolColumn: return std::to_string(primer.pool);
    case kNameColumn: return primer.name;
    case kFromColumn: return std::to_string(primer.start + 1);
    case kToColumn: return std::to_string(primer.end);
    case kSequenceColumn: return primer.sequence;
    case kTmColumn: return primer.tm ? PNumberText::Of("%.1f", *primer.tm) : PTileDesign::Primer::kWithheldRating;
    case kGcColumn: return PNumberText::Of("%.1f", primer.gcPercent);
    case kFreeEnergyColumn: return PNumberText::Of("%.1f", primer.freeEnergy);
    case kDegeneracyColumn: return PNumberText::Of("%g", primer.degeneracy);
    default: return {};
    }
}

// A gap fills four columns, with its reason under the sequence title; the others stay blank.
std::string PTileTableSource::GapCell(std::size_t index, int column) const
{
    const PTileDesign::Gap& gap = design->GetGaps()[index];
    switch (column) {
    case kNameColumn: return "gap";
    case kFromColumn: return std::to_string(gap.start + 1);
    case kToColumn: return std::to_string(gap.end);
    case kSequenceColumn: return PTileDesign::Gap::Describe(gap.reason);
    default: return {};
    }
}
