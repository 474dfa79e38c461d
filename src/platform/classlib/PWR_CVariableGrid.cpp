/*
 * Keeps a table of view pointers beside two lists of sizes and derives a cell's rectangle by
 * adding up the sizes before it. A new row height, column width or placement offset goes through
 * PlaceCells, which moves the held views to match; Insert moves just the view it was given. The
 * table has one row per entry in rowHeights and one slot per entry in colWidths, so SetNumRows has
 * to change table and heights together.
 */
#include "platform/classlib/PWR_CVariableGrid.h"

#include "platform/toolkit/xvt_dwin.h"

#include <algorithm>

namespace {
// Start value for the search for the smallest extent in Fit; a result that reaches it becomes -1.
constexpr UNITS kNoSize = 2147483648.0f;
} // namespace

// Negative counts become zero. The table takes its shape from the two size lists, so it relies on
// their being declared before it in the class.
PWR_CVariableGrid::PWR_CVariableGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns)
    : PWR_CSubview(enclosure, region),
      rowHeights(static_cast<std::size_t>(std::max(rows, 0)), kDefaultRowHeight),
      colWidths(static_cast<std::size_t>(std::max(columns, 0)), kDefaultColWidth),
      cells(rowHeights.size(), std::vector<PWR_CView*>(colWidths.size(), nullptr))
{
}

const PWR_CTypeInfo& PWR_CVariableGrid::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20040, "CVariableGrid", {&PWR_CSubview::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_CVariableGrid::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PWR_CVariableGrid::SetNumRows(int count)
{
    count = std::max(count, 0);
    while (GetNumRows() > count) {
        // Deleting a view also takes it out of the grid's subviews, through the PWR_CView
        // destructor; empty cells hold null, which delete ignores.
        for (PWR_CView* view : cells.back())
            delete view;
        cells.pop_back();
        rowHeights.pop_back();
    }
    while (GetNumRows() < count) {
        rowHeights.push_back(defaultRowHeight);
        cells.emplace_back(colWidths.size(), nullptr);
    }
    Invalidate();
}

void PWR_CVariableGrid::SetRowHeight(int row, UNITS height)
{
    // A row outside the grid throws std::out_of_range here, before any view moves.
    rowHeights.at(row) = height;
    PlaceCells();
}

void PWR_CVariableGrid::SetColWidth(int column, UNITS width)
{
    colWidths.at(column) = width;
    PlaceCells();
}

void PWR_CVariableGrid::Insert(PWR_CView* view, int row, int column)
{
    PWR_CView*& cell = cells.at(row).at(column);
    // Putting a view into the cell it already occupies must not delete it.
    if (cell != nullptr && cell != view)
        delete cell;
    cell = view;
    // The other cells stand where the grid's measures put them; only the new one moves.
    PlaceCell(row, column, GetGlobalFrame());
    Invalidate();
}

PWR_CView* PWR_CVariableGrid::GetCell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= GetNumRows() || column >= GetNumCols())
        return nullptr;
    return cells[row][column];
}

std::optional<PWR_CVariableGrid::Position> PWR_CVariableGrid::GetPosition(const PWR_CView* view) const
{
    if (view == nullptr)
        return std::nullopt;
    for (int row = 0; row < GetNumRows(); ++row)
        for (int column = 0; column < GetNumCols(); ++column)
            if (cells[row][column] == view)
                return Position{row, column};
    return std::nullopt;
}

PWR_CView* PWR_CVariableGrid::Remove(int row, int column)
{
    PWR_CView*& cell = cells.at(row).at(column);
    PWR_CView* view = cell;
    cell = nullptr;
    Invalidate();
    return view;
}

PWR_CRect PWR_CVariableGrid::GetCellGlobalRect(int row, int column) const
{
    const PWR_CRect frame = GetGlobalFrame();
    // With default sizes and a frame at 0, 0, row 2 and column 1 give left 60, top 40, right 120
    // and bottom 60.
    UNITS top = frame.top;
    for (int r = 0; r < row; ++r)
        top += rowHeights[r];
    UNITS left = frame.left;
    for (int c = 0; c < column; ++c)
        left += colWidths[c];
    return PWR_CRect(left, top, left + colWidths.at(column), top + rowHeights.at(row));
}

