/*
 * Drives a sequence window the way a user would and compares what the window shows with what its
 * document holds. A test opens a sequence, sends menu commands, keys, mouse presses or timer
 * ticks, and then reads the view, the menu bar, the status bar and the document. Dialogs run
 * inside the menu command that opens them, so a dialog handler or a prompt answer has to be
 * registered with the responder before that command. Window, document, host and responder are
 * shared through the fixture.
 */
#include "TarvelynFixture.h"

#include "seqedit_gui/PSeqNoDialog.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NScrollText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_cb.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Adds the steps for the 5' numbering dialog, which several tests go through.
class TarvelynWindowTest : public TarvelynFixture {
protected:
    // Enters the number in the 5' numbering dialog and clicks OK (then Cancel if it stays open).
    void Renumber(const std::string& entry)
    {
        // Registered before the menu command below, since the dialog is run from within that
        // command. The entry is captured by value, so the handler does not depend on the
        // argument's lifetime.
        responder.DriveModal([entry](PWR_CWindow& dialog) {
            auto* field = WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
            WindowProbe::ClearField(*field);
            WindowProbe::Type(*field, entry);
            ClickOk(dialog);
            // A valid entry closes the dialog on OK. A refused one leaves it open, and Cancel is
            // then needed to end it, so that the menu command can return.
            if (!dialog.IsClosed())
                ClickCancel(dialog);
        });
        window->DoMenuCommand(CommandIds::kSeqNoItem);
    }

    // The buttons carry images instead of captions and are found by image number, 900 for OK and
    // 901 for Cancel. Both helpers are static so that dialog handlers can call them without
    // capturing the test.
    static void ClickOk(PWR_CWindow& dialog) { WindowProbe::Click(*WindowProbe::ButtonWithImage(dialog, 900)); }
    static void ClickCancel(PWR_CWindow& dialog) { WindowProbe::Click(*WindowProbe::ButtonWithImage(dialog, 901)); }
};

TEST_F(TarvelynWindowTest, OpensOnTheCurrentSequence)
{
    Open("ACGTACGTAC");
    EXPECT_EQ(window->GetTitle(), "Tarvelyn - sample");
    EXPECT_EQ(window->GetSequenceList()->GetSelectedItem(), "sample");
    EXPECT_EQ(window->GetSelectedViewEntry(), "Original DNA");
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(CommandIds::kSenseItem));
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(CommandIds::kGroup10Item));
    EXPECT_FALSE(window->GetMenuBar()->IsChecked(CommandIds::kGroup3Item));
    // The box shows the base after the caret, so the caret at 0 gives base 1, padded to five
    // digits.
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField), "Pos:   00001");
    // Ten bases are too few for this item. The editing tests see it enabled at 21 bases and
    // disabled at 17.
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kPrimerDesignItem));
}

// While the header shows, the status bar's hint and position fields are hidden.
TEST_F(TarvelynWindowTest, ShowHeaderHidesTheHintAndThePosition)
{
    Open("ACGTACGTAC");
    const PWR_CStatusBar& status = *window->GetStatus();
    window->DoMenuCommand(CommandIds::kShowHeaderItem);
    EXPECT_FALSE(status.IsFieldShown(PTarvelynWindow::kHintField));
    EXPECT_FALSE(status.IsFieldShown(PTarvelynWindow::kPositionField));
    window->DoMenuCommand(CommandIds::kShowHeaderItem);
    EXPECT_TRUE(status.IsFieldShown(PTarvelynWindow::kHintField));
    EXPECT_TRUE(status.IsFieldShown(PTarvelynWindow::kPositionField));
    // Shows the header a third time, so that the strand command below starts from the header and
    // has to bring the sequence back itself.
    window->DoMenuCommand(CommandIds::kShowHeaderItem);
    window->DoMenuCommand(CommandIds::kAntisenseItem);
    EXPECT_FALSE(window->IsHeaderShown()) << "a strand shows the sequence again";
    EXPECT_TRUE(status.IsFieldShown(PTarvelynWindow::kPositionField));
}

