#include "seqedit_gui/PSeqTextGeometry.h"

#include <algorithm>

namespace {
// The click point's x is taken 3 units early, so a click on a letter's right half lands after it.
constexpr int clickOffset = PSeqTextGeometry::kNumberColumn - 3;
constexpr int pointDrop = 3;
constexpr int rowMargin = 13;
} // namespace

void PSeqTextGeometry::Layout(const PWR_CRect& panel, int newCharWidth, int newLineHeight, int newGroupSize,
                              bool newBothStrands)
{
    charWidth = std::max(1, newCharWidth);
    lineHeight = std::max(1, newLineHeight);
    groupSize = newGroupSize == 3 ? 3 : 10;
    bothStrands = newBothStrands;
    groupPitch = (groupSize + 1) * charWidth;
    groupsPerLine = std::max(1, static_cast<int>(panel.Width() - kNumberColumn) / groupPitch);
    if (bothStrands) {
        rowHeight = 2 * lineHeight + 4;
        visibleRows = std::max(1, static_cast<int>(panel.Height()) / rowHeight);
    } else {
        rowHeight = lineHeight + 3;
        visibleRows = std::max(1, static_cast<int>(panel.Height() - rowMargin) / rowHeight);
    }
    const UNITS left = panel.Left() + kNumberColumn;
    const UNITS top = panel.Top() + kTopMargin;
    textArea = PWR_CRect(left, top, left + static_cast<UNITS>(groupsPerLine * groupPitch - charWidth),
                         top + static_cast<UNITS>(visibleRows * rowHeight));
}

std::size_t PSeqTextGeometry::MaxScroll(std::size_t length) const
{
    const std::size_t rows = RowCount(length);
    const auto visible = static_cast<std::size_t>(visibleRows);
    return rows > visible ? rows - visible : 0;
}

int PSeqTextGeometry::Baseline(int visibleRow) const
{
    return static_cast<int>(textArea.Top()) + visibleRow * rowHeight;
}

bool PSeqTextGeometry::PositionToPoint(std::size_t position, std::size_t scroll, PWR_CPoint& point) const
{
    const std::size_t row = RowOf(position);
    const auto column = static_cast<int>(position % CharsPerLine());
    int group = column / groupSize;
    int letter = column % groupSize;
    int visibleRow = 0;
    bool visible = true;
    if (row < scroll) {
        group = 0;
        letter = 0;
        visible = false;
    } else if (row - scroll >= static_cast<std::size_t>(visibleRows)) {
        visibleRow = visibleRows - 1;
        group = groupsPerLine - 1;
        letter = groupSize;
        visible = false;
    } else {
        visibleRow = static_cast<int>(row - scroll);
    }
    point.x = static_cast<UNITS>(static_cast<int>(textArea.Left()) + group * groupPitch + letter * charWidth);
    point.y = static_cast<UNITS>(Baseline(visibleRow) + pointDrop);
    return visible;
}

PSeqTextGeometry::Hit PSeqTextGeometry::PointToPosition(const PWR_CPoint& local, std::size_t scroll,
                                                        std::size_t length, std::size_t& position) const
{
    const int row = static_cast<int>((local.y - static_cast<UNITS>(charWidth)) / static_cast<UNITS>(rowHeight));
    if (row < 0 || local.y < 0) {
        position = 0;
        return Hit::Above;
    }
    if (row >= visibleRows) {
        position = length;
        return Hit::Below;
    }
    const std::size_t textRow = scroll + static_cast<std::size_t>(row);
    const int offset = static_cast<int>(local.x) - clickOffset;
    Hit hit = Hit::Inside;
    int group = offset < 0 ? groupsPerLine : offset / groupPitch;
    int letter = 0;
    if (group >= groupsPerLine) {
        group = 0;
        hit = Hit::Clamped;
    } else {
        letter = (offset - group * groupPitch) / charWidth;
        if (letter > groupSize) {
            letter = groupSize;
            hit = Hit::Clamped;
        }
    }
    position = (static_cast<std::size_t>(groupsPerLine) * textRow + static_cast<std::size_t>(group)) *
                   static_cast<std::size_t>(groupSize) +
               static_cast<std::size_t>(letter);
    if (position > length) {
        position = length;
        hit = Hit::Clamped;
    }
    return hit;
}
