#include "widgets/PVariableGrid.h"

#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_dwin.h"

#include <algorithm>

PVariableGrid::PVariableGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns,
                             long mode, long stretch)
    : PWR_CVariableGrid(enclosure, region, rows + 1, columns + 1), lastColumn(columns), selectionMode(mode),
      stretchColumn(stretch)
{
    scrollBar = new PWR_NScrollBar(this, PWR_CRect(20, 20, 50, 50));
    scrollBar->SetRange(0, 0);
    scrollBar->SetPosition(0);
    scrollBar->SetLineStep(1);
    scrollBar->SetPageStep(20);
    SetGlue(0xFF00FF);
}

PVariableGrid::PVariableGrid(NoHeading, PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns,
                             long mode, long stretch)
    : PVariableGrid(enclosure, region, rows, columns, mode, stretch)
{
    firstDataRow = 0;
}

PVariableGrid::~PVariableGrid() = default;

const PWR_CTypeInfo& PVariableGrid::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20620, "PVariableGrid", {&PWR_CVariableGrid::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PVariableGrid::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PVariableGrid::SetRowCallbacks(RowBuilder rowBuilder, RowFiller rowFiller)
{
    builder = rowBuilder;
    filler = rowFiller;
}

void PVariableGrid::SetRowCount(long count)
{
    rowCount = count;
    DoSize(PWR_CRect());
}

void PVariableGrid::AdjustColumns(UNITS margin)
{
    for (int column = 0; column < GetNumCols(); ++column)
        AdjustCol(column, 0, margin);
    SetColWidth(static_cast<int>(lastColumn), 17);
    PlaceScrollBar();
}

void PVariableGrid::DoSize(const PWR_CRect&)
{
    const PWR_CRect outer = GetEnclosure() != nullptr ? GetEnclosure()->GetLocalFrame() : GetFrame();
    const PWR_CRect frame = GetFrame();
    PWR_CSubview::Size(PWR_CRect(frame.left, outer.top + TopMargin(), frame.right, outer.bottom - 5));
    FitRowsToHeight();
    if (stretchColumn >= 0 && stretchColumn != lastColumn) {
        const auto column = static_cast<int>(stretchColumn);
        SetColWidth(column, GetColWidth(column) + (outer.Width() - GetFrame().Width()) - 10);
    }
    if (rowCount < GetNumRows() - firstDataRow)
        SetNumRows(static_cast<int>(rowCount + firstDataRow));
    std::vector<PWR_CView*> made(static_cast<std::size_t>(lastColumn), nullptr);
    for (int row = firstDataRow; row < GetNumRows() && builder != nullptr; ++row) {
        if (GetCell(row, 0) != nullptr)
            continue;
        builder(this, made.data());
        for (int column = 0; column < lastColumn; ++column)
            Insert(made[static_cast<std::size_t>(column)], row, column);
    }
    scrollBar->SetRange(0, static_cast<int>(std::max(0L, rowCount - GetNumRows() + firstDataRow)));
    scrollBar->SetPosition(static_cast<int>(topRow));
    VScroll(0, static_cast<UNITS>(scrollBar->GetPosition()));
    PlaceScrollBar();
}

void PVariableGrid::PlaceScrollBar()
{
    const PWR_CRect local = GetLocalFrame();
    scrollBar->Size(PWR_CRect(local.right - 18, local.top, local.right, local.bottom));
}

void PVariableGrid::VScroll(int event, UNITS position)
{
    if (event == SC_THUMBTRACK)
        return;
    topRow = static_cast<long>(position);
    std::vector<PWR_CView*> cells(static_cast<std::size_t>(lastColumn), nullptr);
    for (int row = firstDataRow; row < GetNumRows() && filler != nullptr; ++row) {
        for (int column = 0; column < lastColumn; ++column)
            cells[static_cast<std::size_t>(column)] = GetCell(row, column);
        filler(context, topRow + row - firstDataRow, cells.data());
    }
    Invalidate();
}

// The wheel over the rows scrolls them as it would over the grid's own bar.
void PVariableGrid::MouseWheel(const PWR_CPoint&, int delta)
{
    scrollBar->Wheel(delta);
}

void PVariableGrid::MouseDown(const PWR_CPoint& point, short, bool shift, bool control)
{
    const int gridRow = FindRow(point);
    if (!IsDataRow(gridRow))
        return;
    const long row = topRow + gridRow - firstDataRow;
    if (selectionMode == kSingleSelection) {
        selection.insert(selection.begin(), row);
        SendSelection();
        return;
    }
    if (shift && control) {
        Invalidate();
        return;
    }
    if (shift)
        SelectRange(row);
    else if (control)
        ToggleRow(row);
    else
        selection.assign(1, row);
    SendSelection();
}

void PVariableGrid::ClearSelection()
{
    selection.clear();
    Invalidate();
}

void PVariableGrid::SelectRow(long row)
{
    selection.assign(1, row);
    const long shown = GetNumRows() - firstDataRow;
    if (row < topRow || row >= topRow + shown) {
        scrollBar->SetPosition(static_cast<int>(std::clamp(row, 0L, static_cast<long>(scrollBar->GetHigh()))));
        VScroll(SC_THUMB, static_cast<UNITS>(scrollBar->GetPosition()));
    }
    Invalidate();
}

void PVariableGrid::SelectRange(long row)
{
    if (selection.empty()) {
        selection.assign(1, row);
        return;
    }
    const long first = selection.front();
    if (row <= first) {
        selection.clear();
        for (long r = first; r >= row; --r)
            selection.push_back(r);
        return;
    }
    const long lastShown = topRow + GetNumRows() - firstDataRow;
    long anchor = first;
    for (long selected : selection) {
        if (selected <= lastShown)
            anchor = std::min(anchor, selected);
    }
    selection.clear();
    for (long r = anchor; r <= row; ++r)
        selection.push_back(r);
}

void PVariableGrid::ToggleRow(long row)
{
    const auto found = std::find(selection.begin(), selection.end(), row);
    if (found == selection.end())
        selection.push_back(row);
    else if (selection.size() > 1)
        selection.erase(found);
}

void PVariableGrid::SendSelection()
{
    Invalidate();
    std::vector<long> rows = selection;
    DoCommand(clickCommand, &rows);
}

void PVariableGrid::Draw(const PWR_CRect& clip)
{
    PWR_CVariableGrid::Draw(clip);
    if (selection.empty())
        return;
    if (selectionMode == kSingleSelection) {
        DrawSelection(selection.front());
        return;
    }
    for (long row : selection)
        DrawSelection(row);
}

void PVariableGrid::DrawSelection(long dataRow) const
{
    const int row = GridRowOf(dataRow);
    if (!IsDataRow(row))
        return;
    const PWR_CRect first = GetCellGlobalRect(row, 0);
    const PWR_CRect last = GetCellGlobalRect(row, static_cast<int>(lastColumn));
    const RCT area{static_cast<int>(first.left) + 1, static_cast<int>(first.top) + 1, static_cast<int>(last.right),
                   static_cast<int>(last.bottom)};
    WINDOW win = GetXVTWindow();
    const CPEN none{1, PAT_HOLLOW, P_SOLID, kHighlight};
    const CBRUSH fill{PAT_SOLID, kHighlight};
    xvt_dwin_set_cpen(win, &none);
    xvt_dwin_set_cbrush(win, &fill);
    xvt_dwin_draw_rect(win, &area);
}