TEST_F(TarvelynWindowTest, RowsAreNumberedInGroupsOfTenOrThree)
{
    // 210 letters divide evenly by both 10 and 3.
    Open(std::string(3 * 70, 'A'));
    ASSERT_EQ(View().GetGeometry().GetGroupSize(), 10);
    const std::size_t perLine = View().GetGeometry().CharsPerLine();
    // A row holds whole groups, so its length is a multiple of the group size.
    EXPECT_EQ(perLine % 10, 0u);
    EXPECT_EQ(View().RowLabel(0), "     1");
    // Labels are right-aligned in six columns. With 60 letters to a row the second row starts at
    // base 61, and its label is four spaces and 61.
    EXPECT_EQ(View().RowLabel(1), std::string(6 - std::to_string(perLine + 1).size(), ' ') +
                                      std::to_string(perLine + 1));
    EXPECT_EQ(View().GroupText(0, 0), "AAAAAAAAAA");
    window->DoMenuCommand(CommandIds::kGroup3Item);
    // The new grouping must reach the view and the document alike, because a later window takes
    // its grouping from the document.
    EXPECT_EQ(View().GetGroupSize(), 3);
    EXPECT_EQ(doc->GetGroupSize(), 3);
    EXPECT_EQ(View().GroupText(0, 0), "AAA");
    EXPECT_EQ(View().GetGeometry().CharsPerLine() % 3, 0u);
}

TEST_F(TarvelynWindowTest, TextOfWholeRowsShowsAnEmptyUnnumberedRow)
{
    Open("");
    const std::size_t perLine = View().GetGeometry().CharsPerLine();
    // The first row is numbered even when there is no text; later rows get a number only once they
    // hold a letter.
    EXPECT_EQ(View().RowLabel(0), "     1");
    EXPECT_EQ(View().RowLabel(1), "      ");
    // Fills the first row exactly. The caret can then stand after the last letter, so the geometry
    // counts a second row, which stays unnumbered because no letter is on it.
    doc->GetForms().TypeIn({0, 0, std::string(perLine, 'C'), {}, false, false});
    // The letters went in through the document and not through the view, so the window has to be
    // told to refresh.
    window->UpdateTitleAndViews();
    EXPECT_EQ(View().GetGeometry().RowCount(perLine), 2u);
    EXPECT_EQ(View().RowLabel(1), "      ");
}

TEST_F(TarvelynWindowTest, NegativeFirstBaseSkipsZeroInRowNumbers)
{
    // Position p has the number -100 + p up to -1 at position 99. From position 100 on the number
    // is one higher, because there is no base 0.
    Open(std::string(300, 'G'), PSequenceDoc::kDNA, -100);
    const long perLine = static_cast<long>(View().GetGeometry().CharsPerLine());
    // With 60 letters to a row the second row starts at -100 + 60 = -40. With 120 the sum is 20,
    // which is past the gap, so the label is 21.
    const long second = -100 + perLine >= 0 ? -100 + perLine + 1 : -100 + perLine;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%6li", second);
    EXPECT_EQ(View().RowLabel(0), "  -100");
    EXPECT_EQ(View().RowLabel(1), expected);
    // ShowPosition takes an offset from 0. Offset 100 would be number 0 and is therefore shown as
    // 1.
    window->ShowPosition(100);
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField), "Pos:   00001");
    window->ShowPosition(0);
    // A negative number keeps its five digits, with the minus sign set apart in front of them.
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField), "Pos: - 00100");
}

