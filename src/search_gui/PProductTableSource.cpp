/*
 * Answers a table's questions about its size, cell texts and titles from the products it holds,
 * taking the columns from PProductTable and giving an empty string for a cell or title out of
 * range.
 */
#include "search_gui/PProductTableSource.h"

#include "background/PProductTable.h"

int PProductTableSource::GetNumCols() const
{
    return PProductTable::kColumnCount;
}

std::string PProductTableSource::GetCellText(int row, int column) const
{
    if (row < 0 || row >= GetNumRows() || column < 0 || column >= GetNumCols())
        return {};
    return PProductTable::Texts(products[static_cast<std::size_t>(row)])[static_cast<std::size_t>(column)];
}

std::string PProductTableSource::GetColumnTitle(int column) const
{
    if (column < 0 || column >= GetNumCols())
        return {};
    return PProductTable::Titles()[static_cast<std::size_t>(column)];
}
