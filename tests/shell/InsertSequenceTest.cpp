// Insert Sequence and Paste in the sequence editor: chosen files join the open sequences, and
// pasted letters come in as the Paste dialog turned them.
#include "GenbankRecord.h"
#include "ShellFixture.h"

#include "shell/PPasteDialog.h"
#include "shell/PSelectFilesDialog.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/toolkit/xvt_cb.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "widgets/PCRadioGroup.h"

#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

const std::string kLetters = "ACGTACGTACGTACGTACGTACGT";

class InsertSequenceTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(FixtureFolder(), {"genbank.seq"});
        window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
        ASSERT_NE(window, nullptr);
        loaded = Doc().GetViewText(0);
    }

    // Chooses the files of the home folder, takes away those named lost before OK, and
    // inserts through the editor's File menu.
    void Insert(const std::vector<std::string>& names, const std::vector<std::string>& lost = {},
                const std::vector<std::string>& madePipes = {})
    {
        responder.DriveModal([this, names, lost, madePipes](PWR_CWindow& dialogWindow) {
            auto& dialog = dynamic_cast<PSelectFilesDialog&>(dialogWindow);
            dialog.ChangeFolder(Home());
            PWR_NListBox& files = *dialog.GetFileList();
            for (int i = 0; i < files.GetCount(); ++i) {
                for (const std::string& name : names) {
                    if (files.GetItem(i) == name)
                        files.SelectItem(i);
                }
            }
            dialog.DoCommand(CommandIds::kAddFilesCommand);
            for (const std::string& name : lost)
                std::filesystem::remove(Home(name));
            for (const std::string& name : madePipes) {
                std::filesystem::remove(Home(name));
                EXPECT_EQ(mkfifo(Home(name).c_str(), 0600), 0);
            }
            dialog.DoCommand(CommandIds::kOkCommand);
        });
        ASSERT_TRUE(window->GetMenuBar()->Choose(CommandIds::kInsertSequenceItem));
        WindowProbe::Settle();
    }

    std::vector<std::string> ListEntries() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < window->GetSequenceList()->GetCount(); ++i)
            entries.push_back(window->GetSequenceList()->GetItem(i));
        return entries;
    }

    void InsertWithSelection(std::size_t selectionStart, std::size_t selectionEnd);

    PTarvelynWindow* window = nullptr;
    std::string loaded;
};

// Wherever the caret or the selection stands, the shown sequence keeps its letters (and the
// edit made to it) and the inserted file becomes the current sequence.
void InsertSequenceTest::InsertWithSelection(std::size_t selectionStart, std::size_t selectionEnd)
{
    WriteFile("a.seq", GenbankRecord("A"));
    PSequenceTextView& view = *window->GetSequenceView();
    WindowProbe::PressKey(view, "Insert");
    WindowProbe::PressKey(view, "G");
    const std::string edited = Doc().GetViewText(0);
    ASSERT_EQ(edited, "G" + loaded.substr(1));
    view.SetCaret(selectionEnd);
    view.SetSelectionStart(selectionStart);
    view.SetSelectionEnd(selectionEnd);
    Insert({"a.seq"});
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"pTEST1", "A"}));
    EXPECT_EQ(OpenSequence("pTEST1").GetText(), edited);
    EXPECT_EQ(Doc().GetCurrentName(), "A");
    EXPECT_EQ(Doc().GetShownText(), kLetters);
    EXPECT_EQ(window->GetTitle(), "Tarvelyn - A");
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"pTEST1", "A"}));
    EXPECT_EQ(window->GetSequenceList()->GetSelectedItem(), "A");
}

TEST_F(InsertSequenceTest, AtTheCaretTheInsertedFileBecomesCurrent)
{
    InsertWithSelection(4, 4);
}

TEST_F(InsertSequenceTest, OverASelectionTheSelectedLettersStayAndTheInsertedFileBecomesCurrent)
{
    InsertWithSelection(2, 9);
}

TEST_F(InsertSequenceTest, AFileThatCannotBeOpenedIsNamedAndTheOthersStillComeIn)
{
    for (const char* name : {"a", "b", "c"})
        WriteFile(std::string(name) + ".seq", GenbankRecord(std::string(1, static_cast<char>(name[0] - 'a' + 'A'))));
    responder.AnswerPrompt("OK");
    Insert({"a.seq", "b.seq", "c.seq"}, {"b.seq"});
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Unable to open file " + Home("b.seq") + ". It does not exist.");
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"pTEST1", "A", "C"}));
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"pTEST1", "A", "C"}));
    EXPECT_EQ(Doc().GetCurrentName(), "A");
}

// A file that has become a named pipe is named and left out without being opened: its open would
// wait for a writer that never comes.
TEST_F(InsertSequenceTest, AFileThatBecameAPipeIsNamedAndTheOthersStillComeIn)
{
    for (const char* name : {"a", "b", "c"})
        WriteFile(std::string(name) + ".seq", GenbankRecord(std::string(1, static_cast<char>(name[0] - 'a' + 'A'))));
    responder.AnswerPrompt("OK");
    Insert({"a.seq", "b.seq", "c.seq"}, {}, {"b.seq"});
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Unable to open file " + Home("b.seq") + ". It is not a regular file.");
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"pTEST1", "A", "C"}));
}

TEST_F(InsertSequenceTest, NothingChosenOrNothingReadableLeavesTheEditorAsItWas)
{
    WriteFile("a.seq", GenbankRecord("A"));
    Insert({});
    responder.AnswerPrompt("OK");
    Insert({"a.seq"}, {"a.seq"});
    EXPECT_EQ(OpenSequenceNames(), std::vector<std::string>{"pTEST1"});
    EXPECT_EQ(ListEntries(), std::vector<std::string>{"pTEST1"});
    EXPECT_EQ(Doc().GetCurrentName(), "pTEST1");
    EXPECT_EQ(Doc().GetShownText(), loaded);
}

// Paste in the program's sequence editor: the clipboard's letters pass through the program's
// Paste dialog and come in as the user turned them.
class EditorPasteTest : public InsertSequenceTest {
protected:
    // Pastes at the start of the sequence, answering the Paste dialog with the choice and OK,
    // or with Cancel when there is no choice.
    void PasteAtStart(const std::string& clipboard, const std::string& choice)
    {
        ASSERT_TRUE(xvt_cb_put_text(clipboard));
        responder.DriveModal([choice](PWR_CWindow& dialogWindow) {
            auto& dialog = dynamic_cast<PPasteDialog&>(dialogWindow);
            if (choice.empty()) {
                WindowProbe::ClickImage(dialog, 901);
                return;
            }
            dialog.GetChoices()->SetSelectedButton(choice);
            WindowProbe::ClickImage(dialog, 900);
        });
        PSequenceTextView& view = *window->GetSequenceView();
        view.SetCaret(0);
        view.DoMenuCommand(CommandIds::kPasteItem);
        WindowProbe::Settle();
    }
};

// pTEST1 begins ATGACCATGA; the header line is left out, and ACGGT reverse complemented is ACCGT.
TEST_F(EditorPasteTest, TheClipboardsLettersComeInAsTurnedInTheProgramsDialogAndCancelAddsNothing)
{
    ASSERT_EQ(loaded.substr(0, 10), "ATGACCATGA");
    PasteAtStart(">fragment 2\nacggt\n", "Reverse Complemented");
    EXPECT_EQ(Doc().GetViewText(0), "ACCGT" + loaded);
    PasteAtStart("acggt\n", "");
    EXPECT_EQ(Doc().GetViewText(0), "ACCGT" + loaded);
}

} // namespace