TEST_F(TarvelynWindowTest, FivePrimeNumberingTakesItsLimits)
{
    Open("ACGTACGT");
    Renumber("-5");
    EXPECT_EQ(doc->GetFirstBaseNumber(), -5);
    // The accepted number is also written to the sequence in the list, not just to the document.
    EXPECT_EQ(doc->GetSequenceList().front()->GetFirstBaseNumber(), -5);
    // Both limits are themselves valid.
    for (const char* accepted : {"1000", "-1000"}) {
        Renumber(accepted);
        EXPECT_EQ(doc->GetFirstBaseNumber(), std::stol(accepted));
    }
    // A refused entry raises a prompt while the dialog is open, so its answer has to be waiting
    // before the entry is made.
    responder.AnswerPrompt("OK");
    Renumber("1001");
    EXPECT_EQ(responder.GetPrompts().back().text, "Please enter a number between -1000 and 1000.");
    // A signed zero counts as zero too, and it gets its own message although it lies between the
    // limits.
    for (const char* zero : {"0", "-0"}) {
        responder.AnswerPrompt("OK");
        Renumber(zero);
        EXPECT_EQ(responder.GetPrompts().back().text,
                  "Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
    }
    // The three refused entries left the last accepted number, -1000, in place.
    EXPECT_EQ(doc->GetFirstBaseNumber(), -1000);
}

TEST_F(TarvelynWindowTest, FivePrimeCancelKeepsTheNumbering)
{
    Open("ACGTACGT", PSequenceDoc::kDNA, 5);
    responder.DriveModal([](PWR_CWindow& dialog) {
        auto* field = WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        WindowProbe::ClearField(*field);
        WindowProbe::Type(*field, "9");
        ClickCancel(dialog);
        EXPECT_TRUE(dialog.IsClosed());
    });
    window->DoMenuCommand(CommandIds::kSeqNoItem);
    EXPECT_EQ(doc->GetFirstBaseNumber(), 5);
    // The sequence in the list still has 1, so the cancel copied neither the typed 9 nor the
    // document's 5 into it.
    EXPECT_EQ(doc->GetSequenceList().front()->GetFirstBaseNumber(), 1);
}

// The field never handles the clipboard keys itself: the dialog's digit-only copy, cut and
// paste run once.
TEST_F(TarvelynWindowTest, FivePrimeClipboardKeysRunOnceThroughTheKeyboard)
{
    Open("ACGT");
    // Filled inside the dialog handler and compared after the command has returned.
    std::string cut;
    responder.DriveModal([&cut](PWR_CWindow& dialog) {
        auto* field = WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        // The field opens with the current first base number. Selecting it lets the paste replace
        // it; a paste that ran twice would leave 4242.
        field->SelectAll();
        ASSERT_EQ(field->GetText(), "1");
        ASSERT_TRUE(xvt_cb_put_text("42"));
        WindowProbe::PressKey(*field, "Ctrl+V");
        EXPECT_EQ(field->GetText(), "42");
        WindowProbe::ClearField(*field);
        // The minus sign is dropped by the paste, so a negative number cannot come in from the
        // clipboard.
        ASSERT_TRUE(xvt_cb_put_text("-5"));
        WindowProbe::PressKey(*field, "Ctrl+V");
        EXPECT_EQ(field->GetText(), "5");
        field->SelectAll();
        WindowProbe::PressKey(*field, "Ctrl+X");
        EXPECT_EQ(field->GetText(), "");
        cut = xvt_cb_get_text().value_or("");
        ASSERT_TRUE(xvt_cb_put_text("42"));
        WindowProbe::PressKey(*field, "Ctrl+V");
        EXPECT_EQ(field->GetText(), "42");
        ClickOk(dialog);
    });
    window->DoMenuCommand(CommandIds::kSeqNoItem);
    // The cut text reaches the clipboard with a carriage return and line feed added.
    EXPECT_EQ(cut, "5\r\n");
    EXPECT_EQ(doc->GetFirstBaseNumber(), 42);
}

TEST_F(TarvelynWindowTest, FivePrimeNumberingAsksBeforeClosingDependentWindows)
{
    Open("ACGTACGT");
    // Marks a dependent window as open in the host. Renumbering has to ask first, and a Cancel
    // must leave both the number and that window alone.
    host.designOpen = true;
    responder.AnswerPrompt("Cancel");
    Renumber("7");
    EXPECT_EQ(doc->GetFirstBaseNumber(), 1);
    EXPECT_TRUE(host.designOpen);
    // This prompt is answered with Ok, while the notes about refused entries take OK.
    responder.AnswerPrompt("Ok");
    Renumber("7");
    EXPECT_EQ(doc->GetFirstBaseNumber(), 7);
    EXPECT_FALSE(host.designOpen);
}

TEST_F(TarvelynWindowTest, ClosingGivesTheDocumentItsPlainState)
{
    Open("ACGTACGT", PSequenceDoc::kDNA, -4);
    // Translating to protein and back to DNA moves the document to view 1, so that closing has a
    // translated view to clear away.
    doc->GetForms().ToProtein(true, false);
    doc->GetForms().ToDna(false);
    ASSERT_EQ(doc->GetViewIndex(), 1u);
    ASSERT_FALSE(doc->GetViewText(1).empty());
    window->Close();
    // The pointer is cleared as soon as the window has been closed, and the document is compared
    // only after Settle.
    window = nullptr;
    WindowProbe::Settle();
    // Closing resets the numbering from -4 to 1, returns to view 0 and empties view 1, but leaves
    // the original text as it was.
    EXPECT_EQ(doc->GetFirstBaseNumber(), 1);
    EXPECT_EQ(doc->GetViewIndex(), 0u);
    EXPECT_TRUE(doc->GetViewText(1).empty());
    EXPECT_EQ(doc->GetViewText(0), "ACGTACGT");
    EXPECT_EQ(doc->GetWindow(), nullptr);
}

TEST_F(TarvelynWindowTest, StartsFromTheDocumentsKindAndGrouping)
{
    // Set before the window exists, so the window has to take its grouping from the document when
    // it opens.
    doc->GetForms().GroupBy(3);
    Open("MKLVVA", PSequenceDoc::kProtein);
    EXPECT_TRUE(window->GetShowSense());
    EXPECT_FALSE(window->GetShowAntiSense());
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(CommandIds::kGroup3Item));
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kBothStrandsItem));
    EXPECT_EQ(window->GetSelectedViewEntry(), "Original Protein");
    // The twenty amino acid letters in alphabetical order, followed by the hyphen for a gap.
    EXPECT_EQ(View().GetAlphabet(), "ACDEFGHIKLMNPQRSTVWY-");
}

