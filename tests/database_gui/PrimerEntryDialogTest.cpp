#include "DatabaseFixture.h"

#include "common/CommandIds.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/toolkit/xvt_cb.h"

namespace {

using namespace CommandIds;

class PrimerEntryDialogTest : public DatabaseFixture {
protected:
    // Opens Add Primer, lets the test work the dialog, and closes it by Cancel if still open.
    void WithAddDialog(const std::function<void(PWR_CWindow&, std::vector<PWR_NLineText*>&)>& work)
    {
        responder.DriveModal([&](PWR_CWindow& dialog) {
            auto fields = WindowProbe::FindAll<PWR_NLineText>(dialog);
            ASSERT_EQ(fields.size(), 3u);
            work(dialog, fields);
            if (!dialog.IsClosed())
                WindowProbe::ClickImage(dialog, 901);
        });
        window->DoMenuCommand(kAddPrimerItem);
    }
};

} // namespace

TEST_F(PrimerEntryDialogTest, OpensWithTheFirstBaseAndNothingClipped)
{
    host.firstBase = -10;
    host.length = 30;
    Open({Database("Cloning", {})});
    WithAddDialog([](PWR_CWindow& dialog, std::vector<PWR_NLineText*>& fields) {
        EXPECT_EQ(dialog.GetTitle(), "Add Primer");
        EXPECT_EQ(fields[1]->GetText(), "-10");
        EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
    });
}

// The name takes ten characters; an eleventh, typed or pasted, is refused with a note that
// gives the limit, and the ten stand.
TEST_F(PrimerEntryDialogTest, ANameTooLongIsRefusedWithANote)
{
    Open({Database("Cloning", {})});
    responder.AnswerPrompt("OK");
    responder.AnswerPrompt("OK");
    WithAddDialog([this](PWR_CWindow&, std::vector<PWR_NLineText*>& fields) {
        PWR_NLineText& name = *fields[0];
        WindowProbe::Type(name, "X51872-R626");
        EXPECT_EQ(name.GetText(), "X51872-R62");
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "A primer name can have at most 10 characters.");
        PWR_SetLineTextSelection(name, 9, 10);
        WindowProbe::Type(name, "6");
        EXPECT_EQ(name.GetText(), "X51872-R66") << "over a selected character it goes in";
        xvt_cb_put_text("X51872-R626\r\n");
        WindowProbe::ClearField(name);
        WindowProbe::PressKey(name, "Ctrl+V");
        EXPECT_EQ(name.GetText(), "");
        EXPECT_EQ(responder.GetPrompts().size(), 2u);
    });
}

TEST_F(PrimerEntryDialogTest, RefusalsKeepTheDialogOpenWithItsEntries)
{
    host.firstBase = -10;
    host.length = 30;
    Open({Database("Cloning", {})});
    responder.AnswerPrompt("OK");
    responder.AnswerPrompt("OK");
    responder.AnswerPrompt("OK");
    WithAddDialog([](PWR_CWindow& dialog, std::vector<PWR_NLineText*>& fields) {
        WindowProbe::ClearField(*fields[1]);
        WindowProbe::Type(*fields[1], "0");
        WindowProbe::Type(*fields[2], "ACGTACGTACGTACG");
        WindowProbe::ClickImage(dialog, 900);
        WindowProbe::ClearField(*fields[1]);
        WindowProbe::Type(*fields[1], "7");
        WindowProbe::ClickImage(dialog, 900);
        WindowProbe::ClearField(*fields[2]);
        WindowProbe::Type(*fields[2], "ACGTACGTA");
        WindowProbe::ClickImage(dialog, 900);
        EXPECT_FALSE(dialog.IsClosed());
        EXPECT_EQ(fields[2]->GetText(), "ACGTACGTA");
    });
    std::vector<std::string> texts;
    for (const XvtPrompt& prompt : responder.GetPrompts())
        texts.push_back(prompt.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Sequence number 0 is not valid. Base numbering goes from -1 to 1.",
                                               "The primer exceeds sequence. Reduce the seq no. or primer length.",
                                               "Please enter at least 10 bases for the primer sequence."}));
    EXPECT_EQ(Doc().GetCurrentDatabase().GetCount(), 0u);
}

TEST_F(PrimerEntryDialogTest, SequenceFieldTakesOnlyBasesAndPastesThemInCapitals)
{
    Open({Database("Cloning", {})});
    WithAddDialog([](PWR_CWindow&, std::vector<PWR_NLineText*>& fields) {
        WindowProbe::Type(*fields[2], "acgxt-u1n");
        EXPECT_EQ(fields[2]->GetText(), "ACGTN");
        ASSERT_TRUE(xvt_cb_put_text("acg tn\r\n"));
        fields[2]->SetKeyFocus();
        WindowProbe::PressKey(*fields[2], "Ctrl+V");
        EXPECT_EQ(fields[2]->GetText(), "ACGTNACGTN");
        fields[2]->SetText(std::string(65, 'A'));
        fields[2]->SetInsertPosition(65);
        ASSERT_TRUE(xvt_cb_put_text("CCCCCC"));
        WindowProbe::PressKey(*fields[2], "Ctrl+V");
        EXPECT_EQ(fields[2]->GetText().size(), 65u) << "six more letters would overfill the field";
        ASSERT_TRUE(xvt_cb_put_text("CCCCC"));
        WindowProbe::PressKey(*fields[2], "Ctrl+V");
        EXPECT_EQ(fields[2]->GetText().size(), 70u);
    });
}

TEST_F(PrimerEntryDialogTest, EditingAnAntisensePrimerUnchangedKeepsIt)
{
    Open({Database("Cloning", {})});
    EnterPrimer(kAddPrimerItem, "Rev", "40", "AACCGGTTTAAACCGG", true);
    ASSERT_EQ(Doc().GetCurrentDatabase().GetCount(), 1u);
    window->DoMenuCommand(kSaveItem);
    const RWCString before = Doc().GetCurrentDatabase().At(0).GetSequence();
    const PWR_CRect cell = window->GetPrimerGrid()->GetCellGlobalRect(1, 0);
    window->GetPrimerGrid()->MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, false);
    responder.DriveModal([](PWR_CWindow& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Primer");
        auto fields = WindowProbe::FindAll<PWR_NLineText>(dialog);
        EXPECT_EQ(fields[1]->GetText(), "40");
        WindowProbe::PressKey(*fields[0], "Enter");
        EXPECT_TRUE(dialog.IsClosed()) << "Enter acts as OK";
    });
    window->DoMenuCommand(kEditPrimerItem);
    EXPECT_EQ(Doc().GetCurrentDatabase().At(0).GetSequence(), before);
    EXPECT_TRUE(Doc().IsSaved());
}
