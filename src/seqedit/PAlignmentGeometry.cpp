#include "seqedit/PAlignmentGeometry.h"

#include <algorithm>

namespace {

constexpr std::size_t kNumberStep = 10;

std::string Fitted(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::string WithGroupBlanks(std::string text, std::size_t firstBlank, std::size_t groupSize)
{
    for (std::size_t at = firstBlank; at < text.size(); at += groupSize + 1)
        text.insert(at, 1, ' ');
    return text;
}

} // namespace

void PAlignmentGeometry::Layout(const Area& area, int blankWidth, int height, int leftMargin, std::size_t groups)
{
    residue = area;
    cellWidth = std::max(1, blankWidth);
    fontHeight = std::max(1, height);
    margin = leftMargin;
    groupSize = groups == 0 ? 10 : groups;
    lineHeight = fontHeight + 3;
    const int usableWidth = residue.right - residue.left - 7 * (margin / 2);
    visibleCells = usableWidth > 0 ? static_cast<std::size_t>(usableWidth / cellWidth) : 0;
    const int lines = (residue.bottom - residue.top - kTopOffset) / lineHeight - static_cast<int>(kFixedLines);
    rowsPerPage = lines > 0 ? static_cast<std::size_t>(lines) : 0;
}

std::size_t PAlignmentGeometry::CellIndex(std::size_t column, std::size_t groups)
{
    return column == 0 ? 0 : (column - 1) + (column - 1) / groups;
}

std::size_t PAlignmentGeometry::FirstVisibleColumn(std::size_t position, std::size_t groups)
{
    return position - position / (groups + 1) + 1;
}

std::size_t PAlignmentGeometry::LastVisibleColumn(std::size_t position, std::size_t cells, std::size_t groups)
{
    const std::size_t end = position + cells;
    return end - end / (groups + 1);
}

std::size_t PAlignmentGeometry::HorizontalMaximum(std::size_t longest, std::size_t groups)
{
    return CellIndex(longest, groups);
}

std::size_t PAlignmentGeometry::VerticalMaximum(std::size_t rows, std::size_t perPage)
{
    return rows > perPage ? rows - perPage : 0;
}

std::string PAlignmentGeometry::GroupFromColumn(const std::string& text, std::size_t column, std::size_t groups)
{
    const std::size_t offset = column % groups;
    return WithGroupBlanks(text, offset == 0 ? 1 : groups - offset + 1, groups);
}

std::string PAlignmentGeometry::GroupFromPosition(const std::string& text, std::size_t position, std::size_t groups)
{
    return WithGroupBlanks(text, groups - position % (groups + 1), groups);
}

std::size_t PAlignmentGeometry::FirstNumberedColumn(std::size_t firstVisible)
{
    return (firstVisible + kNumberStep - 1) / kNumberStep * kNumberStep;
}

std::string PAlignmentGeometry::RowLine(const std::string& row, std::size_t position) const
{
    const std::size_t first = FirstVisibleColumn(position);
    const std::size_t last = LastVisibleColumn(position);
    if (row.size() < first || last < first)
        return std::string(visibleCells, ' ');
    std::string line = GroupFromColumn(row.substr(first - 1, std::min(last, row.size()) - first + 1), first, groupSize);
    // A view that starts on the blank cell before a group shows that blank first.
    if (first > 1 && (first - 1) % groupSize == 0 && position % (groupSize + 1) != 0)
        line.insert(0, 1, ' ');
    return Fitted(std::move(line), visibleCells);
}

std::string PAlignmentGeometry::ConsensusLine(const std::string& consensus, std::size_t position) const
{
    return Fitted(GroupFromPosition(consensus, position, groupSize), visibleCells);
}

int PAlignmentGeometry::CellX(std::size_t column, std::size_t position) const
{
    const long cells = static_cast<long>(CellIndex(column, groupSize)) - static_cast<long>(position);
    const long shown = std::clamp<long>(cells, 0, static_cast<long>(visibleCells));
    return residue.left + margin + static_cast<int>(shown) * cellWidth;
}

int PAlignmentGeometry::Baseline(std::size_t line) const
{
    return residue.top + kTopOffset + static_cast<int>(line == 0 ? 0 : line - 1) * lineHeight;
}

std::size_t PAlignmentGeometry::ColumnAt(int x, std::size_t position) const
{
    const int inside = x - residue.left - margin;
    const std::size_t cell = inside < 0 ? 1 : static_cast<std::size_t>(inside / cellWidth) + 1;
    const std::size_t absolute = position + cell;
    const std::size_t column = absolute - absolute / (groupSize + 1);
    return absolute % (groupSize + 1) == 0 ? column + 1 : column;
}

std::size_t PAlignmentGeometry::LineAt(int y) const
{
    const int halfHeight = fontHeight / 2;
    if (y < residue.top + kTopOffset - halfHeight)
        return 0;
    const auto line = static_cast<std::size_t>((y - residue.top - kTopOffset + halfHeight + 4) / lineHeight + 1);
    return std::min(line, rowsPerPage + kFixedLines);
}

PAlignmentGeometry::Area PAlignmentGeometry::LineArea(std::size_t line, std::size_t column, std::size_t position) const
{
    const int baseline = Baseline(line);
    // One cell to the left as well: the blank before a group belongs to what is redrawn.
    return {std::max(residue.left, CellX(column, position) - cellWidth), baseline - fontHeight, residue.right,
            baseline + 4};
}
