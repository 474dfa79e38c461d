// Function > Primer Design from the program's menus: the design document and its window on the
// open sequence, and the questions before the windows built on the sequence go.
#include "ShellFixture.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search_gui/PDesignStrip.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"

#include <algorithm>

namespace {

// The question is compared whole, so it holds only while the design window on pvtr12.gb is the one
// dependent window open; a second window or another sequence would change its text.
constexpr const char* kNewQuestion =
    "To open another sequence these windows must be closed: Primer Design - PVTR12. Close all windows?";

// Looks the pointer up by address before asking the window anything, so it can be called with a
// window that the desktop has dropped: the search fails and IsClosed() is not reached.
bool OpenOnDesktop(const PWR_CWindow* window)
{
    const auto& windows = PWR_CGlobalClassLib::GetDesktop()->GetWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end() && !window->IsClosed();
}

// Finds a design window by its type rather than through the document, so it also works once the
// program has no design document. Closed windows still in the desktop's list are passed over, and
// nullptr means none is open.
PWR_CWindow* OpenDesignWindow()
{
    for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        if (dynamic_cast<PPrimerDesignWindow*>(window) != nullptr && !window->IsClosed())
            return window;
    return nullptr;
}

// The title must match exactly. A closed window that is still listed does not count as found.
PWR_CWindow* WindowTitled(const std::string& title)
{
    for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        if (window->GetTitle() == title && !window->IsClosed())
            return window;
    return nullptr;
}

// Each test starts with the program running and the 185 bases of pvtr12.gb open as DNA, but with
// no design yet. Design() issues the menu command, and the tests then check the document, the
// desktop, the dependents and the recorded prompts.
class PrimerDesignCommandTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(FixtureFolder(), {"pvtr12.gb"});
    }

    // Issues the menu command at every call, so a second call tests what repeating the command
    // does. It gives nullptr when the program has no design document afterwards, as when the
    // command is refused, and also when the document has no design window.
    PPrimerDesignWindow* Design()
    {
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        WindowProbe::Settle();
        PPrimerDesignDocument* document = app->GetPrimerDesignDocument();
        if (document == nullptr)
            return nullptr;
        return dynamic_cast<PPrimerDesignWindow*>(document->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
    }
};

TEST_F(PrimerDesignCommandTest, BuildsTheDocumentAndTheWindowOnTheOpenSequence)
{
    EXPECT_TRUE(MenuBar().IsEnabled(CommandIds::kPrimerDesignItem));
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    PPrimerDesignDoc& design = window->GetDesign();
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, &design);
    EXPECT_EQ(design.GetWorkingSequence(), Doc().GetShownText());
    EXPECT_EQ(design.GetWorkingLength(), 185);
    EXPECT_EQ(app->GetPrimerSeqSource(), 'O');
    // The first primers of the default length at the sequence's start.
    const PPair& pair = *design.GetCurrentPair();
    EXPECT_EQ(pair.GetSense()->GetPosition(), 0);
    EXPECT_EQ(pair.GetAntisense()->GetPosition(), 0);
    EXPECT_EQ(window->GetStrip().SequenceLine().substr(0, 20), Doc().GetShownText().substr(0, 20));
    // The reading frame's amino acids stand under their codons.
    EXPECT_FALSE(window->GetStrip().TranslationLine().empty());
    EXPECT_TRUE(OpenOnDesktop(window));
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), window);
    // The product row shows the pair's product.
    EXPECT_EQ(window->GetInfoCells()[PPrimerInfoTable::kProductRow][2]->GetText(),
              std::to_string(pair.GetProductLength()));
}

// The design window says what it designs on, in its frame and in the Window menu; a design on
// an alignment says it works on the consensus.
TEST_F(PrimerDesignCommandTest, TheWindowIsNamedAfterTheSequenceOrAlignmentItDesignsOn)
{
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Primer Design - PVTR12");
    // A second window gives the Window menu something to number: Tarvelyn, opened last, is
    // expected as entry 1 and the design as entry 2.
    app->DoMenuCommand(CommandIds::kTarvelynItem);
    WindowProbe::Settle();
    std::vector<std::string> entries;
    for (long item = CommandIds::kWindowFirstItem; item <= CommandIds::kWindowLastItem; ++item) {
        if (MenuBar().HasItem(item))
            entries.push_back(MenuBar().GetCaption(item));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"1 Tarvelyn - PVTR12", "2 Primer Design - PVTR12"}));

    // Both answers are queued before the command that asks for them: Ok to closing the two open
    // windows, then the alignment file to open.
    responder.AnswerPrompt("Ok");
    responder.AnswerFile(std::string(VANTIRO_FIXTURES) + "/align/pax-three.aln");
    app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
    WindowProbe::Settle();
    // The earlier pointer belongs to the design on the old sequence, so the window is fetched anew
    // for the alignment.
    window = Design();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Primer Design - pax-three (consensus)");
}

