#include "seqedit_gui/PCodonGrid.h"

#include "platform/classlib/PWR_CText.h"
#include "seqedit/POrganism.h"

#include <utility>

PCodonGrid::PCodonGrid(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, std::function<void(int row)> rowChanged)
    : PWR_CVariableGrid(enclosure,
                        PWR_CRect(topLeft.x, topLeft.y, topLeft.x + kLetterColumnWidth + kColumnWidth * (kColumnCount - 1),
                                  topLeft.y + kRowHeight * static_cast<UNITS>(POrganism::slotCount)),
                        static_cast<int>(POrganism::slotCount), kColumnCount),
      rowChanged(std::move(rowChanged))
{
    // Three bold capitals nearly fill a cell: centred, they keep clear of its lines.
    SetPlacementOffset(PWR_CPoint(2, 1));
    for (int row = 0; row < GetNumRows(); ++row)
        SetRowHeight(row, kRowHeight);
    for (int column = 0; column < kColumnCount; ++column)
        SetColWidth(column, column == 0 ? kLetterColumnWidth : kColumnWidth);
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot) {
        SetCellText(static_cast<int>(slot), 0, POrganism::OneLetterNames[slot]);
        SetCellText(static_cast<int>(slot), 1, POrganism::ThreeLetterNames[slot]);
    }
}

void PCodonGrid::ShowTable(const POrganism& table)
{
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot) {
        const int row = static_cast<int>(slot);
        SetCellText(row, kDegenerateColumn, table.GetDegenerateCodon(slot).str());
        for (int column = kFirstCodonColumn; column < kColumnCount; ++column) {
            const std::string& codon = table.GetCodon(slot, static_cast<std::size_t>(column - kFirstCodonColumn)).str();
            if (codon.find_first_not_of(' ') == std::string::npos)
                Insert(nullptr, row, column);
            else
                SetCellText(row, column, codon);
        }
    }
    Invalidate();
}

std::vector<RWCString> PCodonGrid::CodonsOf(int row) const
{
    std::vector<RWCString> codons;
    for (int column = kFirstCodonColumn; column < kColumnCount; ++column) {
        const std::string text = GetCellText(row, column);
        if (!text.empty())
            codons.emplace_back(text);
    }
    return codons;
}

void PCodonGrid::ShowDegenerateCodon(int row, const std::string& codon)
{
    SetCellText(row, kDegenerateColumn, codon);
    Invalidate();
}

std::string PCodonGrid::GetCellText(int row, int column) const
{
    const auto* text = dynamic_cast<const PWR_CText*>(GetCell(row, column));
    return text != nullptr ? text->GetText() : std::string();
}

bool PCodonGrid::FindCell(const PWR_CPoint& point, int& row, int& column) const
{
    row = FindRow(point);
    if (row < 0)
        return false;
    for (column = 0; column < kColumnCount; ++column) {
        const PWR_CRect cell = GetCellGlobalRect(row, column);
        if (point.x >= cell.left && point.x < cell.right)
            return true;
    }
    return false;
}

void PCodonGrid::SetCellText(int row, int column, const std::string& text)
{
    Insert(new PWR_CText(this, PWR_CPoint(0, 0), text), row, column);
}

bool PCodonGrid::IsFreeCodonCell(int row, int column) const
{
    return column >= kFirstCodonColumn && GetCellText(row, column).empty();
}

void PCodonGrid::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    int row = 0;
    int column = 0;
    if (!locked && FindCell(point, row, column) && column >= kFirstCodonColumn && GetCell(row, column) != nullptr) {
        dragged = GetCell(row, column);
        dragRow = row;
        dragColumn = column;
        dragged->Hide();
        Invalidate();
    }
    PWR_CVariableGrid::MouseDown(point, button, shift, control);
}

void PCodonGrid::MouseUp(const PWR_CPoint& point, short button, bool shift, bool control)
{
    if (dragged == nullptr) {
        PWR_CVariableGrid::MouseUp(point, button, shift, control);
        return;
    }
    int row = 0;
    int column = 0;
    if (!FindCell(point, row, column) || !IsFreeCodonCell(row, column)) {
        PutBack();
        return;
    }
    const std::string codon = GetCellText(dragRow, dragColumn);
    const int fromRow = dragRow;
    Insert(nullptr, dragRow, dragColumn);
    dragged = nullptr;
    SetCellText(row, column, codon);
    Invalidate();
    rowChanged(fromRow);
    if (row != fromRow)
        rowChanged(row);
}

void PCodonGrid::PutBack()
{
    dragged->Show();
    dragged = nullptr;
    Invalidate();
}
