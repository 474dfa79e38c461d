#pragma once
// What a table shows: a read-only source of rows and columns of text.
#include <string>

class PWR_CTableSource {
public:
    virtual ~PWR_CTableSource() = default;
    virtual int GetNumRows() const = 0;
    virtual int GetNumCols() const = 0;
    virtual std::string GetCellText(int row, int column) const = 0;
    virtual std::string GetColumnTitle(int column) const;
};
