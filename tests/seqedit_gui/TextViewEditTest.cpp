/*
 * Edits sequences through the text view and compares the document's strands, the caret, the
 * selection, the scroll position, the menus and the position box afterwards. Letters, keys, mouse
 * moves and menu commands go to the view; the view changes the document, and the window's menus
 * and status bar follow. Find, Go To and the refusal notes run inside the command that raises
 * them, so their answers are queued with the responder beforehand. The host plays the rest of the
 * program: it answers save offers and DNA pastes, holds the dependent window and can lack a
 * command. Carets and selection ends are offsets from 0, with the end exclusive.
 */
#include "TarvelynFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/toolkit/xvt_cb.h"
#include "seqedit_gui/PVoiceReadBack.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Adds the answer for dialogs that have a single entry field, and is the base of the other test
// classes here.
class TextViewEditTest : public TarvelynFixture {
protected:
    // Answers the next Find or Go To dialog with the entry.
    void AnswerDialog(const std::string& entry)
    {
        responder.DriveModal([entry](PWR_CWindow& dialog) {
            auto fields = WindowProbe::FindAll<PWR_PNLineText>(dialog);
            // Both dialogs have exactly one entry field. A second one would make it unclear where
            // the entry belongs.
            ASSERT_EQ(fields.size(), 1u);
            WindowProbe::ClearField(*fields.front());
            WindowProbe::Type(*fields.front(), entry);
            // Sends the OK command directly, without going through the button.
            dialog.DoCommand(CommandIds::kOkCommand, nullptr);
        });
    }
};

TEST_F(TextViewEditTest, TypedLetterGoesIntoBothStrands)
{
    Open("CCCC");
    // The letter goes in at offset 2, between the second and third C. Its complement T goes into
    // the anti-sense strand at the same offset, so the strands stay aligned.
    View().SetCaret(2);
    Type("a");
    EXPECT_EQ(doc->GetViewText(0), "CCACC");
    EXPECT_EQ(doc->GetAntisense(), "GGTGG");
    EXPECT_EQ(View().GetCaret(), 3u);
    // The edit is flagged on the view and on the sequence in the list.
    EXPECT_TRUE(View().IsModified());
    EXPECT_TRUE(doc->GetSequenceList().front()->IsModified());
}

TEST_F(TextViewEditTest, TypingIntoTheShownAntisenseStrandComplementsTheSense)
{
    Open("CCCC");
    window->DoMenuCommand(CommandIds::kAntisenseItem);
    EXPECT_EQ(View().GetShownText(), "GGGG");
    View().SetCaret(1);
    // An A typed at offset 1 of the shown GGGG puts a T at offset 1 of the sense strand, so CCCC
    // becomes CTCCC.
    Type("A");
    EXPECT_EQ(doc->GetAntisense(), "GAGGG");
    EXPECT_EQ(doc->GetViewText(0), "CTCCC");
}

// Sense, anti-sense and both strands are one choice: the view shows the one checked, and with
// both strands the sense strand over its complement. Only the sense strand alone is translated.
TEST_F(TextViewEditTest, TheStrandItemsAreOneChoice)
{
    Open("AACG");
    View().SetCaret(2);
    // One menu command and the state expected after it: the three check marks, the strand shown,
    // the strand under it or null, and whether translation to protein is offered.
    struct Step {
        long item;
        bool sense;
        bool antisense;
        bool both;
        const char* shown;
        const char* second;
        bool toProtein;
    };
    using namespace CommandIds;
    // The steps build on each other, so their order matters. Choosing a checked item again
    // unchecks it: both strands and anti-sense then fall back to the sense strand, while
    // unchecking sense leaves no item checked and the sense strand still shown.
    const Step steps[] = {
        {kBothStrandsItem, false, false, true, "AACG", "TTGC", false},
        {kAntisenseItem, false, true, false, "TTGC", nullptr, false},
        {kBothStrandsItem, false, false, true, "AACG", "TTGC", false},
        {kBothStrandsItem, true, false, false, "AACG", nullptr, true},
        {kAntisenseItem, false, true, false, "TTGC", nullptr, false},
        {kAntisenseItem, true, false, false, "AACG", nullptr, true},
        {kSenseItem, false, false, false, "AACG", nullptr, true},
        {kSenseItem, true, false, false, "AACG", nullptr, true},
    };
    for (const Step& step : steps) {
        window->DoMenuCommand(step.item);
        const PWR_CMenuBar& bar = *window->GetMenuBar();
        // The distance from the first element is the step's index, counted from 0, and names the
        // step in a failure message.
        const std::string after = "after " + std::to_string(&step - steps);
        EXPECT_EQ(bar.IsChecked(kSenseItem), step.sense) << after;
        EXPECT_EQ(bar.IsChecked(kAntisenseItem), step.antisense) << after;
        EXPECT_EQ(bar.IsChecked(kBothStrandsItem), step.both) << after;
        EXPECT_EQ(View().GetShownText(), step.shown) << after;
        // A missing second strand is compared as empty text, so that null is never dereferenced.
        EXPECT_EQ(View().SecondStrand() == nullptr ? "" : *View().SecondStrand(), step.second ? step.second : "")
            << after;
        // Switching strands keeps the caret at the same offset, since both strands have the same
        // length and order.
        EXPECT_EQ(View().GetCaret(), 2u) << after;
        EXPECT_EQ(bar.IsEnabled(kToProteinItem), step.toProtein) << after;
    }
}

TEST_F(TextViewEditTest, ClosingOverEditsOffersToSaveAndACancelKeepsTheWindow)
{
    Open("ACGT");
    View().SetCaret(4);
    Type("G");
    // The host now answers the save offer with a cancel, which has to stop the close.
    host.saveAnswer = false;
    window->Close();
    EXPECT_EQ(host.saveOffers, 1);
    EXPECT_FALSE(window->IsClosed());
    EXPECT_NE(doc->GetWindow(), nullptr);
    // The window is still open with its edit, so the answer is set back for a later close to go
    // through.
    host.saveAnswer = true;
}

TEST_F(TextViewEditTest, LettersOutsideTheAlphabetAreIgnored)
{
    Open("ACGT");
    // U, a digit and a space are all outside the DNA alphabet and are dropped without a prompt.
    Type("U1 ");
    EXPECT_EQ(doc->GetViewText(0), "ACGT");
    window->Close();
    window = nullptr;
    WindowProbe::Settle();
    // The DNA sequence is removed so that the protein opens in an empty list.
    doc->GetSequenceList().clear();
    Open("MK", PSequenceDoc::kProtein);
    View().SetCaret(2);
    // The hyphen belongs to the protein alphabet, so here it is taken as a letter.
    Type("-");
    EXPECT_EQ(doc->GetViewText(0), "MK-");
}

