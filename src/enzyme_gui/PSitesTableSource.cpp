/*
 * Serves the sites table from rows that were made into text beforehand, so a cell is only looked
 * up. The column numbers here must keep the same order in both methods and in columnWidths.
 */
#include "enzyme_gui/PSitesTableSource.h"

std::string PSitesTableSource::GetCellText(int row, int column) const
{
    // A row or column outside the table gives an empty text.
    if (row < 0 || row >= GetNumRows())
        return "";
    const PEnzymeSites3& cells = rows[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return cells.number;
    case 1:
        return cells.itemName;
    case 2:
        return cells.itemSite;
    case 3:
        return cells.count;
    case 4:
        return " " + cells.positionText;
    default:
        return "";
    }
}

std::string PSitesTableSource::GetColumnTitle(int column) const
{
    switch (column) {
    case 0:
        return "#";
    case 1:
        return "Name";
    case 2:
        return kind == PEnzymeList::enzymes ? "Recognition Site" : "Motif";
    case 3:
        return "No";
    case 4:
        return "Pos";
    default:
        return "";
    }
}
