#pragma once
// The scrolling table of the Search Results window: a PVariableGrid without a heading row (the
// window puts its column headers above it), whose one selected row is framed. It knows nothing
// of primers; the window's row callbacks decide what a row shows.
#include "widgets/PVariableGrid.h"

class PSearchResultGrid : public PVariableGrid {
public:
    PSearchResultGrid(PWR_CSubview* parent, const PWR_CRect& region, int rows, int columns, long selectionMode,
                      long stretchColumn);

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    // The selection frame covers columns 0 to count - 1.
    void SetHighlightColumns(int count) { highlightColumns = count; }
    // Keeps the context for the row filler and makes the cells of every row.
    void BuildRows(void* context);
    // The item shown in the row that holds the cell, -1 for a cell of no row.
    long GetItemIndex(const PWR_CView* cell) const;
    // The selected item in single selection, else -1; -1 before any click.
    long GetSelectedItem() const;

    // A move to where the rows already stand refills nothing.
    void VScroll(int event, UNITS position) override;

protected:
    // Leaves room for the window's two-line column headers.
    UNITS TopMargin() const override;
    void DrawSelection(long item) const override;

private:
    int highlightColumns;
};
