#include "widgets/PMarkGrid.h"

#include "platform/toolkit/xvt_dwin.h"

PMarkGrid::PMarkGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns)
    : PWR_CVariableGrid(enclosure, region, rows, columns)
{
    SetGlue(0xFFFF00FF);
}

void PMarkGrid::ClearMarks()
{
    for (int row = 1; row <= LastRow(); ++row)
        marks[static_cast<std::size_t>(row)] = 0;
}

int PMarkGrid::GetSingleMarkedRow() const
{
    int found = 0;
    for (int row = 1; row <= LastRow(); ++row) {
        if (marks[static_cast<std::size_t>(row)] == 0)
            continue;
        if (found != 0)
            return -1;
        found = row;
    }
    return found;
}

void PMarkGrid::AdjustAllCells(UNITS margin)
{
    for (int row = 0; row < GetNumRows(); ++row)
        AdjustRow(row, 0, margin);
    for (int column = 0; column < GetNumCols(); ++column)
        AdjustCol(column, 0, margin);
}

void PMarkGrid::MouseDown(const PWR_CPoint& point, short, bool shift, bool control)
{
    const int clicked = FindRow(point);
    if (clicked < 1 || clicked >= kMaxRows)
        return;
    if (shift && !control) {
        int first = 0;
        while (first <= LastRow() && marks[static_cast<std::size_t>(first)] == 0)
            ++first;
        if (first <= LastRow() && first <= clicked) {
            for (int row = first; row <= clicked; ++row)
                marks[static_cast<std::size_t>(row)] = 1;
        }
    } else if (control && !shift) {
        auto& mark = marks[static_cast<std::size_t>(clicked)];
        mark = mark == 0 ? 1 : 0;
    } else if (!shift && !control) {
        ClearMarks();
        marks[static_cast<std::size_t>(clicked)] = 1;
    }
    Invalidate();
    DoCommand(clickCommand, this);
}

void PMarkGrid::Draw(const PWR_CRect& clip)
{
    PWR_CVariableGrid::Draw(clip);
    WINDOW win = GetXVTWindow();
    const CPEN none{1, PAT_HOLLOW, P_SOLID, kHighlight};
    const CBRUSH fill{PAT_SOLID, kHighlight};
    for (int row = 1; row <= LastRow(); ++row) {
        if (marks[static_cast<std::size_t>(row)] == 0)
            continue;
        const PWR_CRect first = GetCellGlobalRect(row, 0);
        const PWR_CRect last = GetCellGlobalRect(row, GetNumCols() - 1);
        const RCT area{static_cast<int>(first.left) + 1, static_cast<int>(first.top) + 1,
                       static_cast<int>(last.right), static_cast<int>(last.bottom)};
        xvt_dwin_set_cpen(win, &none);
        xvt_dwin_set_cbrush(win, &fill);
        xvt_dwin_draw_rect(win, &area);
    }
}
