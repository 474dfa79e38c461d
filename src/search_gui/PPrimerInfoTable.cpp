#include "search_gui/PPrimerInfoTable.h"

#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "widgets/PCGlobalUser.h"

namespace {

constexpr UNITS kHeaderWidth = 80;
constexpr UNITS kHeaderHeightLimit = 40;
constexpr const char* kEmptyCell = "--";

constexpr std::array<const char*, PPrimerInfoTable::kValueColumns> kFirstLines = {
    " Rating  ", " Seq No ", " Length ", " Tm", " GC% ", " \u0394G", " Activity", " Degeneracy ", " Ta Opt"};
constexpr std::array<const char*, PPrimerInfoTable::kValueColumns> kSecondLines = {
    "", "", "", " [\u00B0C]", "", "[kcals/mol]", " [\u00B5g/OD]", "", " [\u00B0C]"};

PWR_CEnvironment ValueEnvironment(const PWR_CSubview& parent)
{
    PWR_CEnvironment environment = parent.GetEnvironment();
    environment.SetForegroundColor(COLOR_BLUE);
    return environment;
}

PWR_CEnvironment HeaderEnvironment(const PWR_CSubview& parent, std::size_t column)
{
    PWR_CEnvironment environment = parent.GetEnvironment();
    // The rating header keeps the panel's font.
    if (column != 0)
        environment.SetFont(PCGlobalUser::Current().GetSmallBoldHelvetica());
    return environment;
}

PWR_CSubview* MakeHeader(PWR_CSubview& parent, const std::array<std::string, 2>& lines,
                         const PWR_CEnvironment& environment)
{
    auto* header = new PWR_CSubview(&parent, PWR_CRect(0, 0, kHeaderWidth, kHeaderHeightLimit));
    header->SetEnvironment(parent.GetEnvironment());
    auto* first = new PWR_CText(header, PWR_CPoint(0, 0), lines[0], environment);
    if (!lines[1].empty())
        new PWR_CText(header, PWR_CPoint(0, first->GetFrame().Bottom()), lines[1], environment);
    header->SizeToFit();
    return header;
}

void AddRowLabels(PWR_CVariableGrid& grid)
{
    for (int row = 0; row < PPrimerInfoTable::kRowCount; ++row) {
        const auto label = static_cast<PPrimerInfoTable::Row>(row);
        grid.Insert(new PWR_CText(&grid, PWR_CPoint(0, 0), PPrimerInfoTable::RowLabel(label), grid.GetEnvironment()),
                    row + 1, 0);
    }
}

} // namespace

std::array<std::string, 2> PPrimerInfoTable::HeaderLines(std::size_t column)
{
    return {kFirstLines.at(column), kSecondLines.at(column)};
}

const char* PPrimerInfoTable::RowLabel(Row row)
{
    switch (row) {
    case kSenseRow:
        return "Sense";
    case kAntisenseRow:
        return "Anti-sense ";
    default:
        return "Product";
    }
}

void PPrimerInfoTable::BuildPrimerTable(PWR_CSubview& parent, PWR_CVariableGrid& grid, Cells& cells)
{
    const PWR_CEnvironment valueEnvironment = ValueEnvironment(parent);
    for (std::size_t column = 0; column < kValueColumns; ++column) {
        const int gridColumn = static_cast<int>(column) + 1;
        grid.Insert(MakeHeader(grid, HeaderLines(column), HeaderEnvironment(parent, column)), 0, gridColumn);
        for (int row = 0; row < kRowCount; ++row) {
            auto* cell = new PWR_CText(&grid, PWR_CPoint(0, 0), kEmptyCell, valueEnvironment);
            cells[row][column] = cell;
            grid.Insert(cell, row + 1, gridColumn);
        }
    }
    AddRowLabels(grid);
    for (int column = 0; column < kGridColumns; ++column)
        grid.SetColWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
    grid.SetRowHeight(0, kHeaderHeight);
}
