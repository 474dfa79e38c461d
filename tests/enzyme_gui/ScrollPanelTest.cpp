#include "GuiTest.h"
#include "TestHostWindow.h"

#include "platform/classlib/PWR_NScrollBar.h"
#include "widgets/PCGlobalUser.h"
#include "enzyme/PEnzymeSites2.h"
#include "enzyme_gui/PScrollPanel.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace {

// The letters the labels point at stand 6.5 pixels apart, as a font may set them.
constexpr float kPitch = 6.5f;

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
    auto* panel =
        new PScrollPanel(&window, PWR_CRect(0, 0, 300, static_cast<UNITS>(8 * LineHeight())), false, true, kPitch);
    panel->SetItems({&label}, false, 0);
    EXPECT_EQ(panel->GetRowCount(), 10);
    EXPECT_EQ(label.GetLevel(), 8);
    panel->SetItems({&label}, false, 0);
    EXPECT_EQ(label.GetLevel(), 2);
}

TEST_F(ScrollPanelTest, HangingLabelsKeepTheirLevelsAndStartAtTheTop)
{
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), false, true, kPitch);
    panel->SetItems({&high, &low}, true, 0);
    EXPECT_EQ(high.GetLevel(), 30);
    EXPECT_EQ(panel->GetVScrollBar()->GetPosition(), 0);
    EXPECT_GT(panel->GetVScrollBar()->GetHigh(), 0);
}

TEST_F(ScrollPanelTest, WithNoLabelsTheRangeIsOneWheneverARowFits)
{
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), false, true, kPitch);
    panel->SetItems({}, false, 0);
    EXPECT_EQ(panel->GetVScrollBar()->GetHigh(), 1);
}

TEST_F(ScrollPanelTest, AShortSequenceNeverScrollsSideways)
{
    auto* panel = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), true, true, kPitch);
    panel->SetSequenceLength(5);
    panel->SetItems({}, true, 500);
    EXPECT_EQ(panel->GetHScrollBar()->GetHigh(), 0);
    panel->SetSequenceLength(5000);
    panel->SetItems({}, true, 500);
    EXPECT_EQ(panel->GetHScrollBar()->GetHigh(), 100);
}

TEST_F(ScrollPanelTest, EachPanelRedrawsForItsOwnScrolls)
{
    auto* first = new PScrollPanel(&window, PWR_CRect(0, 0, 300, 100), false, true, kPitch);
    auto* second = new PScrollPanel(&window, PWR_CRect(0, 120, 300, 220), false, true, kPitch);
    first->VScroll(SC_THUMB, 3);
    second->VScroll(SC_THUMB, 3);
    EXPECT_EQ(first->GetScrollRedraws(), 1);
    EXPECT_EQ(second->GetScrollRedraws(), 1);
    second->VScroll(SC_THUMB, 3);
    EXPECT_EQ(second->GetScrollRedraws(), 1);
}

bool IsDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

TEST_F(ScrollPanelTest, HangingLabelsHangOnLeadersFromArrowsUnderTheTopEdge)
{
    // Two labels at one position: only the first, on row 3, gets a leader and an arrow.
    PEnzymeSites2 first{"EcoRI", 10, 3};
    PEnzymeSites2 second{"HIND", 10, 7};
    // Made after the labels, so that it goes before them.
    TestHostWindow host;
    const int top = 20;
    auto* panel = new PScrollPanel(&host, PWR_CRect(20, top, 320, top + 200), false, true, kPitch);
    panel->SetItems({&first, &second}, true, 0);
    const QImage image = host.GetCanvas()->grab().toImage();
    const int lh = LineHeight();
    // Position 10 lies 10 pitches in: 65 pixels.
    const int x = 20 + 65;
    // The map's baseline is one pixel over the top: yA = top - 1.
    const int yA = top - 1;
    // The arrow: (x + 8, yA + 5) to (x + 11, yA + 2) to (x + 15, yA + 6).
    for (const auto& [ax, ay] : {std::pair{x + 8, yA + 5}, std::pair{x + 11, yA + 2}, std::pair{x + 15, yA + 6},
                                std::pair{x + 13, yA + 4}})
        EXPECT_TRUE(IsDark(image, ax, ay)) << ax << ", " << ay;
    // The leader: down the column x + 11 to the top of its label's row, y - lh = top + 3 lh.
    for (int y = yA + 3; y < top + 3 * lh; ++y)
        EXPECT_TRUE(IsDark(image, x + 11, y)) << "leader at y " << y;
    EXPECT_FALSE(IsDark(image, x + 14, top + lh)) << "the leader is one line";
    // No leader for the second label under the first one's name.
    for (int y = top + 4 * lh + 3; y < top + 5 * lh + lh / 2; ++y)
        EXPECT_FALSE(IsDark(image, x + 11, y)) << "second leader at y " << y;
}

TEST_F(ScrollPanelTest, StandingLabelsStandOnLeadersAboveArrowsOnTheBaseline)
{
    PEnzymeSites2 standing{"EcoRI", 10, 2};
    // Made after the labels, so that it goes before them.
    TestHostWindow host;
    const int top = 20;
    const int height = 8 * LineHeight() + 3;
    auto* panel =
        new PScrollPanel(&host, PWR_CRect(20, top, 320, static_cast<UNITS>(top + height)), false, true, kPitch);
    panel->SetItems({&standing}, false, 0);
    const QImage image = host.GetCanvas()->grab().toImage();
    const int lh = LineHeight();
    const int n = static_cast<int>(panel->GetRowCount());
    const int v = panel->GetVScrollBar()->GetPosition();
    const int level = static_cast<int>(standing.GetLevel());
    const int x = 20 + 65;
    // The name's baseline: y = top + (level - 1) lh - v lh + lh / 2; the map's baseline:
    // yA = bottom - (H / lh) lh + (N - 1) lh - v lh.
    const int y = top + (level - 1) * lh - v * lh + lh / 2;
    const int yA = top + height - (height / lh) * lh + (n - 1) * lh - v * lh;
    ASSERT_LT(y, yA) << "the name stands above the baseline";
    ASSERT_LE(yA, top + height) << "the baseline is inside the panel";
    // The arrow: (x + 8, yA - 5) to (x + 11, yA - 2) to (x + 15, yA - 6).
    for (const auto& [ax, ay] : {std::pair{x + 8, yA - 5}, std::pair{x + 11, yA - 2}, std::pair{x + 15, yA - 6}})
        EXPECT_TRUE(IsDark(image, ax, ay)) << ax << ", " << ay;
    // The leader: from yA - 3 up to just under the name, y + 2.
    for (int row = y + 2; row <= yA - 3; ++row)
        EXPECT_TRUE(IsDark(image, x + 11, row)) << "leader at y " << row;
}

} // namespace
