#pragma once

#include "platform/classlib/PWR_CVariableGrid.h"

#include <vector>

class PWR_NScrollBar;

// A scrolling table of data rows shown through a fixed set of grid rows, which the owner's row
// builder makes once and its row filler refills. Row 0 is the heading; the last column holds
// the grid's own scroll bar. Every change of the selection is sent as the click command with
// the list of selected rows.
class PVariableGrid : public PWR_CVariableGrid {
public:
    using RowBuilder = void (*)(PWR_CVariableGrid* grid, PWR_CView** cells);
    using RowFiller = int (*)(void* context, long dataRow, PWR_CView** cells);
    static constexpr long kSingleSelection = 1;
    static constexpr COLOR kHighlight = 0x008080;

    PVariableGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns, long selectionMode,
                  long stretchColumn);
    ~PVariableGrid() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    void SetRowCallbacks(RowBuilder builder, RowFiller filler);
    void SetContext(void* newContext) { context = newContext; }
    void SetClickCommand(long command) { clickCommand = command; }
    void SetRowCount(long count);
    long GetRowCount() const { return rowCount; }
    void AdjustColumns(UNITS margin);
    // A copy of the selected data rows.
    std::vector<long> GetSelectedRows() const { return selection; }
    // Forgets the selection, as when the rows it named are gone.
    void ClearSelection();
    // Selects the one data row and scrolls it into view when it is not shown.
    void SelectRow(long row);
    long GetTopRow() const { return topRow; }
    PWR_NScrollBar* GetScrollBar() const { return scrollBar; }

    // Lays the grid out over its enclosure's height whenever the enclosure changes size.
    void DoSize(const PWR_CRect& rect) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void Draw(const PWR_CRect& clip) override;
    void VScroll(int event, UNITS position) override;
    void MouseWheel(const PWR_CPoint& point, int delta) override;

protected:
    // A grid without the heading row: its data rows start at grid row 0.
    struct NoHeading {};
    PVariableGrid(NoHeading, PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns,
                  long selectionMode, long stretchColumn);
    // The space between the enclosure's top and the grid.
    virtual UNITS TopMargin() const { return 5; }
    // Marks a selected data row that is shown; the grid's cells are drawn already.
    virtual void DrawSelection(long dataRow) const;
    // The grid row that shows the data row; outside the data rows when it is not shown.
    int GridRowOf(long dataRow) const { return static_cast<int>(dataRow - topRow) + firstDataRow; }
    bool IsDataRow(int gridRow) const { return gridRow >= firstDataRow && gridRow < GetNumRows(); }
    int GetFirstDataRow() const { return firstDataRow; }
    long GetLastColumn() const { return lastColumn; }

private:
    void SelectRange(long row);
    void ToggleRow(long row);
    void PlaceScrollBar();
    void SendSelection();

    PWR_NScrollBar* scrollBar;
    RowFiller filler = nullptr;
    RowBuilder builder = nullptr;
    void* context = nullptr;
    long rowCount = 0;
    long lastColumn;
    std::vector<long> selection;
    long topRow = 0;
    long clickCommand = 0;
    long selectionMode;
    long stretchColumn;
    int firstDataRow = 1;
};