TEST_F(TextViewEditTest, OverwriteReplacesAndAppendsAtTheEnd)
{
    Open("AAAA");
    // The Insert key switches from inserting to overwriting.
    Key(K_INS);
    EXPECT_FALSE(View().IsInsertMode());
    View().SetCaret(1);
    Type("C");
    EXPECT_EQ(doc->GetViewText(0), "ACAA");
    View().SetCaret(4);
    // After the last letter there is nothing to replace, so the overwrite becomes an append.
    Type("G");
    EXPECT_EQ(doc->GetViewText(0), "ACAAG");
}

TEST_F(TextViewEditTest, DeletionEditsBothStrandsAndStopsAtTheEnds)
{
    Open("ACGT");
    // The caret is at 0 after opening, so Backspace has no letter before it; Delete after the last
    // letter has none behind it. Neither may change the text.
    Key(K_BS);
    View().SetCaret(4);
    Key(K_DEL);
    EXPECT_EQ(doc->GetViewText(0), "ACGT");
    Key(K_BS);
    EXPECT_EQ(doc->GetViewText(0), "ACG");
    // The complement of the deleted T goes as well, which leaves TGC against ACG.
    EXPECT_EQ(doc->GetAntisense(), "TGC");
    View().SetCaret(0);
    Key(K_DEL);
    EXPECT_EQ(doc->GetViewText(0), "CG");
    // Delete takes the letter after the caret, so the caret does not move.
    EXPECT_EQ(View().GetCaret(), 0u);
}

TEST_F(TextViewEditTest, FullSequenceRefusesALetterWithANote)
{
    // Exactly at the limit, so one more letter is already too many.
    Open(std::string(50000, 'A'));
    responder.AnswerPrompt("OK");
    Type("C");
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The sequence cannot extend beyond 50000 bases.");
    EXPECT_EQ(doc->GetViewText(0).size(), 50000u);
}

TEST_F(TextViewEditTest, CopyCutAndPasteGoThroughTheClipboard)
{
    Open("TTACGTTT");
    View().SetSelectionStart(2);
    // The end is exclusive: offsets 2 to 6 cover the four letters ACGT.
    View().SetSelectionEnd(6);
    View().DoMenuCommand(CommandIds::kCopyItem);
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "ACGT\r\n");
    View().DoMenuCommand(CommandIds::kCutItem);
    EXPECT_EQ(doc->GetViewText(0), "TTTT");
    // The cut takes the same offsets out of the anti-sense strand, from AATGCAAA to AAAA.
    EXPECT_EQ(doc->GetAntisense(), "AAAA");
    EXPECT_EQ(View().GetCaret(), 2u);
    // Lower case is capitalised, and the space, the x and the line end are dropped, so ACGT goes
    // in. The caret moves from 2 to 6, behind the pasted letters.
    ASSERT_TRUE(xvt_cb_put_text("acg tx\r\n"));
    View().DoMenuCommand(CommandIds::kPasteItem);
    EXPECT_EQ(doc->GetViewText(0), "TTACGTTT");
    EXPECT_EQ(View().GetCaret(), 6u);
}

TEST_F(TextViewEditTest, EditAfterRefusedCloseChangesNothing)
{
    Open("ACGT");
    // With a dependent window open, an edit asks first. Cancel drops the typed letter; Ok closes
    // the window and then lets the letter in at offset 0.
    host.designOpen = true;
    responder.AnswerPrompt("Cancel");
    Type("G");
    EXPECT_EQ(doc->GetViewText(0), "ACGT");
    EXPECT_TRUE(host.designOpen);
    responder.AnswerPrompt("Ok");
    Type("G");
    EXPECT_EQ(doc->GetViewText(0), "GACGT");
    EXPECT_FALSE(host.designOpen);
}

