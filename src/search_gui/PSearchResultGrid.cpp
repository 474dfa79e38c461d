#include "search_gui/PSearchResultGrid.h"

#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"

PSearchResultGrid::PSearchResultGrid(PWR_CSubview* parent, const PWR_CRect& region, int rows, int columns,
                                     long selectionMode, long stretchColumn)
    : PVariableGrid(NoHeading{}, parent, region, rows, columns, selectionMode, stretchColumn),
      highlightColumns(columns)
{
}

const PWR_CTypeInfo& PSearchResultGrid::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20627, "PSearchResultGrid", {&PWR_CVariableGrid::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PSearchResultGrid::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PSearchResultGrid::BuildRows(void* context)
{
    SetContext(context);
    DoSize(PWR_CRect());
}

long PSearchResultGrid::GetItemIndex(const PWR_CView* cell) const
{
    const auto position = GetPosition(cell);
    return position && IsDataRow(position->row) ? GetTopRow() + position->row - GetFirstDataRow() : -1;
}

long PSearchResultGrid::GetSelectedItem() const
{
    const std::vector<long> selected = GetSelectedRows();
    return selected.empty() ? -1 : selected.front();
}

void PSearchResultGrid::VScroll(int event, UNITS position)
{
    if (event != 0 && static_cast<long>(position) == GetTopRow())
        return;
    PVariableGrid::VScroll(event, position);
}

UNITS PSearchResultGrid::TopMargin() const
{
    return static_cast<UNITS>(2 * PCGlobalUser::Current().GetLineHeight() + 13 + 9);
}

void PSearchResultGrid::DrawSelection(long item) const
{
    const int row = GridRowOf(item);
    if (!IsDataRow(row) || highlightColumns < 1)
        return;
    const PWR_CRect first = GetCellGlobalRect(row, 0);
    const PWR_CRect last = GetCellGlobalRect(row, highlightColumns - 1);
    const RCT frame{static_cast<int>(first.left) + 1, static_cast<int>(first.top) + 1, static_cast<int>(last.right),
                    static_cast<int>(last.bottom)};
    WINDOW win = GetXVTWindow();
    const CPEN pen{2, PAT_SOLID, P_SOLID, COLOR_BLACK};
    const CBRUSH hollow{PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &hollow);
    xvt_dwin_draw_rect(win, &frame);
}
