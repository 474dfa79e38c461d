#pragma once
// Where the alignment view puts its text: a name column at the left, then the residue area with
// the majority and minority consensus lines, the column-number line and one line a visible row.
// Residues go in groups with one blank cell after every complete group; the horizontal position
// counts cells (blank group cells included) and the vertical position counts rows scrolled off.
// Columns and rows are 1-based; lines are 1 majority, 2 minority, 3 numbers, 4 on rows.
#include <cstddef>
#include <string>

class PAlignmentGeometry {
public:
    // Baseline of the majority line below the residue area's top.
    static constexpr int kTopOffset = 20;
    static constexpr std::size_t kNameLength = 15;
    static constexpr std::size_t kFixedLines = 3;

    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // residue: the residue area in the view's coordinates; cellWidth: the width of a blank;
    // fontHeight: leading + ascent + descent; margin: space left of the first residue cell.
    void Layout(const Area& residue, int cellWidth, int fontHeight, int margin, std::size_t groupSize);

    std::size_t GetGroupSize() const { return groupSize; }
    std::size_t GetVisibleCells() const { return visibleCells; }
    std::size_t GetRowsPerPage() const { return rowsPerPage; }
    int GetLineHeight() const { return lineHeight; }
    int GetCellWidth() const { return cellWidth; }
    int GetFontHeight() const { return fontHeight; }
    int GetMargin() const { return margin; }
    const Area& GetResidueArea() const { return residue; }

    static std::size_t CellIndex(std::size_t column, std::size_t groupSize);
    static std::size_t FirstVisibleColumn(std::size_t position, std::size_t groupSize);
    static std::size_t LastVisibleColumn(std::size_t position, std::size_t visibleCells, std::size_t groupSize);
    // The horizontal bar's maximum: the cell index of the longest row's last column.
    static std::size_t HorizontalMaximum(std::size_t longest, std::size_t groupSize);
    // The vertical bar's maximum.
    static std::size_t VerticalMaximum(std::size_t rows, std::size_t rowsPerPage);
    // The text whose first residue is in `column` with a blank after every complete group;
    // never a blank at the end.
    static std::string GroupFromColumn(const std::string& text, std::size_t column, std::size_t groupSize);
    // The same for a text whose first character lies at cell `position`.
    static std::string GroupFromPosition(const std::string& text, std::size_t position, std::size_t groupSize);
    // The first column numbered on the column-number line: the next multiple of 10.
    static std::size_t FirstNumberedColumn(std::size_t firstVisible);

    std::size_t FirstVisibleColumn(std::size_t position) const { return FirstVisibleColumn(position, groupSize); }
    std::size_t LastVisibleColumn(std::size_t position) const
    {
        return LastVisibleColumn(position, visibleCells, groupSize);
    }
    // The residue line of a row as shown from `position`: the visible residues grouped, padded
    // with blanks to the visible cells.
    std::string RowLine(const std::string& row, std::size_t position) const;
    // A consensus string that starts at the first visible column, as shown.
    std::string ConsensusLine(const std::string& consensus, std::size_t position) const;

    // The x of a column's cell, kept within the visible cells.
    int CellX(std::size_t column, std::size_t position) const;
    // The baseline of a line (1-based).
    int Baseline(std::size_t line) const;
    // The column under x; a blank group cell gives the column after it.
    std::size_t ColumnAt(int x, std::size_t position) const;
    // The line under y: 0 above the first line, at most the last visible row's line.
    std::size_t LineAt(int y) const;
    // The area that the line's text covers from the column to the right edge.
    Area LineArea(std::size_t line, std::size_t column, std::size_t position) const;

private:
    Area residue;
    std::size_t groupSize = 10;
    std::size_t visibleCells = 0;
    std::size_t rowsPerPage = 0;
    int lineHeight = 1;
    int cellWidth = 1;
    int fontHeight = 1;
    int margin = 0;
};
