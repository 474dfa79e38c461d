#pragma once
// The cells of the Tiling Panel window's table: along the reference, a row for each primer of
// each amplicon (left, then right) and a row for each gap with its reason. Positions are
// written as the user counts bases, from 1, both ends in.
#include "platform/classlib/PWR_CTableSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class PTileDesign;

class PTileTableSource : public PWR_CTableSource {
public:
    enum Column {
        kAmpliconColumn,
        kPoolColumn,
        kNameColumn,
        kFromColumn,
        kToColumn,
        kSequenceColumn,
        kTmColumn,
        kGcColumn,
        kFreeEnergyColumn,
        kDegeneracyColumn,
        kColumns
    };

    // What a row shows: a primer (its index in the design) or a gap (its index).
    struct Row {
        bool gap = false;
        std::size_t index = 0;
    };

    // The temperature the design's free energies are given at, for a column's title: "37 °C",
    // or "? °C" for a design saved before it was kept.
    static std::string CelsiusOf(const PTileDesign& design);

    // The rows of the design, or none without one.
    void SetDesign(const PTileDesign* design);
    const std::vector<Row>& GetRows() const { return rows; }
    // The row of a primer of the design.
    std::optional<int> RowOfPrimer(std::size_t primer) const;

    int GetNumRows() const override { return static_cast<int>(rows.size()); }
    int GetNumCols() const override { return kColumns; }
    std::string GetCellText(int row, int column) const override;
    std::string GetColumnTitle(int column) const override;

private:
    std::string PrimerCell(std::size_t primer, int column) const;
    std::string GapCell(std::size_t gap, int column) const;

    const PTileDesign* design = nullptr;
    std::vector<Row> rows;
    // The amplicon of each primer of the design, by index; none for a primer no amplicon holds.
    std::vector<std::optional<std::size_t>> ampliconOf;
};
