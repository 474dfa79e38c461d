#include "GuiTest.h"
#include "TestHostWindow.h"

#include "platform/toolkit/xvt_app.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <QRadioButton>
#include <QTest>

namespace {

class RadioGroupTest : public GuiTest {
protected:
    TestHostWindow window;
    PCRadioGroup* group = new PCRadioGroup(&window, PWR_CPoint(20, 10), true, "");
};

TEST_F(RadioGroupTest, AnEmptyLabelMakesNoTextAndTheFrameStartsAtThePoint)
{
    EXPECT_EQ(window.GetSubviews().size(), 1u);
    EXPECT_EQ(group->GetFrame().TopLeft(), PWR_CPoint(20, 10));
    EXPECT_EQ(group->GetSelectedButton(), -1);
}

TEST_F(RadioGroupTest, ALabelStandsAboveTheGroup)
{
    auto* labelled = new PCRadioGroup(&window, PWR_CPoint(20, 100), true, "Paste Oligonucleotide in:");
    EXPECT_GT(labelled->GetFrame().top, 100);
    EXPECT_EQ(window.GetSubviews().size(), 3u);
}

TEST_F(RadioGroupTest, ACoordinateBelowTheBorderSpaceIsRaisedToIt)
{
    const long id = group->AddButton(PWR_CPoint(10, 0), "As Is", NULLcmd);
    EXPECT_EQ(group->GetButton(id)->GetFrame().TopLeft(), PWR_CPoint(10, 2));
    EXPECT_GE(group->GetFrame().Height(), group->GetButton(id)->GetFrame().bottom);
}

TEST_F(RadioGroupTest, SelectingByTitlePicksTheLastOfEqualTitles)
{
    group->AddButton(PWR_CPoint(10, 0), "Same", NULLcmd);
    const long later = group->AddButton(PWR_CPoint(10, 25), "Same", NULLcmd);
    group->SetSelectedButton(std::string("Same"));
    EXPECT_EQ(group->GetSelectedButton(), later);
    EXPECT_TRUE(group->GetButton(later)->IsChecked());
    group->SetSelectedButton(std::string("Missing"));
    EXPECT_EQ(group->GetSelectedButton(), later);
}

TEST_F(RadioGroupTest, RemovingTheSelectedButtonLeavesNoSelection)
{
    const long first = group->AddButton(PWR_CPoint(10, 0), "As Is", NULLcmd);
    const long second = group->AddButton(PWR_CPoint(10, 25), "Reversed", NULLcmd);
    group->SetSelectedButton(first);
    group->RemoveButton(second);
    EXPECT_EQ(group->GetSelectedButton(), first);
    group->RemoveButton(first);
    EXPECT_EQ(group->GetSelectedButton(), -1);
}

TEST_F(RadioGroupTest, AddButtonsWithNoneStillGrowsTheFrameAndSelectsTheInitialOne)
{
    const PWR_CRect before = group->GetFrame();
    EXPECT_EQ(group->AddButtons(nullptr, 0, 400, 0, 0, 5, 0), -1);
    EXPECT_EQ(group->GetFrame().Width(), before.Width() + 4);
    const std::string titles[] = {"DNA", "Protein"};
    const long first = group->AddButtons(titles, 2, 400, 0, 1, 5, 0);
    EXPECT_EQ(group->GetSelectedButton(), first);
}

TEST_F(RadioGroupTest, BorderSpaceOnAnEmptyGroupSizesIt)
{
    group->SetBorderSpace(3);
    EXPECT_EQ(group->GetFrame().Width(), 7);
    EXPECT_EQ(group->GetFrame().Height(), 7);
}

TEST_F(RadioGroupTest, AButtonIsMadeWithItsAttributes)
{
    struct Case {
        long attributes;
        bool enabled;
        bool visible;
        bool selected;
    };
    for (const Case& c : {Case{0, true, true, false}, Case{CTL_FLAG_DISABLED, false, true, false},
                          Case{CTL_FLAG_INVISIBLE, true, false, false}, Case{CTL_FLAG_CHECKED, true, true, true},
                          Case{CTL_FLAG_DISABLED | CTL_FLAG_CHECKED, false, true, true}}) {
        auto* fresh = new PCRadioGroup(&window, PWR_CPoint(20, 10), true, "");
        const long id = fresh->AddButton(PWR_CPoint(10, 0), "As Is", NULLcmd, c.attributes);
        EXPECT_EQ(fresh->GetButton(id)->IsEnabled(), c.enabled) << c.attributes;
        EXPECT_EQ(fresh->GetButton(id)->IsVisible(), c.visible) << c.attributes;
        EXPECT_EQ(fresh->GetSelectedButton() == id, c.selected) << c.attributes;
        EXPECT_EQ(fresh->GetButton(id)->IsChecked(), c.selected) << c.attributes;
    }
}

TEST_F(RadioGroupTest, PressingAButtonChecksOnlyItAndSendsItsCommand)
{
    const long first = group->AddButton(PWR_CPoint(10, 0), "As Is", 20003);
    const long second = group->AddButton(PWR_CPoint(10, 25), "Reversed", 777);
    group->SetSelectedButton(first);
    window.Show();
    QTest::mouseClick(group->GetButton(second)->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(group->GetSelectedButton(), second);
    EXPECT_FALSE(group->GetButton(first)->IsChecked());
    ASSERT_FALSE(window.commands.empty());
    EXPECT_EQ(window.commands.back(), 777);
    EXPECT_EQ(window.lastData, group->GetButton(second));
}

} // namespace