TEST_F(TextViewEditTest, FindAndFindNextWalkThroughMatches)
{
    Open("ACGTACGT");
    AnswerDialog("CG");
    View().DoMenuCommand(CommandIds::kFindItem);
    // CG is found at offsets 1 and 5. Each find selects the match and puts the caret at its end.
    EXPECT_EQ(View().GetSelectionStart(), 1u);
    EXPECT_EQ(View().GetSelectionEnd(), 3u);
    EXPECT_EQ(View().GetCaret(), 3u);
    // Find Next uses the pattern from the last Find and opens no dialog.
    View().DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(View().GetSelectionStart(), 5u);
    EXPECT_EQ(View().GetSelectionEnd(), 7u);
    responder.AnswerPrompt("OK");
    View().DoMenuCommand(CommandIds::kFindNextItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The pattern CG could not be found after the current position.");
    // With no match left the note appears and the caret goes back to the start.
    EXPECT_EQ(View().GetCaret(), 0u);
}

TEST_F(TextViewEditTest, FindNextFindsOverlappingMatchesAndLettersMatchOnlyThemselves)
{
    // Find Next starts one letter after the start of the last match and not at its end, so AA is
    // found in AAAA at 0, 1 and 2.
    Open("AAAA");
    AnswerDialog("AA");
    View().DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(View().GetSelectionStart(), 0u);
    View().DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(View().GetSelectionStart(), 1u);
    EXPECT_EQ(View().GetSelectionEnd(), 3u);
    View().DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(View().GetSelectionStart(), 2u);
    // N is compared as a plain letter here, although it commonly stands for any base in nucleotide
    // codes.
    AnswerDialog("N");
    responder.AnswerPrompt("OK");
    View().SetCaret(0);
    View().DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(responder.GetPrompts().back().text, "The pattern N could not be found after the current position.");
}

TEST_F(TextViewEditTest, GoToPositionUsesTheUsersNumbering)
{
    // Twenty bases numbered from -5: offsets 0 to 4 are -5 to -1, and offset 5 is 1 because 0 is
    // left out. The last base, at offset 19, is number 15.
    Open(std::string(20, 'A'), PSequenceDoc::kDNA, -5);
    for (const auto& [entry, caret] : {std::pair<std::string, std::size_t>{"-5", 0}, {"-1", 4}, {"1", 5}}) {
        AnswerDialog(entry);
        View().DoMenuCommand(CommandIds::kGoToItem);
        EXPECT_EQ(View().GetCaret(), caret) << entry;
    }
    responder.AnswerPrompt("OK");
    responder.DriveModal([](PWR_CWindow& dialog) {
        auto fields = WindowProbe::FindAll<PWR_PNLineText>(dialog);
        // Typed without clearing the field first: the digit replaces the number the field opens
        // with. The range runs from -5 to 15, so 0 passes the range check and gets the message
        // about zero.
        WindowProbe::Type(*fields.front(), "0");
        dialog.DoCommand(CommandIds::kOkCommand, nullptr);
        // The refused entry keeps the dialog open, so it has to be cancelled to end.
        dialog.DoCommand(CommandIds::kCancelCommand, nullptr);
    });
    View().DoMenuCommand(CommandIds::kGoToItem);
    EXPECT_EQ(responder.GetPrompts().back().text,
              "Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
    // Still the caret of the last accepted entry, 1.
    EXPECT_EQ(View().GetCaret(), 5u);
}

// The Find field takes 25 letters; its Ctrl+V keeps only the bases, in capitals, and Ctrl+C and
// Ctrl+X put the selection on the clipboard with a line end.
TEST_F(TextViewEditTest, FindFieldsClipboardKeysAndLimit)
{
    Open("ACGTACGTAC");
    // The handler only collects what it sees; the values are compared once the dialog is gone. The
    // clipboard texts are optional, so that no text at all can be told from an empty one.
    std::string afterPaste;
    std::string afterCut;
    std::optional<std::string> copied;
    std::optional<std::string> cut;
    std::string atLimit;
    std::string overLimit;
    std::string typed;
    responder.DriveModal([&](PWR_CWindow& dialog) {
        PWR_PNLineText& field = *WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        WindowProbe::ClearField(field);
        // The u is not a DNA letter and is dropped along with the line end, which leaves ACG.
        xvt_cb_put_text("acgu\r\n");
        WindowProbe::PressKey(field, "Ctrl+V");
        afterPaste = field.GetText();
        PWR_SetLineTextSelection(field, 1, 3);
        WindowProbe::PressKey(field, "Ctrl+C");
        copied = xvt_cb_get_text();
        // The copy left the selection in place, so the cut takes the same CG and A remains.
        WindowProbe::PressKey(field, "Ctrl+X");
        afterCut = field.GetText();
        cut = xvt_cb_get_text();
        WindowProbe::ClearField(field);
        xvt_cb_put_text(std::string(25, 't'));
        WindowProbe::PressKey(field, "Ctrl+V");
        atLimit = field.GetText();
        WindowProbe::ClearField(field);
        // One letter over the limit. The paste is refused as a whole instead of being shortened to
        // 25, so the field stays empty.
        xvt_cb_put_text(std::string(26, 't'));
        WindowProbe::PressKey(field, "Ctrl+V");
        overLimit = field.GetText();
        // Typing differs from pasting: the letters are taken one at a time, so the first 25 stay
        // and the last one is ignored.
        WindowProbe::Type(field, std::string(26, 'g'));
        typed = field.GetText();
        // Closes with Cancel, so nothing is searched for.
        WindowProbe::ClickImage(dialog, 901);
    });
    View().DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(afterPaste, "ACG");
    EXPECT_EQ(copied, std::optional<std::string>("CG\r\n"));
    EXPECT_EQ(afterCut, "A");
    EXPECT_EQ(cut, std::optional<std::string>("CG\r\n"));
    EXPECT_EQ(atLimit, std::string(25, 'T'));
    EXPECT_EQ(overLimit, "");
    EXPECT_EQ(typed, std::string(25, 'G'));
}

// Go To opens on the first base's number, takes 7 characters and nothing pasted; a number
// outside the sequence or none is refused with the range before a 0 is.
TEST_F(TextViewEditTest, GoToOpensOnTheFirstBaseAndChecksTheRangeFirst)
{
    Open(std::string(10, 'A'));
    std::string opened;
    std::string typed;
    std::string pasted;
    // One answer for each of the three refused entries below.
    for (int refused = 0; refused < 3; ++refused)
        responder.AnswerPrompt("OK");
    responder.DriveModal([&](PWR_CWindow& dialog) {
        PWR_PNLineText& field = *WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        opened = field.GetText();
        WindowProbe::ClearField(field);
        WindowProbe::Type(field, "-12345678");
        typed = field.GetText();
        WindowProbe::ClearField(field);
        // Not even the digits are taken, since this field accepts no paste.
        xvt_cb_put_text("acg12");
        WindowProbe::PressKey(field, "Ctrl+V");
        pasted = field.GetText();
        // The first three entries are refused and leave the dialog open for the next. The 10 is
        // valid and closes the dialog, so it has to come last.
        for (const char* entry : {"", "0", "11", "10"}) {
            WindowProbe::ClearField(field);
            WindowProbe::Type(field, entry);
            WindowProbe::ClickImage(dialog, 900);
        }
    });
    View().DoMenuCommand(CommandIds::kGoToItem);
    EXPECT_EQ(opened, "1");
    EXPECT_EQ(typed, "-123456");
    EXPECT_EQ(pasted, "");
    std::vector<std::string> prompts;
    for (const XvtPrompt& prompt : responder.GetPrompts())
        prompts.push_back(prompt.text);
    // The 0 lies outside 1 to 10, so it gets the range message here and not the one about zero.
    EXPECT_EQ(prompts, (std::vector<std::string>{"Please enter a number between 1 and 10.",
                                                 "Please enter a number between 1 and 10.",
                                                 "Please enter a number between 1 and 10."}));
    // Base 10 is at offset 9.
    EXPECT_EQ(View().GetCaret(), 9u);
}

TEST_F(TextViewEditTest, ReadBackWithoutWaveFilesNeverBlocksTyping)
{
    Open("ACGT");
    window->DoMenuCommand(CommandIds::kReadKeysItem);
    ASSERT_TRUE(window->IsKeyboardReadBackOn());
    // Typed at the caret's starting place, offset 0, so the eight letters go in before the
    // existing ACGT.
    Type("ACGTACGT");
    // Lets the read back finish before its state is looked at.
    window->GetVoice().WaitUntilQuiet();
    EXPECT_EQ(doc->GetViewText(0), "ACGTACGTACGT");
    // The path is built from the capital letter whether or not the file exists. The hyphen has no
    // wave file and gives no path.
    EXPECT_EQ(window->GetVoice().WavePathOf('g').value_or(""), "/nonexistent/Waves/G.WAV");
    EXPECT_FALSE(window->GetVoice().WavePathOf('-').has_value());
}

} // namespace

namespace {

// Adds nothing to its base; it gives the tests below a suite name of their own.
class TextViewMoreEditTest : public TextViewEditTest {};

TEST_F(TextViewMoreEditTest, PasteIntoDnaOffersTheFilteredLettersToThePasteDialog)
{
    Open("GG");
    View().SetCaret(1);
    ASSERT_TRUE(xvt_cb_put_text("acg tx\r\n"));
    // Plays the user who changes the offered letters in the paste dialog. The text takes the
    // answer TGCA and not the offered ACGT: G, then TGCA, then G.
    host.pasteAnswer = "TGCA";
    View().DoMenuCommand(CommandIds::kPasteItem);
    EXPECT_EQ(host.offeredPaste, "ACGT");
    EXPECT_EQ(doc->GetViewText(0), "GTGCAG");
    EXPECT_EQ(doc->GetAntisense(), "CACGTC");
    // An empty answer pastes nothing, so the text must stay as it is.
    host.pasteAnswer = "";
    View().DoMenuCommand(CommandIds::kPasteItem);
    EXPECT_EQ(doc->GetViewText(0), "GTGCAG");
}

TEST_F(TextViewMoreEditTest, ProteinEditsTouchOnlyTheShownText)
{
    Open("MKLV", PSequenceDoc::kProtein);
    // Kept as found and not spelled out: the test asks only that protein edits leave it unchanged.
    const std::string antisense = doc->GetAntisense();
    View().SetCaret(3);
    // There is no row above the first one, so the caret stays, and moving it must not count as an
    // edit.
    Key(K_UP);
    EXPECT_EQ(View().GetCaret(), 3u);
    EXPECT_FALSE(View().IsModified());
    Key(K_DEL);
    EXPECT_EQ(doc->GetViewText(0), "MKL");
    EXPECT_EQ(doc->GetAntisense(), antisense);
    ASSERT_TRUE(xvt_cb_put_text("wy-\r\n"));
    View().DoMenuCommand(CommandIds::kPasteItem);
    // A protein paste goes straight into the text and never reaches the host's paste dialog. The
    // letters are still capitalised.
    EXPECT_EQ(host.offeredPaste, "");
    EXPECT_EQ(doc->GetViewText(0), "MKLWY-");
}

TEST_F(TextViewMoreEditTest, FullProteinRefusesPasteWithAminoAcidsNote)
{
    // The protein limit is a third of the 50000 bases, rounded down. The text is full, so even one
    // letter is refused.
    Open(std::string(16666, 'M'), PSequenceDoc::kProtein);
    ASSERT_TRUE(xvt_cb_put_text("K\r\n"));
    responder.AnswerPrompt("OK");
    View().DoMenuCommand(CommandIds::kPasteItem);
    EXPECT_EQ(responder.GetPrompts().back().text, "The sequence cannot extend beyond 16666 amino acids.");
}

TEST_F(TextViewMoreEditTest, EditingATranslatedViewMarksOnlyTheTranslation)
{
    Open("ACGTAC");
    // Translating to protein and back fills view 1 with the translated DNA and view 2 with the
    // text beside it.
    doc->GetForms().ToProtein(true, false);
    doc->GetForms().ToDna(false);
    // The views were changed on the document directly, so the window has to be brought up to date
    // before it is read.
    window->UpdateTitleAndViews();
    ASSERT_EQ(window->GetSelectedViewEntry(), "Translated DNA");
    const std::string dna = doc->GetViewText(1);
    const std::string beside = doc->GetViewText(2);
    View().SetCaret(0);
    Type("G");
    EXPECT_EQ(doc->GetViewText(1), "G" + dna);
    // The second text gets the same letter at the same place, not its complement.
    EXPECT_EQ(doc->GetViewText(2), "G" + beside);
    EXPECT_TRUE(View().IsTranslationModified());
    EXPECT_FALSE(View().IsModified());
    // Stays false although the Translated DNA entry is selected. It turns true when the original
    // text is edited and not by showing a translation.
    EXPECT_FALSE(window->IsTranslatedView());
}

TEST_F(TextViewMoreEditTest, CuttingEverythingDisablesTheFunctionsAndPrint)
{
    Open(std::string(30, 'A'));
    PWR_CMenuBar* bar = window->GetMenuBar();
    // Thirty bases are enough for the function, so the disabling below comes from the cut.
    EXPECT_TRUE(bar->IsEnabled(CommandIds::kPrimerDesignItem));
    EXPECT_TRUE(bar->IsEnabled(CommandIds::kPrintItem));
    View().SetSelectionStart(0);
    View().SetSelectionEnd(30);
    View().DoMenuCommand(CommandIds::kCutItem);
    EXPECT_TRUE(doc->GetViewText(0).empty());
    // With no text left these items must all be disabled, whether they are given by name or by
    // bare menu number.
    for (long item : {151L, 153L, CommandIds::kPrintItem, 546L, 545L, 740L})
        EXPECT_FALSE(bar->IsEnabled(item)) << item;
}

TEST_F(TextViewMoreEditTest, AFunctionTheProgramLacksStaysDisabledWithItsButtonAsTheTextChanges)
{
    // Set before Open, because the menu and the button must already be disabled when the window
    // first appears.
    host.missingCommand = CommandIds::kPrimerDesignItem;
    Open(std::string(30, 'A'));
    PWR_CMenuBar* bar = window->GetMenuBar();
    auto buttons = WindowProbe::FindAll<PWR_CMenuButton>(*window);
    auto design = std::find_if(buttons.begin(), buttons.end(),
                               [](PWR_CMenuButton* b) { return b->GetMenuItem() == CommandIds::kPrimerDesignItem; });
    ASSERT_NE(design, buttons.end());
    EXPECT_FALSE(bar->IsEnabled(CommandIds::kPrimerDesignItem));
    EXPECT_FALSE((*design)->IsEnabled());
    // Another function is enabled with the same text, so it is the missing command and not the
    // length that disables this one.
    EXPECT_TRUE(bar->IsEnabled(CommandIds::kRestrictionEnzymesItem));
    // An empty selection after the last letter, so the typed letter replaces nothing and the
    // length goes from 30 to 31.
    View().SetSelectionStart(30);
    View().SetSelectionEnd(30);
    Type("C");
    EXPECT_EQ(doc->GetViewText(0).size(), 31u);
    // Each edit works out the menus again. Being long enough must not switch on a function that
    // the program lacks.
    EXPECT_FALSE(bar->IsEnabled(CommandIds::kPrimerDesignItem));
    EXPECT_FALSE((*design)->IsEnabled());
    EXPECT_TRUE(bar->IsEnabled(CommandIds::kRestrictionEnzymesItem));
}

TEST_F(TextViewMoreEditTest, ATranslationTheProgramLacksStaysDisabledWithItsButton)
{
    host.missingCommand = CommandIds::kToProteinItem;
    Open(std::string(30, 'A'));
    auto buttons = WindowProbe::FindAll<PWR_CMenuButton>(*window);
    auto toProtein = std::find_if(buttons.begin(), buttons.end(),
                               [](PWR_CMenuButton* b) { return b->GetMenuItem() == CommandIds::kToProteinItem; });
    ASSERT_NE(toProtein, buttons.end());
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kToProteinItem));
    EXPECT_FALSE((*toProtein)->IsEnabled());
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kToDnaItem)) << "DNA shown";
    View().SetSelectionStart(30);
    View().SetSelectionEnd(30);
    // The edit makes the window work out its menus again; neither the item nor its button may come
    // back on.
    Type("C");
    EXPECT_EQ(doc->GetViewText(0).size(), 31u);
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kToProteinItem));
    EXPECT_FALSE((*toProtein)->IsEnabled());
}

