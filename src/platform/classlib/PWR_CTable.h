#pragma once
// A table that shows a read-only source; choosing rows sends the command with the table as
// data. Rows may have a font and text colour of their own; a cell text with a line break shows
// on two lines. Resizing a row or a column is first reported as a table event, which the
// window may refuse.
#include "platform/classlib/PWR_CFont.h"
#include "platform/classlib/PWR_CNativeView.h"

#include <vector>

class PWR_CTableSource;
class PWR_QtTableModel;

class PWR_CTable : public PWR_CNativeView {
public:
    enum class Selection { OneRow, SeveralRows };

    PWR_CTable(PWR_CSubview* enclosure, const PWR_CRect& region);

    // The source is not owned and must outlive the table or be replaced first.
    void SetSource(const PWR_CTableSource* source);
    // The source's contents changed.
    void Refresh();
    void SetColWidth(int column, int width);
    int GetColWidth(int column) const;
    // The last column takes the width the others leave, so that the table never scrolls
    // sideways for it.
    void FillWidthWithLastColumn();
    // Several rows: Shift extends the selection, Control adds or drops a row.
    void SetSelectionPolicy(Selection policy);
    // -1 when no row is chosen.
    int GetSelectedRow() const;
    // In ascending order.
    std::vector<int> GetSelectedRows() const;
    void SelectRow(int row);
    std::string GetShownText(int row, int column) const;

    void SetDefaultRowHeight(UNITS height);
    void SetRow(int row, const PWR_CFont& font, COLOR textColor);
    // Asks for a row height; the window may refuse it.
    void SetRow(int row, UNITS height);
    UNITS GetRowHeight(int row) const;
    COLOR GetRowTextColor(int row) const;
    PWR_CFont GetRowFont(int row) const;

private:
    // Reports the resize; false when the window refused it.
    bool Allow(int type, int index, int size);
    void SectionResized(bool rows, int index, int oldSize, int newSize);

    PWR_QtTableModel* model;
    bool resizing = false;
};
