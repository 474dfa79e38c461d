#pragma once

#include "platform/classlib/PWR_CVariableGrid.h"

#include <array>
#include <cstdint>

// A grid whose rows the user marks: a click marks one row, Shift extends the marks down to the
// clicked row, Control toggles one. Row 0 is the heading. Every click is sent as the click
// command with the grid as data.
class PMarkGrid : public PWR_CVariableGrid {
public:
    static constexpr int kMaxRows = 1000;
    static constexpr COLOR kHighlight = 0x008080;

    PMarkGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns);

    std::int16_t GetMark(int row) const { return marks.at(static_cast<std::size_t>(row)); }
    void ClearMarks();
    // 0 for no mark, -1 for more than one, else the marked row.
    int GetSingleMarkedRow() const;
    void SetClickCommand(long command) { clickCommand = command; }
    void AdjustAllCells(UNITS margin);

    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void Draw(const PWR_CRect& clip) override;

private:
    int LastRow() const { return std::min(GetNumRows(), kMaxRows) - 1; }

    std::array<std::int16_t, kMaxRows> marks{};
    long clickCommand = 0;
};
