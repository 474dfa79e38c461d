#include "GuiTest.h"
#include "TestHostWindow.h"

#include "platform/classlib/PWR_NScrollBar.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PEnzymeSites2.h"
#include "widgets/PScrollPanel.h"

#include <vector>

namespace {

class ScrollPanelTest : public GuiTest {
protected:
    int LineHeight() const { return PCGlobalUser::Current().GetBoldHelvetica().GetLineHeight(); }

    // The labels outlive the window that draws them.
    PEnzymeSites2 label{"EcoRI", 40, 2};
    PEnzymeSites2 high{"A", 50, 30};
    PEnzymeSites2 low{"B", 20, 0};
    TestHostWindow window;
};

TEST_F(ScrollPanelTest, StandingLabelsAreRenumberedFromTheBottomRow)
{
    // A height of 8 rows gives N = 8 + 1 + 1 = 10 rows.
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, static_cast<UNITS>(8 * LineHeight())), false, true);
    panel->SetItems({&label}, false, 0);
    EXPECT_EQ(panel->GetRowCount(), 10);
    EXPECT_EQ(label.GetLevel(), 8);
    panel->SetItems({&label}, false, 0);
    EXPECT_EQ(label.GetLevel(), 2);
}

TEST_F(ScrollPanelTest, HangingLabelsKeepTheirLevelsAndStartAtTheTop)
{
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), false, true);
    panel->SetItems({&high, &low}, true, 0);
    EXPECT_EQ(high.GetLevel(), 30);
    EXPECT_EQ(panel->GetVScrollBar()->GetPosition(), 0);
    EXPECT_GT(panel->GetVScrollBar()->GetHigh(), 0);
}

TEST_F(ScrollPanelTest, WithNoLabelsTheRangeIsOneWheneverARowFits)
{
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), false, true);
    panel->SetItems({}, false, 0);
    EXPECT_EQ(panel->GetVScrollBar()->GetHigh(), 1);
}

TEST_F(ScrollPanelTest, AShortSequenceNeverScrollsSideways)
{
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), true, true);
    panel->SetSequenceLength(5);
    panel->SetItems({}, true, 500);
    EXPECT_EQ(panel->GetHScrollBar()->GetHigh(), 0);
    panel->SetSequenceLength(5000);
    panel->SetItems({}, true, 500);
    EXPECT_EQ(panel->GetHScrollBar()->GetHigh(), 100);
}

TEST_F(ScrollPanelTest, EachPanelRedrawsForItsOwnScrolls)
{
    auto* first = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), false, true);
    auto* second = new PScrollPanel(&window, PWR_CRect(0, 120, 300, 220), false, true);
    first->VScroll(SC_THUMB, 3);
    second->VScroll(SC_THUMB, 3);
    EXPECT_EQ(first->GetScrollRedraws(), 1);
    EXPECT_EQ(second->GetScrollRedraws(), 1);
    second->VScroll(SC_THUMB, 3);
    EXPECT_EQ(second->GetScrollRedraws(), 1);
}

TEST(EnzymeSitesOrder, LargerPositionsComeFirst)
{
    const PEnzymeSites2 at10("a", 10);
    const PEnzymeSites2 at20("b", 20);
    EXPECT_EQ(at10.compareTo(at10), 0);
    EXPECT_EQ(at20.compareTo(at10), -1);
    EXPECT_EQ(at10.compareTo(at20), 1);
}

} // namespace
