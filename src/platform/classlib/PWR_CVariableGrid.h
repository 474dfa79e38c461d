#pragma once
// A grid of cells with rows and columns of their own heights and widths. Each cell may hold one
// view, placed at the grid's placement offset inside the cell. Clicks on the cells reach the
// grid itself; native controls among its subviews (a scroll bar) keep their own.
#include "platform/classlib/PWR_CSubview.h"

#include <optional>
#include <vector>

class PWR_CVariableGrid : public PWR_CSubview {
public:
    static constexpr UNITS kDefaultRowHeight = 20;
    static constexpr UNITS kDefaultColWidth = 60;

    PWR_CVariableGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns);

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    int GetNumRows() const { return static_cast<int>(rowHeights.size()); }
    int GetNumCols() const { return static_cast<int>(colWidths.size()); }
    // Removes the rows past the count (their views go) or adds rows of the default height.
    void SetNumRows(int count);
    UNITS GetRowHeight(int row) const { return rowHeights.at(row); }
    void SetRowHeight(int row, UNITS height);
    UNITS GetColWidth(int column) const { return colWidths.at(column); }
    void SetColWidth(int column, UNITS width);
    UNITS GetDefaultRowHeight() const { return defaultRowHeight; }
    void SetDefaultRowHeight(UNITS height) { defaultRowHeight = height; }
    UNITS GetDefaultColWidth() const { return defaultColWidth; }
    void SetDefaultColWidth(UNITS width) { defaultColWidth = width; }
    void SetPlacementOffset(const PWR_CPoint& offset)
    {
        placement = offset;
        PlaceCells();
    }

    // The view (a subview of the grid) goes into the cell; the cell's former view is deleted.
    void Insert(PWR_CView* view, int row, int column);
    PWR_CView* GetCell(int row, int column) const;
    struct Position {
        int row;
        int column;
        bool operator==(const Position&) const = default;
    };
    // The cell that holds the view; none when no cell does.
    std::optional<Position> GetPosition(const PWR_CView* view) const;
    // Takes the view out of its cell and hands it back, still a subview of the grid (to be
    // inserted again or deleted by the caller); null when the cell is empty.
    PWR_CView* Remove(int row, int column);
    // The cell in window coordinates.
    PWR_CRect GetCellGlobalRect(int row, int column) const;
    // The row under the point (window coordinates), -1 outside the rows.
    int FindRow(const PWR_CPoint& point) const;
    // Fits the column to the widest of its views plus twice the margin (kind 0).
    void AdjustCol(int column, int kind, UNITS margin);
    void AdjustRow(int row, int kind, UNITS margin);

    PWR_CView* FindHitView(const PWR_CPoint& point) override;
    void Draw(const PWR_CRect& clip) override;

protected:
    // Rows that fit into the height, at least one.
    void FitRowsToHeight();
    void PlaceCells();
    // Moves the view of one cell to the cell; frame is the grid's global frame.
    void PlaceCell(int row, int column, const PWR_CRect& frame);

private:
    UNITS Fit(const std::vector<PWR_CView*>& views, int kind, UNITS start, UNITS margin, bool width) const;

    std::vector<UNITS> rowHeights;
    std::vector<UNITS> colWidths;
    std::vector<std::vector<PWR_CView*>> cells;
    UNITS defaultRowHeight = kDefaultRowHeight;
    UNITS defaultColWidth = kDefaultColWidth;
    PWR_CPoint placement{2, 2};
};