TEST_F(TextViewMoreEditTest, MouseClickPlacesTheCaretAndDragSelects)
{
    Open(std::string(200, 'C'));
    const PSeqTextGeometry& geometry = View().GetGeometry();
    // The geometry turns an offset into a point, given the first visible row, here 0. It returns
    // false for an offset that is not on a visible row.
    PWR_CPoint third;
    ASSERT_TRUE(geometry.PositionToPoint(3, 0, third));
    PWR_CPoint twelfth;
    ASSERT_TRUE(geometry.PositionToPoint(12, 0, twelfth));
    // Moves one pixel right and four up, so that the point lies within the letter and not on its
    // edge.
    const auto inside = [](const PWR_CPoint& point) { return PWR_CPoint(point.x + 1, point.y - 4); };
    // Pressing and releasing on the same spot places the caret and selects nothing.
    View().MouseDown(inside(third), MOUSE_LEFT, false, false);
    View().MouseUp(inside(third), MOUSE_LEFT, false, false);
    EXPECT_EQ(View().GetCaret(), 3u);
    EXPECT_FALSE(View().HasSelection());
    View().MouseDown(inside(third), MOUSE_LEFT, false, false);
    View().MouseMove(inside(twelfth), MOUSE_LEFT, false, false);
    View().MouseUp(inside(twelfth), MOUSE_LEFT, false, false);
    // The letter under the release point is not included: dragging from 3 to 12 selects offsets 3
    // to 11.
    EXPECT_EQ(View().GetSelectionStart(), 3u);
    EXPECT_EQ(View().GetSelectionEnd(), 12u);
}

