#include "GuiTest.h"
#include "RecordingGridRows.h"
#include "TestHostWindow.h"
#include "WindowProbe.h"

#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "widgets/PMarkGrid.h"
#include "widgets/PVariableGrid.h"

#include <string>
#include <vector>

namespace {

constexpr long kClick = 302;

PWR_CPoint InRow(const PWR_CVariableGrid& grid, int row)
{
    const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
    return PWR_CPoint(cell.left + 3, cell.top + 3);
}

// The enclosure holds exactly ten grid rows between its 5-unit margins.
class VariableGridTest : public GuiTest {
protected:
    PVariableGrid& MakeGrid(long rows, long mode = 0)
    {
        const UNITS height = 10 * PWR_CVariableGrid::kDefaultRowHeight + 10;
        panel = new PWR_CSubview(&window, PWR_CRect(0, 0, 400, height));
        grid = new PVariableGrid(panel, PWR_CRect(5, 5, 300, height - 5), 9, 2, mode, -1);
        grid->SetContext(&filled);
        grid->SetClickCommand(kClick);
        grid->SetRowCallbacks(RecordingGridRows::Build, RecordingGridRows::Fill);
        grid->SetRowCount(rows);
        return *grid;
    }

    void Click(int gridRow, bool shift = false, bool control = false)
    {
        grid->MouseDown(InRow(*grid, gridRow), MOUSE_LEFT, shift, control);
    }

    TestHostWindow window;
    PWR_CSubview* panel = nullptr;
    PVariableGrid* grid = nullptr;
    std::vector<long> filled;
};

TEST_F(VariableGridTest, FewDataRowsCutTheGrid)
{
    MakeGrid(3);
    EXPECT_EQ(grid->GetNumRows(), 4);
    EXPECT_EQ(grid->GetScrollBar()->GetHigh(), 0);
}

TEST_F(VariableGridTest, ScrollingShowsTheLastRowsAndIgnoresTheDraggedThumb)
{
    MakeGrid(100);
    EXPECT_EQ(grid->GetNumRows(), 10);
    EXPECT_EQ(grid->GetScrollBar()->GetHigh(), 91);
    grid->VScroll(SC_THUMBTRACK, 50);
    EXPECT_EQ(grid->GetTopRow(), 0);
    filled.clear();
    grid->VScroll(SC_THUMB, 91);
    EXPECT_EQ(filled.front(), 91);
    EXPECT_EQ(filled.back(), 99);
}

TEST_F(VariableGridTest, TheWheelOverTheRowsScrollsThem)
{
    MakeGrid(100);
    WindowProbe::TurnWheel(*grid, -1);
    const long afterOneNotch = grid->GetTopRow();
    EXPECT_GT(afterOneNotch, 0);
    EXPECT_EQ(filled.back(), afterOneNotch + 8);
    WindowProbe::TurnWheel(*grid, 1);
    EXPECT_EQ(grid->GetTopRow(), 0);
}

TEST_F(VariableGridTest, ResizingTheEnclosureLaysTheGridOutAgain)
{
    MakeGrid(100);
    filled.clear();
    panel->Size(PWR_CRect(0, 0, 400, 15 * PWR_CVariableGrid::kDefaultRowHeight + 10));
    EXPECT_EQ(grid->GetFrame().bottom, 15 * PWR_CVariableGrid::kDefaultRowHeight + 5);
    EXPECT_EQ(grid->GetNumRows(), 15);
    EXPECT_EQ(grid->GetScrollBar()->GetHigh(), 86);
    EXPECT_EQ(filled, (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    ASSERT_NE(grid->GetCell(14, 0), nullptr);
}

TEST_F(VariableGridTest, ShiftSelectsARangeFromTheFirstSelectedRow)
{
    MakeGrid(20);
    Click(4);
    Click(8, true);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<long>{3, 4, 5, 6, 7}));
    Click(2, true);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<long>{3, 2, 1}));
    EXPECT_EQ(window.commands, (std::vector<long>{kClick, kClick, kClick}));
}

TEST_F(VariableGridTest, ControlTogglesButKeepsTheLastSelectedRow)
{
    MakeGrid(20);
    Click(2);
    Click(5, false, true);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<long>{1, 4}));
    Click(5, false, true);
    Click(2, false, true);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<long>{1}));
}

TEST_F(VariableGridTest, ShiftAndControlTogetherOrTheHeadingChangeNothing)
{
    MakeGrid(20);
    Click(2);
    window.commands.clear();
    Click(6, true, true);
    Click(0);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<long>{1}));
    EXPECT_TRUE(window.commands.empty());
}

TEST_F(VariableGridTest, SingleSelectionPutsTheClickFirst)
{
    MakeGrid(20, PVariableGrid::kSingleSelection);
    Click(2);
    Click(6);
    EXPECT_EQ(grid->GetSelectedRows().front(), 5);
}

TEST_F(VariableGridTest, ClearedSelectionStartsAgainFromTheNextClick)
{
    MakeGrid(20);
    Click(2);
    Click(4, false, true);
    grid->ClearSelection();
    EXPECT_TRUE(grid->GetSelectedRows().empty());
    Click(5, true);
    EXPECT_EQ(grid->GetSelectedRows(), (std::vector<long>{4}));
}

TEST_F(VariableGridTest, ACellClickReachesTheGrid)
{
    MakeGrid(20);
    EXPECT_EQ(window.FindHitView(InRow(*grid, 3)), grid);
}

class MarkGridTest : public GuiTest {
protected:
    void Click(int row, bool shift = false, bool control = false)
    {
        grid->MouseDown(InRow(*grid, row), MOUSE_LEFT, shift, control);
    }

    TestHostWindow window;
    PMarkGrid* grid = new PMarkGrid(&window, PWR_CRect(0, 0, 300, 300), 10, 3);
};

TEST_F(MarkGridTest, APlainClickLeavesOnlyTheClickedRow)
{
    grid->SetClickCommand(kClick);
    Click(2);
    Click(3, false, true);
    EXPECT_EQ(grid->GetSingleMarkedRow(), -1);
    Click(4);
    EXPECT_EQ(grid->GetSingleMarkedRow(), 4);
    EXPECT_EQ(window.lastData, grid);
}

TEST_F(MarkGridTest, ShiftMarksDownFromTheFirstMark)
{
    Click(3);
    Click(6, true);
    for (int row = 1; row < 9; ++row)
        EXPECT_EQ(grid->GetMark(row) != 0, row >= 3 && row <= 6) << row;
    Click(1, true);
    EXPECT_EQ(grid->GetMark(1), 0);
}

TEST_F(MarkGridTest, ShiftWithoutMarksChangesNothingButStillReports)
{
    Click(5, true);
    EXPECT_EQ(grid->GetSingleMarkedRow(), 0);
    EXPECT_EQ(window.commands.size(), 1u);
    Click(0);
    EXPECT_EQ(window.commands.size(), 1u);
}

TEST_F(MarkGridTest, ControlUnmarksEvenTheOnlyMark)
{
    Click(5);
    Click(5, false, true);
    EXPECT_EQ(grid->GetSingleMarkedRow(), 0);
}

} // namespace
