#pragma once

#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeSites3.h"
#include "platform/classlib/PWR_CTableSource.h"

#include <vector>

// The cells of the sites table: number, name, site or motif, count and positions.
class PSitesTableSource : public PWR_CTableSource {
public:
    static constexpr int columnCount = 5;
    // They fit the window's width beside a vertical scroll bar.
    static constexpr int columnWidths[columnCount] = {35, 110, 125, 55, 225};

    PSitesTableSource(PEnzymeList::Kind kind, std::vector<PEnzymeSites3> rows) : kind(kind), rows(std::move(rows)) {}

    int GetNumRows() const override { return static_cast<int>(rows.size()); }
    int GetNumCols() const override { return columnCount; }
    std::string GetCellText(int row, int column) const override;
    std::string GetColumnTitle(int column) const override;

private:
    PEnzymeList::Kind kind;
    std::vector<PEnzymeSites3> rows;
};