TEST_F(TextViewMoreEditTest, ProteinPatternNoteSpacesItsHyphens)
{
    Open("MKLV", PSequenceDoc::kProtein);
    AnswerDialog("G-A");
    responder.AnswerPrompt("OK");
    View().DoMenuCommand(CommandIds::kFindItem);
    // The note puts a space after the hyphen; the pattern that was typed is G-A.
    EXPECT_EQ(responder.GetPrompts().back().text, "The pattern G- A could not be found after the current position.");
}

TEST_F(TextViewMoreEditTest, GoToTheLastBasePutsTheCaretBeforeTheLastLetter)
{
    Open(std::string(150, 'T'));
    AnswerDialog("150");
    View().DoMenuCommand(CommandIds::kGoToItem);
    // A base number puts the caret before that base, so 150 gives offset 149 and the last letter
    // is still behind the caret.
    EXPECT_EQ(View().GetCaret(), 149u);
}

TEST_F(TextViewMoreEditTest, FindDoesNothingWhileAModalWindowIsInFront)
{
    Open("ACGT");
    // Find is called from within the running Go To dialog. It must return without opening a second
    // dialog, for which no answer has been queued.
    responder.DriveModal([this](PWR_CWindow& dialog) {
        View().DoMenuCommand(CommandIds::kFindItem);
        dialog.DoCommand(CommandIds::kCancelCommand, nullptr);
    });
    View().DoMenuCommand(CommandIds::kGoToItem);
    EXPECT_EQ(View().GetFindPattern(), "");
    EXPECT_FALSE(View().HasSelection());
}

TEST_F(TextViewMoreEditTest, CutAndCopyAreEnabledOnlyWithASelection)
{
    Open(std::string(200, 'C'));
    PWR_CMenuBar& bar = *window->GetMenuBar();
    // Cut and Copy depend on the same selection and are compared as a pair after each step.
    const auto editItemsEnabled = [&bar](bool enabled) {
        EXPECT_EQ(bar.IsEnabled(CommandIds::kCutItem), enabled);
        EXPECT_EQ(bar.IsEnabled(CommandIds::kCopyItem), enabled);
    };
    editItemsEnabled(false);
    const PSeqTextGeometry& geometry = View().GetGeometry();
    PWR_CPoint third;
    ASSERT_TRUE(geometry.PositionToPoint(3, 0, third));
    PWR_CPoint twelfth;
    ASSERT_TRUE(geometry.PositionToPoint(12, 0, twelfth));
    const auto inside = [](const PWR_CPoint& point) { return PWR_CPoint(point.x + 1, point.y - 4); };
    View().MouseDown(inside(third), MOUSE_LEFT, false, false);
    View().MouseMove(inside(twelfth), MOUSE_LEFT, false, false);
    View().MouseUp(inside(twelfth), MOUSE_LEFT, false, false);
    editItemsEnabled(true);
    View().DoMenuCommand(CommandIds::kCutItem);
    // The cut removed the selected letters, and the selection with them.
    editItemsEnabled(false);
    AnswerDialog("CC");
    View().DoMenuCommand(CommandIds::kFindItem);
    // A match is selected, which enables both items again without the mouse.
    editItemsEnabled(true);
    AnswerDialog("10");
    View().DoMenuCommand(CommandIds::kGoToItem);
    // Go To places the caret and drops the match's selection.
    editItemsEnabled(false);
}

TEST_F(TextViewMoreEditTest, PositionBoxFollowsTheCaretThroughFindAndACancelKeepsIt)
{
    Open("ACGTACGTACGT", PSequenceDoc::kDNA, 101);
    const auto position = [this] { return window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField); };
    View().SetCaret(1);
    // Placing the caret from code does not count on the box following, so it is updated here. The
    // commands below bring the box up to date by themselves.
    View().UpdateCaret();
    EXPECT_EQ(position(), "Pos:   00102");
    AnswerDialog("TAC");
    View().DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(View().GetCaret(), 6u);
    // TAC is at offsets 3 to 5, so the caret goes to 6, and 101 + 6 = 107. The next match ends at
    // offset 10, which gives 111.
    EXPECT_EQ(position(), "Pos:   00107");
    View().DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(View().GetCaret(), 10u);
    EXPECT_EQ(position(), "Pos:   00111");
    responder.DriveModal([](PWR_CWindow& dialog) { dialog.DoCommand(CommandIds::kCancelCommand, nullptr); });
    View().DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(View().GetCaret(), 10u);
    EXPECT_EQ(position(), "Pos:   00111");
    responder.AnswerPrompt("OK");
    View().DoMenuCommand(CommandIds::kFindNextItem);
    // No match follows offset 10, so the caret returns to 0 and the box shows the first base, 101.
    EXPECT_EQ(position(), "Pos:   00101");
}

TEST_F(TextViewMoreEditTest, WaveFileWithoutSoundDeviceStaysSilent)
{
    const std::filesystem::path home = std::filesystem::path(testing::TempDir()) / "voice-home";
    std::filesystem::create_directories(home / "Waves");
    // A real wave file is put in place, so the sound device is the one thing missing.
    std::filesystem::copy_file(std::filesystem::path(VANTIRO_SOURCE_DIR) / "res/waves/A.WAV", home / "Waves/A.WAV",
                               std::filesystem::copy_options::overwrite_existing);
    // The home folder is passed with its trailing slash, followed by a device name that is not
    // expected to exist.
    PVoiceReadBack voice(home.string() + "/", "vantiro-no-such-device");
    // Repeated, so that a failure to open the device is met with further letters waiting and still
    // ends quietly.
    for (int i = 0; i < 20; ++i)
        voice.Speak('a');
    voice.WaitUntilQuiet();
    EXPECT_EQ(voice.GetPlayedCount(), 0u);
    // Removed only after the wait, when the voice no longer needs the file.
    std::filesystem::remove_all(home);
}

} // namespace