TEST_F(TarvelynWindowTest, NoSequenceShownLeavesTheViewHidden)
{
    // Built directly instead of through Open, so the document has no sequence: the list is empty
    // and the title has no name after it.
    window = new PTarvelynWindow(*doc, host);
    EXPECT_FALSE(View().IsVisible());
    EXPECT_EQ(window->GetTitle(), "Tarvelyn");
    EXPECT_EQ(window->GetSequenceList()->GetCount(), 0);
}

TEST_F(TarvelynWindowTest, ToolButtonsShowTheirHintInTheStatusBar)
{
    Open("ACGT");
    auto buttons = WindowProbe::FindAll<PWR_CMenuButton>(*window);
    // The button is found by the command it sends, which does not depend on its place in the
    // window.
    auto find = std::find_if(buttons.begin(), buttons.end(),
                               [](PWR_CMenuButton* b) { return b->GetMenuItem() == CommandIds::kFindItem; });
    ASSERT_NE(find, buttons.end());
    (*find)->PointerEntered();
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kHintField),
              "Finds occurrences of a pattern within the sequence");
    (*find)->PointerLeft();
    // Leaving the button sets a single space, not an empty text.
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kHintField), " ");
}

TEST_F(TarvelynWindowTest, FivePrimeFieldTakesOnlyDigitsFromTheClipboard)
{
    Open("ACGT");
    std::string copied;
    responder.DriveModal([&copied](PWR_CWindow& dialog) {
        auto* field = WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        WindowProbe::ClearField(*field);
        WindowProbe::Type(*field, "42");
        field->SelectAll();
        // 3 is the control code of Ctrl+C and 22 that of Ctrl+V. Both keys go straight to the
        // dialog, not through the field.
        dialog.DoKey(PWR_CKey(3, 3, false, true));
        copied = xvt_cb_get_text().value_or("");
        WindowProbe::ClearField(*field);
        // Letters and the minus sign are filtered out of the paste, which leaves 1 and 2, read as
        // 12.
        xvt_cb_put_text("a-1b2");
        dialog.DoKey(PWR_CKey(22, 22, false, true));
        EXPECT_EQ(field->GetText(), "12");
        ClickOk(dialog);
    });
    window->DoMenuCommand(CommandIds::kSeqNoItem);
    EXPECT_EQ(copied, "42\r\n");
    EXPECT_EQ(doc->GetFirstBaseNumber(), 12);
}

TEST_F(TarvelynWindowTest, MinusSignAfterADigitNeverRenumbers)
{
    Open("ACGT");
    responder.AnswerPrompt("OK");
    responder.DriveModal([](PWR_CWindow& dialog) {
        auto* field = WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        // Set as a whole, without keystrokes, so OK itself has to refuse it. A conversion that
        // stops at the first odd character would read 12 and renumber.
        field->SetText("12-3");
        ClickOk(dialog);
        EXPECT_FALSE(dialog.IsClosed());
        ClickCancel(dialog);
    });
    window->DoMenuCommand(CommandIds::kSeqNoItem);
    EXPECT_EQ(doc->GetFirstBaseNumber(), 1);
}

