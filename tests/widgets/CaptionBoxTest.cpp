// The caption box: a raised panel whose mark is state drawn over its window.
#include "GuiTest.h"
#include "TestHostWindow.h"

#include "widgets/PCaptionBox.h"

namespace {

class CaptionBoxTest : public testing::Test {
protected:
    const std::vector<PWR_COverlay::Mark>* Marks(const PCaptionBox& box)
    {
        return window.GetOverlay().GetMarks(box.MarkOwner());
    }
    TestHostWindow window;
};

TEST_F(CaptionBoxTest, DrawingTheMarkTwiceLeavesNothing)
{
    auto* box = new PCaptionBox(&window, &window, PWR_CRect(10, 10, 200, 100));
    box->SetMarkRect(PWR_CRect(20, 30, 60, 50));
    // A new box counts its empty mark as shown: the first call takes it away.
    box->DrawMark();
    EXPECT_FALSE(box->IsMarkShown());
    EXPECT_EQ(Marks(*box), nullptr);
    box->DrawMark();
    box->DrawMark();
    EXPECT_EQ(Marks(*box), nullptr);
}

TEST_F(CaptionBoxTest, MovingTheMarkLeavesOneAtTheNewRectangle)
{
    auto* box = new PCaptionBox(&window, &window, PWR_CRect(10, 10, 200, 100), "Compatible Primer Locations:");
    box->DrawMark();
    box->SetMarkRect(PWR_CRect(20, 30, 60, 50));
    box->DrawMark();
    box->DrawMark();
    box->SetMarkRect(PWR_CRect(100, 30, 150, 50));
    box->DrawMark();
    const auto* marks = Marks(*box);
    ASSERT_NE(marks, nullptr);
    // The band between the rectangle and 3 units outside it shows inverted.
    ASSERT_EQ(marks->size(), 2u);
    EXPECT_EQ((*marks)[0].area.left, 100);
    EXPECT_EQ((*marks)[0].area.right, 150);
    EXPECT_EQ((*marks)[1].area.left, 97);
    EXPECT_EQ((*marks)[1].area.top, 27);
    EXPECT_EQ((*marks)[1].area.right, 153);
    EXPECT_EQ((*marks)[1].area.bottom, 53);
}

TEST_F(CaptionBoxTest, AMarkBeyondThePanelIsDrawnOnTheWindow)
{
    auto* box = new PCaptionBox(&window, &window, PWR_CRect(10, 10, 100, 60));
    box->DrawMark();
    box->SetMarkRect(PWR_CRect(80, 40, 300, 200));
    box->DrawMark();
    const auto* marks = Marks(*box);
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ((*marks)[1].area.right, 303);
    EXPECT_EQ(box->GetTitle(), "");
    EXPECT_EQ(box->GetFrame(), PWR_CRect(10, 10, 100, 60));
}

} // namespace