int PWR_CVariableGrid::FindRow(const PWR_CPoint& point) const
{
    const PWR_CRect frame = GetGlobalFrame();
    if (!frame.IsPointInRect(point))
        return -1;
    UNITS top = frame.top;
    for (int row = 0; row < GetNumRows(); ++row) {
        // A row owns its top edge but not its bottom one: with rows 20 high, a point 20 below the
        // frame's top is in row 1.
        if (point.y >= top && point.y < top + rowHeights[row])
            return row;
        top += rowHeights[row];
    }
    return -1;
}

// Kind 0 takes the largest extent, but at least start; other kinds take the smallest and ignore
// start. Extents of 50 and 80 with start 60 and margin 2 give 84 for kind 0 and 54 otherwise.
// Without a view the result is -1, and the callers leave the size as it is.
UNITS PWR_CVariableGrid::Fit(const std::vector<PWR_CView*>& views, int kind, UNITS start, UNITS margin,
                             bool width) const
{
    UNITS size = kind == 0 ? start : kNoSize;
    bool any = false;
    for (const PWR_CView* view : views) {
        if (view == nullptr)
            continue;
        any = true;
        const UNITS extent = width ? view->GetFrame().Width() : view->GetFrame().Height();
        size = kind == 0 ? std::max(size, extent) : std::min(size, extent);
    }
    size += 2 * margin;
    return any && size < kNoSize ? size : -1;
}

void PWR_CVariableGrid::AdjustCol(int column, int kind, UNITS margin)
{
    std::vector<PWR_CView*> views;
    for (const auto& row : cells)
        views.push_back(row.at(column));
    if (const UNITS size = Fit(views, kind, defaultColWidth, margin, true); size >= 0)
        SetColWidth(column, size);
}

void PWR_CVariableGrid::AdjustRow(int row, int kind, UNITS margin)
{
    if (const UNITS size = Fit(cells.at(row), kind, defaultRowHeight, margin, false); size >= 0)
        SetRowHeight(row, size);
}

void PWR_CVariableGrid::FitRowsToHeight()
{
    // Counts in default heights, whatever the rows measure now: a height of 110 with a default of
    // 20 gives 5 rows. Fewer rows than before means that the views in the surplus ones are
    // deleted.
    const int fitting = std::max(1, static_cast<int>(GetFrame().Height() / defaultRowHeight));
    SetNumRows(fitting);
}

void PWR_CVariableGrid::PlaceCells()
{
    const PWR_CRect frame = GetGlobalFrame();
    for (int row = 0; row < GetNumRows(); ++row) {
        for (int column = 0; column < GetNumCols(); ++column)
            PlaceCell(row, column, frame);
    }
    Invalidate();
}

void PWR_CVariableGrid::PlaceCell(int row, int column, const PWR_CRect& frame)
{
    PWR_CView* view = cells[row][column];
    if (view == nullptr)
        return;
    const PWR_CRect cell = GetCellGlobalRect(row, column);
    // Move wants coordinates inside the grid, so the grid's window origin is taken off again. A
    // cell 60 right and 20 down puts its view at 62, 22 with the default placement.
    view->Move(PWR_CPoint(cell.left - frame.left + placement.x, cell.top - frame.top + placement.y));
}

PWR_CView* PWR_CVariableGrid::FindHitView(const PWR_CPoint& point)
{
    PWR_CView* hit = PWR_CSubview::FindHitView(point);
    // A miss stays null, and native views pass through; a hit on another view, however deeply
    // nested, turns into the grid.
    if (hit == nullptr || hit == this || hit->IsNative())
        return hit;
    return this;
}

void PWR_CVariableGrid::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    const CBRUSH face{PAT_SOLID, GetEnvironment().GetBackgroundColor()};
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_GRAY};
    xvt_dwin_set_cbrush(win, &face);
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_draw_rect(win, &frame);
    for (int row = 0; row < GetNumRows(); ++row) {
        for (int column = 0; column < GetNumCols(); ++column) {
            const RCT cell = GetCellGlobalRect(row, column).ToRCT();
            // A cell draws its bottom and right lines; the top and left ones come from its
            // neighbours or from the outline drawn before the loop.
            xvt_dwin_draw_set_pos(win, PNT{cell.left, cell.bottom});
            xvt_dwin_draw_line(win, PNT{cell.right, cell.bottom});
            xvt_dwin_draw_line(win, PNT{cell.right, cell.top});
        }
    }
}