TEST_F(TarvelynWindowTest, ShowHeaderSwapsTheSequenceForItsHeaderLines)
{
    // The document gets its header lines before the window opens.
    doc->GetForms().TakeHeader({"LOCUS       sample", "DEFINITION  a test sequence"});
    Open("ACGTACGT");
    const auto boxes = WindowProbe::FindAll<PWR_NScrollText>(*window);
    ASSERT_EQ(boxes.size(), 1u);
    PWR_NScrollText* header = boxes.front();
    EXPECT_FALSE(header->IsShown());
    window->DoMenuCommand(CommandIds::kShowHeaderItem);
    EXPECT_TRUE(window->IsHeaderShown());
    EXPECT_TRUE(header->IsShown());
    // Each line, the last one included, ends in a newline.
    EXPECT_EQ(header->GetText(), "LOCUS       sample\nDEFINITION  a test sequence\n");
    EXPECT_FALSE(View().IsVisible());
    window->DoMenuCommand(CommandIds::kShowHeaderItem);
    EXPECT_TRUE(View().IsVisible());
    EXPECT_FALSE(header->IsShown());
}

// GenBank's columns line up only in a fixed-pitch font; the box is light grey (C0C0C0).
TEST_F(TarvelynWindowTest, HeaderLinesAreDrawnFixedPitchOnLightGrey)
{
    Open("ACGTACGT");
    const auto boxes = WindowProbe::FindAll<PWR_NScrollText>(*window);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(WindowProbe::DrawsFixedPitch(*boxes.front()));
    EXPECT_EQ(WindowProbe::GroundColour(*boxes.front()), 0xC0C0C0u);
}

TEST_F(TarvelynWindowTest, ChoosingAnotherSequenceShowsIt)
{
    // Put into the list before Open adds its own sequence, so this one becomes item 0. The list
    // takes ownership through the move.
    auto other = std::make_unique<PSequence>();
    other->SetDisplayName("other", nullptr);
    other->SetText("TTTTGGGG");
    other->SetDNA(true);
    other->SetFirstBaseNumber(-3);
    doc->GetSequenceList().push_back(std::move(other));
    Open("ACGTACGT");
    ASSERT_EQ(window->GetSequenceList()->GetCount(), 2);
    ASSERT_EQ(window->GetSequenceList()->GetItem(0), "other");
    window->GetSequenceList()->Choose(0);
    EXPECT_EQ(doc->GetCurrentName(), "other");
    EXPECT_EQ(View().GetShownText(), "TTTTGGGG");
    // The anti-sense strand is the complement letter by letter in the same order, not reversed:
    // TTTT gives AAAA and GGGG gives CCCC.
    EXPECT_EQ(doc->GetAntisense(), "AAAACCCC");
    // Choosing a sequence also brings in that sequence's own first base number.
    EXPECT_EQ(View().RowLabel(0), "    -3");
    EXPECT_EQ(window->GetTitle(), "Tarvelyn - other");
}

TEST_F(TarvelynWindowTest, SaveWritesTheEditedSequenceToItsFile)
{
    const std::string folder = testing::TempDir();
    Open("ACGTACGT");
    doc->GetSequenceList().front()->SetFilePath(folder + "sample.seq");
    View().SetCaret(8);
    View().DoKey(PWR_CKey('A', 'A'));
    // The flag is set by this edit of the original DNA, without any translation, and the save
    // below clears it.
    ASSERT_TRUE(window->IsTranslatedView());
    window->DoMenuCommand(CommandIds::kSaveItem);
    std::ifstream written(folder + "sample.seq");
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // Looks for the letters anywhere in the file, so the test does not depend on what else the
    // save writes.
    EXPECT_NE(text.find("ACGTACGTA"), std::string::npos) << text;
    EXPECT_FALSE(window->IsTranslatedView());
    std::remove((folder + "sample.seq").c_str());
}

