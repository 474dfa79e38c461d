#include "GuiTest.h"
#include "RecordingGridRows.h"
#include "TestHostWindow.h"

#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "search_gui/PSearchResultGrid.h"
#include "widgets/PCGlobalUser.h"

#include <string>
#include <vector>

namespace {

constexpr long kClick = 245;
constexpr UNITS kRowHeight = 22;

// A panel with room for exactly ten rows below the strip left for the column headers.
class SearchResultGridTest : public GuiTest {
protected:
    PSearchResultGrid& MakeGrid(long items)
    {
        const UNITS headerStrip = 2 * PCGlobalUser::Current().GetLineHeight() + 13 + 9;
        const UNITS height = headerStrip + 10 * kRowHeight + 5;
        panel = new PWR_CSubview(&window, PWR_CRect(0, 0, 400, height));
        grid = new PSearchResultGrid(panel, PWR_CRect(5, headerStrip, 300, height - 5), 0, 2, 1, -1);
        grid->SetDefaultRowHeight(kRowHeight);
        grid->SetClickCommand(kClick);
        grid->SetRowCallbacks(RecordingGridRows::Build, RecordingGridRows::Fill);
        grid->BuildRows(&filled);
        grid->SetRowCount(items);
        return *grid;
    }

    void Click(int row)
    {
        const PWR_CRect cell = grid->GetCellGlobalRect(row, 0);
        grid->MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, false);
    }

    TestHostWindow window;
    PWR_CSubview* panel = nullptr;
    PSearchResultGrid* grid = nullptr;
    std::vector<long> filled;
};

TEST_F(SearchResultGridTest, FewItemsCutTheRowsAndLeaveNothingToScroll)
{
    MakeGrid(3);
    EXPECT_EQ(grid->GetNumRows(), 3);
    EXPECT_EQ(grid->GetScrollBar()->GetHigh(), 0);
    EXPECT_EQ(grid->GetSelectedItem(), -1) << "nothing is selected before a click";
}

TEST_F(SearchResultGridTest, ScrollingToTheEndFillsTheLastItemsAndTheDraggedThumbFillsNothing)
{
    MakeGrid(50);
    EXPECT_EQ(grid->GetNumRows(), 10);
    EXPECT_EQ(grid->GetScrollBar()->GetHigh(), 40);
    filled.clear();
    grid->VScroll(SC_THUMBTRACK, 25);
    EXPECT_TRUE(filled.empty());
    grid->VScroll(SC_THUMB, 40);
    EXPECT_EQ(filled, (std::vector<long>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
    filled.clear();
    grid->VScroll(SC_THUMB, 40);
    EXPECT_TRUE(filled.empty()) << "the rows already stand there";
}

TEST_F(SearchResultGridTest, AClickSelectsTheItemOfItsRowAndSendsTheCommandOnce)
{
    MakeGrid(50);
    grid->VScroll(SC_THUMB, 15);
    Click(2);
    EXPECT_EQ(grid->GetSelectedItem(), 17);
    EXPECT_EQ(window.commands, std::vector<long>{kClick});
    EXPECT_EQ(grid->GetItemIndex(grid->GetCell(2, 1)), 17);
    window.commands.clear();
    grid->MouseDown(PWR_CPoint(grid->GetGlobalFrame().left + 3, grid->GetGlobalFrame().bottom + 5), MOUSE_LEFT, false,
                    false);
    EXPECT_TRUE(window.commands.empty()) << "below the rows nothing is selected";
    EXPECT_EQ(grid->GetSelectedItem(), 17);
}

} // namespace