namespace {

// Adds nothing to its base; its tests send named key presses through WindowProbe.
class TextViewKeyboardTest : public TextViewEditTest {};

// Of the Control keys only Ctrl+C, Ctrl+X and Ctrl+V reach the text; Ctrl+H is the window's
// Show Header, never Backspace.
TEST_F(TextViewKeyboardTest, ControlKeysOtherThanTheClipboardKeysLeaveTheTextAlone)
{
    Open("ACGTACGT");
    View().SetCaret(4);
    for (const char* keys : {"Ctrl+H", "Ctrl+A", "Ctrl+G", "Ctrl+I", "Ctrl+Backspace", "Ctrl+Del"}) {
        WindowProbe::PressKey(View(), keys);
        // Ctrl+H brings up the header, which is hidden again so that the next key meets the text.
        if (window->IsHeaderShown())
            window->DoMenuCommand(CommandIds::kShowHeaderItem);
        EXPECT_EQ(doc->GetViewText(0), "ACGTACGT") << keys;
        EXPECT_EQ(View().GetCaret(), 4u) << keys;
    }
    EXPECT_FALSE(View().IsModified());
    EXPECT_FALSE(doc->GetSequenceList().front()->IsModified());
    // The plain key still deletes the T before offset 4, which shows that key presses do reach the
    // view.
    WindowProbe::PressKey(View(), "Backspace");
    EXPECT_EQ(doc->GetViewText(0), "ACGACGT");
}

TEST_F(TextViewKeyboardTest, ClipboardKeysReachTheText)
{
    Open("TTACGTTT");
    View().SetSelectionStart(2);
    View().SetSelectionEnd(6);
    WindowProbe::PressKey(View(), "Ctrl+C");
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "ACGT\r\n");
    WindowProbe::PressKey(View(), "Ctrl+X");
    EXPECT_EQ(doc->GetViewText(0), "TTTT");
    // The cut left the caret at offset 2, so the paste restores the original text.
    WindowProbe::PressKey(View(), "Ctrl+V");
    EXPECT_EQ(doc->GetViewText(0), "TTACGTTT");
}

} // namespace

namespace {

TEST_F(TextViewKeyboardTest, CtrlHShowsTheHeaderAndHidesIt)
{
    doc->GetForms().TakeHeader({"LOCUS       sample"});
    Open("ACGTACGT");
    WindowProbe::PressKey(View(), "Ctrl+H");
    EXPECT_TRUE(window->IsHeaderShown());
    EXPECT_FALSE(View().IsVisible());
    // Sent to the view while it is hidden, and it still has to bring the sequence back.
    WindowProbe::PressKey(View(), "Ctrl+H");
    EXPECT_FALSE(window->IsHeaderShown());
    EXPECT_EQ(doc->GetViewText(0), "ACGTACGT");
}

} // namespace

namespace {

// Adds a reader for the position box and a way to turn offsets into mouse points, both following
// the view's current scroll position.
class TextViewMouseAndScrollTest : public TextViewEditTest {
protected:
    std::string Position() const { return window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField); }

    // A point on the letter at the position, which must be on a visible row.
    PWR_CPoint PointOn(std::size_t position)
    {
        PWR_CPoint point;
        // Uses the current scroll row, so a point is out of date once the view has scrolled. An
        // offset off the visible rows fails the test and names the offset.
        EXPECT_TRUE(View().GetGeometry().PositionToPoint(position, View().GetScrollPosition(), point)) << position;
        return PWR_CPoint(point.x + 1, point.y - 4);
    }
};

TEST_F(TextViewMouseAndScrollTest, ADragLeavesTheCaretWhereTheMouseWasReleased)
{
    Open(std::string(200, 'C'));
    // Dragging forwards and then backwards tells the release point from the selection's larger
    // end: the caret is at 12 the first time and at 3 the second.
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{3, 12}, {12, 3}}) {
        View().MouseDown(PointOn(from), MOUSE_LEFT, false, false);
        View().MouseMove(PointOn(to), MOUSE_LEFT, false, false);
        View().MouseUp(PointOn(to), MOUSE_LEFT, false, false);
        EXPECT_TRUE(View().HasSelection());
        EXPECT_EQ(View().GetCaret(), to);
        // Right moves on from the caret, to 13 and to 4, and does not jump to an edge of the
        // selection.
        WindowProbe::PressKey(View(), "Right");
        EXPECT_FALSE(View().HasSelection());
        EXPECT_EQ(View().GetCaret(), to + 1);
    }
}

// Home and End go to the ends of the caret's row, with Ctrl to the text's ends, which scroll to
// the first and last rows; Page Up and Page Down scroll by the visible rows less one and take
// the caret as many rows. The position box shows the base after the caret.
TEST_F(TextViewMouseAndScrollTest, HomeEndAndPageKeysMoveTheCaretAndThePositionBox)
{
    Open(std::string(40000, 'A'));
    const PSeqTextGeometry& geometry = View().GetGeometry();
    const std::size_t visible = static_cast<std::size_t>(geometry.GetVisibleRows());
    const std::size_t perLine = geometry.CharsPerLine();
    // The extra row has room for the caret after the last letter. With 60 letters to a row that is
    // 666 + 1 = 667 rows; with 100 it is 400 + 1, the last one being empty.
    const std::size_t rows = 40000 / perLine + 1;
    // With 20 visible rows of 60 letters a page is 19 * 60 = 1140 letters.
    const std::size_t page = (visible - 1) * perLine;
    // Leaves room for two full pages down before the end of the text limits the scrolling.
    ASSERT_GT(rows, 3 * visible);
    View().SetCaret(7);
    View().UpdateCaret();
    // Presses a key and compares the scroll row, the caret, the position box and the absence of a
    // selection. The box is one more than the caret, because numbering starts at 1.
    const auto press = [this](const char* keys, std::size_t scroll, std::size_t caret) {
        WindowProbe::PressKey(View(), keys);
        EXPECT_EQ(View().GetScrollPosition(), scroll) << keys;
        EXPECT_EQ(View().GetCaret(), caret) << keys;
        char shown[32];
        std::snprintf(shown, sizeof shown, "Pos:   %05zu", caret + 1);
        EXPECT_EQ(Position(), shown) << keys;
        EXPECT_FALSE(View().HasSelection()) << keys;
    };
    press("End", 0, perLine);
    // The end of the first row and the start of the second are the same offset, so this flag tells
    // on which row the caret is drawn.
    EXPECT_TRUE(View().IsCaretAtRowEnd());
    // A second End stays put. Without the flag it would take the offset for the second row and
    // move on to that row's end.
    press("End", 0, perLine);
    press("Home", 0, 0);
    press("Right", 0, 1);
    press("PgDown", visible - 1, 1 + page);
    press("PgDown", 2 * (visible - 1), 1 + 2 * page);
    press("PgUp", visible - 1, 1 + page);
    press("PgUp", 0, 1);
    // At the top there is nothing to scroll, so the caret stays too.
    press("PgUp", 0, 1);
    // The last page shows the final rows, so the first visible row is the row count less the
    // visible rows. Page Down cannot go beyond that.
    press("Ctrl+End", rows - visible, 40000);
    press("PgDown", rows - visible, 40000);
    press("Ctrl+Home", 0, 0);
}