TEST_F(TarvelynWindowTest, SequenceReadBackWalksTheTextOnTheTimerAndStopsAtTheEnd)
{
    Open("ACG");
    window->DoMenuCommand(CommandIds::kReadSequenceItem);
    ASSERT_TRUE(window->IsReadingSequence());
    // A click in the view while it is being read must not end the reading or move its position.
    View().MouseDown(PWR_CPoint(0, 0), MOUSE_LEFT, false, false);
    // Each tick reads one letter, so three ticks reach the end at position 3. The reading stops on
    // the fourth tick, which finds no letter left, and the timer id goes back to 0.
    for (int tick = 0; tick < 3; ++tick)
        window->DoTimer(window->GetReadBackTimer());
    EXPECT_EQ(View().GetReadBackPosition(), 3u);
    window->DoTimer(window->GetReadBackTimer());
    EXPECT_FALSE(window->IsReadingSequence());
    EXPECT_EQ(window->GetReadBackTimer(), 0);
}

TEST_F(TarvelynWindowTest, ResizingStretchesTheSequenceButNotTheFunctionPanel)
{
    Open(std::string(500, 'A'));
    // The frames and the row length are copied now, because the resize below changes them.
    const PWR_CRect before = View().GetFrame();
    const std::size_t perLine = View().GetGeometry().CharsPerLine();
    const auto panels = WindowProbe::FindAll<PWR_PShadowRect>(*window);
    ASSERT_FALSE(panels.empty());
    const PWR_CRect functionPanel = panels.front()->GetFrame();
    const PWR_CRect frame = window->GetFrame();
    // The window grows by 200 by 100 and the view takes up the whole growth, while the first
    // shadowed panel keeps its frame.
    window->Size(PWR_CRect(frame.Left(), frame.Top(), frame.Right() + 200, frame.Bottom() + 100));
    EXPECT_EQ(View().GetFrame().Width(), before.Width() + 200);
    EXPECT_EQ(View().GetFrame().Height(), before.Height() + 100);
    EXPECT_EQ(panels.front()->GetFrame(), functionPanel);
    EXPECT_GT(View().GetGeometry().CharsPerLine(), perLine);
}

TEST_F(TarvelynWindowTest, TabLeavesTheSequenceViewAndBackTabReturns)
{
    Open("ACGT");
    View().SetKeyFocus();
    ASSERT_TRUE(View().HasKeyFocus());
    window->Key(PWR_CKey(K_TAB, K_TAB));
    EXPECT_FALSE(View().HasKeyFocus());
    // Back Tab arrives as a key code of its own, with no character.
    window->Key(PWR_CKey(0, K_BTAB, true));
    EXPECT_TRUE(View().HasKeyFocus());
}

// Finds the 5' numbering button by its command. A missing button is recorded as a failure, so a
// test that expects false cannot pass just because the button is not there.
bool SeqNoButtonEnabled(PTarvelynWindow& window)
{
    for (PWR_CMenuButton* button : WindowProbe::FindAll<PWR_CMenuButton>(window)) {
        if (button->GetMenuItem() == CommandIds::kSeqNoItem)
            return button->IsEnabled();
    }
    ADD_FAILURE() << "no 5' numbering button";
    return false;
}

TEST_F(TarvelynWindowTest, FivePrimeNumberingIsOfferedForNucleotidesOnly)
{
    // A DNA sequence waits in the list as item 0 while the window opens on a protein, so one test
    // can see the item and its button go from disabled to enabled.
    auto dna = std::make_unique<PSequence>();
    dna->SetDisplayName("dna", nullptr);
    dna->SetText("ACGTACGT");
    dna->SetDNA(true);
    doc->GetSequenceList().push_back(std::move(dna));
    Open("MKLVVA", PSequenceDoc::kProtein);
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kSeqNoItem));
    EXPECT_FALSE(SeqNoButtonEnabled(*window));
    window->GetSequenceList()->Choose(0);
    ASSERT_EQ(doc->GetShownKind(), PSequenceDoc::kDNA);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kSeqNoItem));
    EXPECT_TRUE(SeqNoButtonEnabled(*window));
}

TEST_F(TarvelynWindowTest, FivePrimeNumberingIsOfferedForRna)
{
    Open("ACGUACGU", PSequenceDoc::kRNA);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kSeqNoItem));
    EXPECT_TRUE(SeqNoButtonEnabled(*window));
}

} // namespace
