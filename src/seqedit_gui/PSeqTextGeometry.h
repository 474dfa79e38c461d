#pragma once
// Where the sequence view puts its letters: groups of 10 or 3 letters, as many groups a row as
// fit the white panel, rows headed by their base numbers, and the mapping between text
// positions and points. Positions are 0-based; scroll is the first visible row.
#include "platform/classlib/PWR_CRect.h"

#include <cstddef>

class PSeqTextGeometry {
public:
    // Left of the text area from the panel's left: room for the row numbers.
    static constexpr int kNumberColumn = 60;
    static constexpr int kTopMargin = 20;

    enum class Hit { Inside, Above, Below, Clamped };

    // panel: the white panel in window coordinates.
    void Layout(const PWR_CRect& panel, int charWidth, int lineHeight, int groupSize, bool bothStrands);

    int GetGroupSize() const { return groupSize; }
    int GetGroupsPerLine() const { return groupsPerLine; }
    int GetGroupPitch() const { return groupPitch; }
    int GetVisibleRows() const { return visibleRows; }
    int GetRowHeight() const { return rowHeight; }
    int GetCharWidth() const { return charWidth; }
    int GetLineHeight() const { return lineHeight; }
    bool IsBothStrands() const { return bothStrands; }
    const PWR_CRect& GetTextArea() const { return textArea; }

    std::size_t CharsPerLine() const { return static_cast<std::size_t>(groupsPerLine) * groupSize; }
    // A text whose length is a whole number of rows gets one empty row more.
    std::size_t RowCount(std::size_t length) const { return length / CharsPerLine() + 1; }
    std::size_t MaxScroll(std::size_t length) const;
    std::size_t RowOf(std::size_t position) const { return position / CharsPerLine(); }
    // The baseline of the visible row.
    int Baseline(int visibleRow) const;

    // The point (window coordinates) below the letter at the position: false when its row is
    // not visible, the point then being clamped to the first or the last visible row.
    bool PositionToPoint(std::size_t position, std::size_t scroll, PWR_CPoint& point) const;
    // The position at a point in the panel's own coordinates; rows above or below the window
    // are reported, not scrolled to.
    Hit PointToPosition(const PWR_CPoint& local, std::size_t scroll, std::size_t length, std::size_t& position) const;

private:
    PWR_CRect textArea;
    int groupSize = 10;
    int charWidth = 1;
    int lineHeight = 1;
    int groupsPerLine = 1;
    int groupPitch = 11;
    int visibleRows = 1;
    int rowHeight = 1;
    bool bothStrands = false;
};