// End puts the caret after the row's last letter, on that row; Up and Down keep it at the ends
// of the rows.
TEST_F(TextViewMouseAndScrollTest, TheCaretAtARowsEndStaysOnThatRow)
{
    Open(std::string(5000, 'G'));
    const PSeqTextGeometry& geometry = View().GetGeometry();
    const std::size_t perLine = geometry.CharsPerLine();
    // Three letters into the second row, whose end is at twice the row length.
    View().SetCaret(perLine + 3);
    WindowProbe::PressKey(View(), "End");
    EXPECT_EQ(View().GetCaret(), 2 * perLine);
    // Up moves by one row length and keeps the caret at a row's end, so it is drawn behind the
    // first row and not at the start of the second.
    WindowProbe::PressKey(View(), "Up");
    EXPECT_EQ(View().GetCaret(), perLine);
    EXPECT_TRUE(View().IsCaretAtRowEnd());
    // Home goes to the start of the row the caret is shown on, not of the next.
    WindowProbe::PressKey(View(), "Home");
    EXPECT_EQ(View().GetCaret(), 0u);
    EXPECT_FALSE(View().IsCaretAtRowEnd());
    WindowProbe::PressKey(View(), "End");
    Type("c");
    // The letter goes in between the last letter of the first row and the first of the second. The
    // caret then follows it on the second row and is no longer at a row's end.
    EXPECT_EQ(doc->GetViewText(0).substr(perLine - 1, 3), "GCG");
    EXPECT_EQ(View().GetCaret(), perLine + 1);
    EXPECT_FALSE(View().IsCaretAtRowEnd());
    // On the last visible row End leaves the view where it is, and the caret is drawn after
    // the row's last letter.
    const std::size_t lastShown = static_cast<std::size_t>(geometry.GetVisibleRows()) - 1;
    // The row below this one is not visible, so a caret taken to be at the start of that row would
    // make the view scroll.
    View().SetCaret(lastShown * perLine + 2);
    WindowProbe::PressKey(View(), "End");
    EXPECT_EQ(View().GetScrollPosition(), 0u);
    PWR_CPoint lastLetter;
    ASSERT_TRUE(geometry.PositionToPoint(View().GetCaret() - 1, 0, lastLetter));
    // One letter width right of the last letter, where the black caret line has to be found.
    EXPECT_EQ(WindowProbe::ColourAt(*window, {lastLetter.x + geometry.GetCharWidth() + 1, lastLetter.y - 4}), 0x000000u);
}

// With Shift the moving keys carry the selection's end along from where the caret stood; a key
// without Shift ends the selection.
TEST_F(TextViewMouseAndScrollTest, ShiftWithTheMovingKeysSelects)
{
    // A pattern of ten letters repeated up to 5000, so that copied and cut pieces can be
    // recognised by their letters.
    std::string text;
    while (text.size() < 5000)
        text += "ACGTTGCAAC";
    Open(text, PSequenceDoc::kDNA, 101);
    const std::size_t perLine = View().GetGeometry().CharsPerLine();
    View().SetCaret(5);
    // The selection's end is always the caret, and its start stays where Shift was first used. The
    // end may therefore be smaller than the start.
    const auto press = [this](const char* keys, std::size_t start, std::size_t end) {
        WindowProbe::PressKey(View(), keys);
        EXPECT_EQ(View().GetSelectionStart(), start) << keys;
        EXPECT_EQ(View().GetSelectionEnd(), end) << keys;
        EXPECT_EQ(View().GetCaret(), end) << keys;
        char shown[32];
        // The first base is 101, so the box shows the caret's offset plus 101.
        std::snprintf(shown, sizeof shown, "Pos:   %05zu", end + 101);
        EXPECT_EQ(Position(), shown) << keys;
    };
    press("Shift+Right", 5, 6);
    press("Shift+Right", 5, 7);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kCopyItem));
    WindowProbe::PressKey(View(), "Ctrl+C");
    // Offsets 5 and 6 of the repeated pattern are G and C.
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "GC\r\n");
    press("Shift+Left", 5, 6);
    // Back at its start the selection is empty, but the starting point is kept, so the next step
    // left selects from 5 to 4.
    press("Shift+Left", 5, 5);
    EXPECT_FALSE(View().HasSelection());
    press("Shift+Left", 5, 4);
    press("Shift+End", 5, perLine);
    // The caret is at the first row's end, so Down takes it to the end of the second row. Home
    // then goes to the start of that second row, which is one row length.
    press("Shift+Down", 5, 2 * perLine);
    press("Shift+Home", 5, perLine);
    press("Shift+PgDown", 5, perLine + (View().GetGeometry().GetVisibleRows() - 1) * perLine);
    press("Ctrl+Shift+Home", 5, 0);
    // The selection runs backwards from 5 to 0 and still cuts the first five letters.
    WindowProbe::PressKey(View(), "Ctrl+X");
    EXPECT_EQ(doc->GetViewText(0), text.substr(5));
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "ACGTT\r\n");
    // The caret is at 0 after the cut, and 4995 letters remain to be selected.
    press("Ctrl+Shift+End", 0, text.size() - 5);
    WindowProbe::PressKey(View(), "Right");
    EXPECT_FALSE(View().HasSelection());
    EXPECT_EQ(View().GetCaret(), text.size() - 5);
}

// The position box follows the end of a selection as the mouse drags it.
TEST_F(TextViewMouseAndScrollTest, ThePositionBoxFollowsADragSelection)
{
    Open(std::string(200, 'C'), PSequenceDoc::kDNA, 101);
    // Uses simulated mouse input instead of calling the view's handlers, so the box has to follow
    // each move while the button is still down.
    WindowProbe::PressMouse(View(), PointOn(3));
    WindowProbe::DragMouseTo(View(), PointOn(12));
    EXPECT_EQ(Position(), "Pos:   00113");
    WindowProbe::DragMouseTo(View(), PointOn(25));
    EXPECT_EQ(Position(), "Pos:   00126");
    // Crosses the starting point, so the end of the selection, 2, is now before its start, 3. The
    // box goes by the end: 101 + 2 = 103.
    WindowProbe::DragMouseTo(View(), PointOn(2));
    EXPECT_EQ(Position(), "Pos:   00103");
    WindowProbe::ReleaseMouse(View(), PointOn(2));
    EXPECT_EQ(View().GetSelectionStart(), 3u);
    EXPECT_EQ(View().GetSelectionEnd(), 2u);
    EXPECT_EQ(Position(), "Pos:   00103");
}

