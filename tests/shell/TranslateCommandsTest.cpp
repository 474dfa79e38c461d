#include "ShellFixture.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_NListBox.h"
#include "seqedit/POrganism.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "widgets/PNRadioButton.h"

#include <string>
#include <vector>

namespace {

class TranslateCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(FixtureFolder(), {"genbank.seq"});
        window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
        ASSERT_NE(window, nullptr);
    }

    PTarvelynWindow* window = nullptr;
};

TEST_F(TranslateCommandsTest, TheTranslateMenusItemsAreAvailable)
{
    PWR_CMenuBar& bar = *window->GetMenuBar();
    using namespace CommandIds;
    for (long item : {kToProteinItem, kSelectCodonTableItem, kEditCodonTableItem})
        EXPECT_TRUE(bar.HasItem(item) && bar.IsEnabled(item)) << item;
    // DNA is shown: To DNA has nothing to do.
    EXPECT_TRUE(bar.HasItem(kToDnaItem));
    EXPECT_FALSE(bar.IsEnabled(kToDnaItem));
}

TEST_F(TranslateCommandsTest, ChangeParametersReachesTheApplicationAndSetsTheFrameAndTable)
{
    responder.DriveModal([](PWR_CWindow& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Select Codon Table");
        for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
            if (radio->GetTitle() == "2")
                WindowProbe::ClickControl(*radio);
        }
        PWR_NListBox& list = *WindowProbe::FindAll<PWR_NListBox>(dialog).front();
        for (int position = 0; position < list.GetCount(); ++position) {
            if (list.GetItem(position) == "Vertebrate Mitochondrial")
                WindowProbe::ClickItem(list, position);
        }
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, CommandIds::kOkCommand));
    });
    window->DoMenuCommand(CommandIds::kSelectCodonTableItem);
    EXPECT_EQ(Doc().GetReadingFrame(), 2);
    ASSERT_NE(Doc().GetCodonTable(), nullptr);
    EXPECT_EQ(Doc().GetCodonTable()->GetName().str(), "Vertebrate Mitochondrial");
    EXPECT_TRUE(Doc().GetViewText(PSequenceDoc::kProtein).empty());
}

// A form made later is listed later: the RNA and protein made first stay above the DNA made
// from the protein.
TEST_F(TranslateCommandsTest, TheViewListNamesTheFormsInTheOrderTheyWereMade)
{
    const auto takeTheTable = [](PWR_CWindow& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Select Codon Table");
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, CommandIds::kOkCommand));
    };
    responder.DriveModal(takeTheTable);
    ASSERT_TRUE(window->GetMenuBar()->Choose(CommandIds::kToProteinItem));
    responder.DriveModal(takeTheTable);
    ASSERT_TRUE(window->GetMenuBar()->Choose(CommandIds::kToDnaItem));
    const PWR_NListBox& views = *window->GetViewList();
    std::vector<std::string> entries;
    for (int i = 0; i < views.GetCount(); ++i)
        entries.push_back(views.GetItem(i));
    EXPECT_EQ(entries, (std::vector<std::string>{"Original DNA", "Translated RNA", "Translated Protein",
                                                 "Translated DNA"}));
    EXPECT_EQ(window->GetSelectedViewEntry(), "Translated DNA");
}

TEST_F(TranslateCommandsTest, EditCodonTableReachesTheApplication)
{
    responder.DriveModal([](PWR_CWindow& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Codon Table");
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, CommandIds::kCancelCommand));
    });
    window->DoMenuCommand(CommandIds::kEditCodonTableItem);
}

} // namespace