TEST_F(PrimerDesignCommandTest, ASecondCommandOnTheSameViewBringsTheWindowForward)
{
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    PPrimerDesignDocument* document = app->GetPrimerDesignDocument();
    // Puts another window in front; without it the check of the front window below would pass even
    // if the command raised nothing.
    app->DoMenuCommand(CommandIds::kTarvelynItem);
    // The same window and the same document show that the second command built nothing new, and no
    // prompt shows that it did not ask to close anything.
    EXPECT_EQ(Design(), window);
    EXPECT_EQ(app->GetPrimerDesignDocument(), document);
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), window);
    EXPECT_TRUE(responder.GetPrompts().empty());
}

TEST_F(PrimerDesignCommandTest, AProteinIsRefused)
{
    // Changes only how the open sequence is read; no other file is opened, so the refusal depends
    // on the current form.
    Doc().GetForms().ReadAs(PSequenceDoc::kProtein);
    responder.AnswerPrompt("OK");
    EXPECT_EQ(Design(), nullptr);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts().front().text, "Selected sequence must be DNA for primer analysis.");
    // A refusal must not leave a half-made design behind as the current one.
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, nullptr);
}

TEST_F(PrimerDesignCommandTest, OpeningAnotherSequenceAsksFirstAndCancelKeepsTheDesign)
{
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(app->GetDependents().HasWindows(PSequenceDependents::kPrimerDesign));
    // First round: Cancel must leave the window, the design and all 185 bases as they were.
    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts().front().text, kNewQuestion);
    EXPECT_TRUE(OpenOnDesktop(window));
    EXPECT_EQ(Doc().GetShownText().size(), 185u);

    // Second round: the same command asks the same question again, and Ok now takes away the
    // window, the document, the current design and the dependents' entry together.
    responder.AnswerPrompt("Ok");
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    WindowProbe::Settle();
    EXPECT_EQ(responder.GetPrompts().back().text, kNewQuestion);
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, nullptr);
    EXPECT_EQ(OpenDesignWindow(), nullptr);
    EXPECT_FALSE(app->GetDependents().HasWindows(PSequenceDependents::kPrimerDesign));
}

// The report windows read the design's records; when the design goes they go with it.
TEST_F(PrimerDesignCommandTest, ReportWindowsGoWithTheDesignWhenTheSequenceChanges)
{
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    // Both reports are opened through the design window, which therefore has to be open at this
    // point; only afterwards can it be closed ahead of them.
    window->DoMenuCommand(CommandIds::kSenseHairpinItem);
    window->DoMenuCommand(CommandIds::kCrossDimerItem);
    WindowProbe::Settle();
    ASSERT_NE(WindowTitled("Cross Dimer Report"), nullptr);
    // The design window closes first; its reports stay and still count as the design's windows.
    window->Close();
    WindowProbe::Settle();
    EXPECT_EQ(OpenDesignWindow(), nullptr);
    EXPECT_TRUE(app->GetDependents().HasWindows(PSequenceDependents::kPrimerDesign));
    EXPECT_EQ(Doc().GetShownText().size(), 185u);
    // The question still comes although the design window is gone, because the open reports keep
    // HasWindows true.
    responder.AnswerPrompt("Ok");
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    WindowProbe::Settle();
    EXPECT_EQ(WindowTitled("Cross Dimer Report"), nullptr);
    // Goes by type instead of title, so the hairpin report, whose title is not checked above, is
    // covered as well.
    for (PWR_CWindow* each : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        EXPECT_EQ(dynamic_cast<PDependentWindow*>(each), nullptr) << each->GetTitle();
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, nullptr);
}

TEST_F(PrimerDesignCommandTest, TheStructureButtonsAllOpensTheChosenReport)
{
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    WindowProbe::Click(*window->GetStructureButton(PPrimerDesignWindow::kCrossDimerSelection));
    // The click only selects the kind of structure; the report opens on this command, which is
    // sent straight to the window instead of through its button.
    window->DoCommand(CommandIds::kAllStructuresCommand, nullptr);
    WindowProbe::Settle();
    EXPECT_NE(WindowTitled("Cross Dimer Report"), nullptr);
}

TEST_F(PrimerDesignCommandTest, ClosingTheWindowKeepsTheSequence)
{
    PPrimerDesignWindow* window = Design();
    ASSERT_NE(window, nullptr);
    window->Close();
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetShownText().size(), 185u);
    EXPECT_EQ(Doc().GetSequenceList().size(), 1u);
    EXPECT_NE(Doc().GetWindow(), nullptr);
    // Nothing is left open, so changing the sequence asks nothing.
    EXPECT_FALSE(app->GetDependents().HasWindows(PSequenceDependents::kPrimerDesign));
    // No answer is queued here, since no question is expected: with the design window closed and
    // no report open, nothing depends on the sequence.
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    WindowProbe::Settle();
    EXPECT_TRUE(responder.GetPrompts().empty());
}

} // namespace
