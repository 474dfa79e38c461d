// What the sequence window shows and keeps as the user moves between sequences and closes it.
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_NListBox.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"

#include <string>
#include <vector>

namespace {

using namespace CommandIds;

class SequenceWindowStateTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(FixtureFolder(), {"genbank.seq", "pvtr12.gb"});
        window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(OpenSequenceNames(), (std::vector<std::string>{"pTEST1", "PVTR12"}));
        ASSERT_EQ(Doc().GetCurrentName(), "pTEST1");
    }

    PTarvelynWindow* window = nullptr;
};

// The strand items start again from the sense strand for every sequence made current.
TEST_F(SequenceWindowStateTest, ASequenceChosenWhileTheAntisenseShowsIsShownAsItsSenseStrand)
{
    for (long strand : {kAntisenseItem, kBothStrandsItem}) {
        SCOPED_TRACE(strand);
        ASSERT_TRUE(window->GetMenuBar()->Choose(strand));
        const std::string next = Doc().GetCurrentName() == "pTEST1" ? "PVTR12" : "pTEST1";
        ChooseSequence(next);
        ASSERT_EQ(Doc().GetCurrentName(), next);
        const PWR_CMenuBar& bar = *window->GetMenuBar();
        EXPECT_TRUE(bar.IsChecked(kSenseItem));
        EXPECT_FALSE(bar.IsChecked(kAntisenseItem));
        EXPECT_FALSE(bar.IsChecked(kBothStrandsItem));
        EXPECT_EQ(window->GetSequenceView()->GetShownText(), OpenSequence(next).GetText());
        EXPECT_EQ(window->GetSequenceView()->SecondStrand(), nullptr);
    }
}

// Closing the window keeps the sequence it showed and lets the others go.
TEST_F(SequenceWindowStateTest, ClosingTheWindowKeepsOnlyTheSequenceItShowed)
{
    ChooseSequence("PVTR12");
    window->Close();
    WindowProbe::Settle();
    EXPECT_EQ(OpenSequenceNames(), std::vector<std::string>{"PVTR12"});
}

} // namespace
