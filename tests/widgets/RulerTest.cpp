#include "GuiTest.h"
#include "TestHostWindow.h"

#include "platform/classlib/PWR_CLine.h"
#include "widgets/PPositionRuler.h"

namespace {

using Tick = PPositionRuler::Tick;

TEST(RulerTicks, ByPositionOnPaperAndByNumberOnScreen)
{
    EXPECT_EQ(PPositionRuler::PrintTick(10, true), Tick::Long);
    EXPECT_EQ(PPositionRuler::PrintTick(15, true), Tick::Medium);
    EXPECT_EQ(PPositionRuler::PrintTick(7, true), Tick::Short);
    EXPECT_EQ(PPositionRuler::PrintTick(0, false), Tick::None);
    EXPECT_EQ(PPositionRuler::ScreenTick(-10), Tick::Long);
    EXPECT_EQ(PPositionRuler::ScreenTick(0), Tick::Long);
}

TEST_F(GuiTest, ScreenRulerShowsTheTickOfEachLetterAndReusesItsLines)
{
    TestHostWindow window;
    PWR_CSubview* ruler = nullptr;
    PPositionRuler::TickArray longTicks{}, mediumTicks{}, shortTicks{};
    PPositionRuler::DrawRuler(&window, ruler, PWR_CPoint(10, 10), 0, 20, true, 1, longTicks, mediumTicks, shortTicks);
    ASSERT_NE(ruler, nullptr);
    EXPECT_TRUE(longTicks[10]->IsVisible());
    EXPECT_FALSE(shortTicks[10]->IsVisible());
    EXPECT_TRUE(mediumTicks[5]->IsVisible());
    EXPECT_TRUE(shortTicks[4]->IsVisible());
    const auto lines = ruler->GetSubviews().size();
    const PWR_CLine* firstLong = longTicks[10];
    PPositionRuler::DrawRuler(&window, ruler, PWR_CPoint(10, 10), 5, 20, true, 1, longTicks, mediumTicks, shortTicks);
    EXPECT_EQ(ruler->GetSubviews().size(), lines);
    EXPECT_EQ(longTicks[10], firstLong);
    EXPECT_TRUE(longTicks[5]->IsVisible());
    EXPECT_FALSE(longTicks[10]->IsVisible());
}

} // namespace
