#pragma once
// A table that shows a read-only source; choosing a row sends the command with the table as
// data.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_CTableSource;
class PWR_QtTableModel;

class PWR_CTable : public PWR_CNativeView {
public:
    PWR_CTable(PWR_CSubview* enclosure, const PWR_CRect& region);

    // The source is not owned and must outlive the table or be replaced first.
    void SetSource(const PWR_CTableSource* source);
    // The source's contents changed.
    void Refresh();
    void SetColWidth(int column, int width);
    // -1 when no row is chosen.
    int GetSelectedRow() const;
    void SelectRow(int row);
    std::string GetShownText(int row, int column) const;

private:
    PWR_QtTableModel* model;
};
