#include "align/PAlignmentBlock.h"

#include <algorithm>

namespace {

constexpr char kGap = '-';

bool IsGapAt(const std::string& row, std::size_t column)
{
    return column >= 1 && column <= row.size() && row[column - 1] == kGap;
}

} // namespace

bool PAlignmentBlock::IsInside(const std::string& row, const Range& block)
{
    return block.first >= 1 && block.first <= block.last && block.last <= row.size();
}

std::optional<PAlignmentBlock::Range> PAlignmentBlock::RunAround(const std::string& row, std::size_t column)
{
    if (column == 0 || column > row.size() || IsGapAt(row, column))
        return std::nullopt;
    const std::size_t index = column - 1;
    const std::size_t gapBefore = index == 0 ? std::string::npos : row.rfind(kGap, index - 1);
    const std::size_t gapAfter = row.find(kGap, index);
    if (gapBefore == std::string::npos && gapAfter == std::string::npos)
        return std::nullopt;
    const std::size_t first = gapBefore == std::string::npos ? 1 : gapBefore + 2;
    const std::size_t last = gapAfter == std::string::npos ? row.size() : gapAfter;
    return Range{first, last};
}

std::size_t PAlignmentBlock::GapsBefore(const std::string& row, const Range& block)
{
    if (!IsInside(row, block))
        return 0;
    std::size_t gaps = 0;
    while (gaps + 1 < block.first && IsGapAt(row, block.first - gaps - 1))
        ++gaps;
    return gaps;
}

std::size_t PAlignmentBlock::GapsAfter(const std::string& row, const Range& block)
{
    if (!IsInside(row, block))
        return 0;
    std::size_t gaps = 0;
    while (IsGapAt(row, block.last + gaps + 1))
        ++gaps;
    return gaps;
}

std::size_t PAlignmentBlock::MoveLeft(std::string& row, Range& block, std::size_t cells)
{
    const std::size_t moved = std::min(cells, GapsBefore(row, block));
    if (moved == 0)
        return 0;
    const bool endsRow = block.last == row.size();
    if (!endsRow)
        row.insert(block.last, moved, kGap);
    row.erase(block.first - 1 - moved, moved);
    block.first -= moved;
    block.last -= moved;
    return moved;
}

std::size_t PAlignmentBlock::MoveRight(std::string& row, Range& block, std::size_t cells)
{
    if (!IsInside(row, block) || block.last == row.size())
        return 0;
    const std::size_t moved = std::min(cells, GapsAfter(row, block));
    if (moved == 0)
        return 0;
    row.erase(block.last, moved);
    row.insert(block.first - 1, moved, kGap);
    block.first += moved;
    block.last += moved;
    return moved;
}

bool PAlignmentBlock::IsBetweenGaps(const std::string& row, const Range& match)
{
    if (!IsInside(row, match) || row.find(kGap, match.first - 1) <= match.last - 1)
        return false;
    const bool startsRow = match.first == 1;
    const bool endsRow = match.last == row.size();
    if (startsRow && endsRow)
        return false;
    return (startsRow || IsGapAt(row, match.first - 1)) && (endsRow || IsGapAt(row, match.last + 1));
}
