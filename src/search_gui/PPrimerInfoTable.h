#pragma once

#include <array>
#include <cstddef>
#include <string>

class PWR_CSubview;
class PWR_CText;
class PWR_CVariableGrid;

// The primer information table of the design window: a header row and, under it, the figures
// of the sense primer, the anti-sense primer and the PCR product, nine value cells a row
// (rating, Seq No, length, Tm, GC%, dG, activity, degeneracy, optimal annealing temperature).
class PPrimerInfoTable {
public:
    enum Row { kSenseRow, kAntisenseRow, kProductRow, kRowCount };
    static constexpr std::size_t kValueColumns = 9;
    static constexpr int kGridRows = 4;
    static constexpr int kGridColumns = 10;
    using Cells = std::array<std::array<PWR_CText*, kValueColumns>, kRowCount>;

    // The headers and row labels into the grid, with new value cells showing "--" stored in
    // cells, and the column widths.
    static void BuildPrimerTable(PWR_CSubview& parent, PWR_CVariableGrid& grid, Cells& cells);
    // The header texts of a column, one line each.
    static std::array<std::string, 2> HeaderLines(std::size_t column);
    static const char* RowLabel(Row row);
    // Column widths in units, the row labels' column first.
    static constexpr std::array<int, kGridColumns> kColumnWidths = {70, 56, 60, 60, 40, 52, 69, 66, 92, 58};
    static constexpr int kHeaderHeight = 35;
};