TEST_F(TextViewMouseAndScrollTest, DraggingPastTheTopOrBottomScrollsOneRowPerMove)
{
    Open(std::string(5000, 'G'));
    const PSeqTextGeometry& geometry = View().GetGeometry();
    const std::size_t perLine = geometry.CharsPerLine();
    const std::size_t visible = static_cast<std::size_t>(geometry.GetVisibleRows());
    // The mouse points are compared with the view's global frame, from which one point below and
    // one above the text are made.
    const PWR_CRect frame = View().GetGlobalFrame();
    const PWR_CPoint below(PointOn(3).x, frame.Bottom() + 20);
    const PWR_CPoint above(PointOn(3).x, frame.Top() - 30);
    View().MouseDown(PointOn(3), MOUSE_LEFT, false, false);
    // The drag starts inside the text, before the pointer leaves it.
    View().MouseMove(PointOn(5), MOUSE_LEFT, false, false);
    View().MouseMove(below, MOUSE_LEFT, false, false);
    EXPECT_EQ(View().GetScrollPosition(), 1u);
    // After scrolling one row the last visible row has the index visible, and the selection
    // reaches its end. With 20 visible rows of 60 letters that is 21 * 60 = 1260.
    EXPECT_EQ(View().GetSelectionEnd(), (1 + visible) * perLine);
    View().MouseMove(below, MOUSE_LEFT, false, false);
    EXPECT_EQ(View().GetScrollPosition(), 2u);
    EXPECT_EQ(View().GetSelectionEnd(), (2 + visible) * perLine);
    View().MouseMove(above, MOUSE_LEFT, false, false);
    EXPECT_EQ(View().GetScrollPosition(), 1u);
    // Above the text the selection ends at the start of the first visible row, now row 1.
    EXPECT_EQ(View().GetSelectionEnd(), perLine);
    View().MouseUp(above, MOUSE_LEFT, false, false);
    // Scrolling and crossing back never move the point where the drag began.
    EXPECT_EQ(View().GetSelectionStart(), 3u);
}

TEST_F(TextViewMouseAndScrollTest, TypingOverASelectionUpdatesTheMenusByTheNewLength)
{
    Open(std::string(21, 'A'));
    PWR_CMenuBar& bar = *window->GetMenuBar();
    ASSERT_TRUE(bar.IsEnabled(CommandIds::kPrimerDesignItem));
    View().SetSelectionStart(0);
    View().SetSelectionEnd(5);
    // Replacing five of 21 letters with one leaves 21 - 5 + 1 = 17. The menus have to go by that
    // final length and not by the length before the edit.
    Type("C");
    ASSERT_EQ(doc->GetViewText(0).size(), 17u);
    for (long item : {CommandIds::kPrimerDesignItem, CommandIds::kRestrictionEnzymesItem, CommandIds::kMotifsItem})
        EXPECT_FALSE(bar.IsEnabled(item)) << item;
}

} // namespace

namespace {

// A notch turns the text by the scroll bar's wheel step, three rows, and the caret stays.
TEST_F(TextViewMouseAndScrollTest, TheMouseWheelOverTheTextScrollsIt)
{
    Open(std::string(20000, 'T'));
    View().SetCaret(5);
    // A negative turn moves down the text. One notch is three rows, so two more notches go from
    // row 3 to row 9.
    WindowProbe::TurnWheel(View(), -1);
    EXPECT_EQ(View().GetScrollPosition(), 3u);
    WindowProbe::TurnWheel(View(), -2);
    EXPECT_EQ(View().GetScrollPosition(), 9u);
    WindowProbe::TurnWheel(View(), 1);
    EXPECT_EQ(View().GetScrollPosition(), 6u);
    // Five notches up would be 15 rows, but only six are left, so the view stops at the first row.
    WindowProbe::TurnWheel(View(), 5);
    EXPECT_EQ(View().GetScrollPosition(), 0u);
    EXPECT_EQ(View().GetCaret(), 5u);
}

} // namespace

namespace {

// Header lines of a pasted FASTA record are not sequence, whatever letters they hold.
TEST_F(TextViewMoreEditTest, PastedHeaderLinesAreLeftOut)
{
    Open("GG");
    View().SetCaret(2);
    ASSERT_TRUE(xvt_cb_put_text(">seq1 test\r\nACGT\r\nTTAA\r\n"));
    View().DoMenuCommand(CommandIds::kPasteItem);
    EXPECT_EQ(host.offeredPaste, "ACGTTTAA");
    // The ten characters of the header line are counted as left out; the line ends are not
    // counted.
    EXPECT_EQ(host.offeredLeftOut, 10u);
    EXPECT_EQ(doc->GetViewText(0), "GGACGTTTAA");
    window->Close();
    window = nullptr;
    WindowProbe::Settle();
    // The list is emptied so that the protein opens on its own.
    doc->GetSequenceList().clear();
    Open("MK", PSequenceDoc::kProtein);
    View().SetCaret(2);
    // KINASE is spelled in valid amino acid letters, so filtering by the alphabet alone would
    // paste it. Here the header ends in a bare line feed, which has to end it just as well.
    ASSERT_TRUE(xvt_cb_put_text(">sp|P01 HUMAN KINASE\nLVW\n"));
    View().DoMenuCommand(CommandIds::kPasteItem);
    EXPECT_EQ(doc->GetViewText(0), "MKLVW");
}

} // namespace

namespace {

// A cut whose copy did not reach the clipboard removes nothing: the letters would be lost.
TEST_F(TextViewMoreEditTest, CutKeepsTheSelectionWhenTheClipboardRefusesTheCopy)
{
    Open("TTACGTTT");
    View().SetSelectionStart(2);
    View().SetSelectionEnd(6);
    // From here on the clipboard does not take the text, so the cut fails at its copying step,
    // before any letter is removed.
    responder.RefuseClipboard();
    WindowProbe::PressKey(View(), "Ctrl+X");
    EXPECT_EQ(doc->GetViewText(0), "TTACGTTT");
    EXPECT_EQ(doc->GetAntisense(), "AATGCAAA");
    // The selection is kept as well, so the user can try the cut again.
    EXPECT_TRUE(View().HasSelection());
    EXPECT_FALSE(View().IsModified());
}

} // namespace
