/*
 * Drives the multiplex primer window through menu commands, mouse clicks and modal dialogs, and
 * checks the set of primers, its table, map, cross dimers, printout and export against expected
 * values. Tests seed search results or open an empty window, put primers in by clicking the map or
 * filling in the Add Primer dialog, then read the state back through the window. Answers to
 * dialogs, prompts and file requests have to be queued on the shared responder before the command
 * that needs them. A separate dimer history is fed the same rows and serves as the reference for
 * the dimers the set keeps. Printed output goes to a PDF in a temporary folder and is checked as
 * text or as placed words.
 */
#include "MultiplexDimerHistory.h"
#include "PDesignDocumentFixture.h"
#include "support/ButtonImages.h"
#include "support/CsvRows.h"
#include "support/ExpectClosedTable.h"
#include "support/MatchCount.h"
#include "support/ModelInForce.h"
#include "support/PdfPage.h"
#include "support/PdfText.h"
#include "support/StrandColours.h"
#include "support/TemporaryFolder.h"

#include "common/CommandIds.h"
#include "database_gui/PPrimerLettersField.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PStructure.h"
#include "primer_gui/PStructureReportWindow.h"
#include "search_gui/PMultiplexOverview.h"
#include "search/PMultiplexSet.h"
#include "search_gui/PMultiplexWindow.h"
#include "search_gui/PPrintMultiplexDialog.h"
#include "search/PSearchCriteriaFile.h"
#include "widgets/PCaptionBox.h"
#include "widgets/PNRadioButton.h"

#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace CommandIds;
using Lane = PMultiplexMap::Lane;

// Turns letters typed 5' to 3' into the 3' to 5' reading the table shows for an anti-sense primer,
// and back again.
std::string Reversed(const std::string& text)
{
    return std::string(text.rbegin(), text.rend());
}

// What a user enters in Add Primer. The letters read 5' to 3' on either strand and the Seq No is
// that of the 5' end, so an anti-sense primer extends from it towards lower numbers: ten letters
// at 10 cover 10 down to 1.
struct Typed {
    std::string seqNo;
    std::string letters;
    bool antisense = false;
};

// Shared helpers for the tests below. They act on the window as a user would and read back what it
// shows, so a test seldom touches the set directly.
class MultiplexWindowTest : public DesignDocumentTest {
protected:
    PPrimerDesignDoc& Design() { return document->GetDoc(); }

    // Built with the conditions in force when the fixture is constructed, before the test body
    // runs. A test that starts over with an empty window has to replace it, or it would still hold
    // the earlier window's primers.
    MultiplexDimerHistory history{PAnalysisSettings::Current().GetConditions()};

    // Results of a search: primers of the working sequence (sense) and of its anti-sense text,
    // each given by its 0-based leftmost base and length.
    void SetResults(const std::vector<std::pair<int, int>>& sense, const std::vector<std::pair<int, int>>& antisense)
    {
        // Writes into the document's own results and replaces both lists, so nothing of an earlier
        // search stays. Tests call this before opening the window, which takes its locations from
        // these results.
        PSearchResults& results = Design().GetResults();
        results.sense = std::make_unique<RWSortedVector>();
        results.antisense = std::make_unique<RWSortedVector>();
        // The position is 0-based while the table counts from 1, so {10, 20} is shown as Seq No 11
        // and covers bases 11 to 30.
        for (const auto& [position, length] : sense)
            results.sense->insert(new PCPrimer(position, length, Design().GetWorkingSequence(), 1, 0, 0));
        // The position is the leftmost base here too, although the table shows the 5' end on the
        // right: {100, 20} ends at index 119 and appears as Seq No 120.
        for (const auto& [position, length] : antisense)
            results.antisense->insert(new PCPrimer(position, length, Design().GetWorkingAntisense(), 0, 0, 0));
    }

    // Asks the document for the window after the command, so a second call while it is open yields
    // the same one. The result is null when no such window exists; tests that dereference it
    // directly count on the command having worked.
    PMultiplexWindow* Open()
    {
        document->DoMenuCommand(kMultiplexItem);
        return dynamic_cast<PMultiplexWindow*>(Design().GetWindow(PPrimerDesignDoc::kMultiplexWindow));
    }

    // Add Primer as a user fills it in; the dialog closes by Cancel when OK left it open.
    void Add(PMultiplexWindow& window, const Typed& typed)
    {
        // The handler is registered first because the command at the end runs the dialog modally
        // and returns only once it is closed. The entry is captured by value, so the handler does
        // not depend on the caller's object.
        responder.DriveModal([typed](PWR_CWindow& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Add Primer");
            // Sense needs no click, being what the dialog offers at the start; only an anti-sense
            // entry has to switch the strand.
            if (typed.antisense)
                for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog))
                    if (radio->GetTitle() == "Anti-sense")
                        WindowProbe::ClickControl(*radio);
            PWR_PNLineText& seqNo = *WindowProbe::FindAll<PWR_PNLineText>(dialog).at(0);
            // The field is emptied first so that the typed number does not join onto text already
            // in it.
            WindowProbe::ClearField(seqNo);
            WindowProbe::Type(seqNo, typed.seqNo);
            WindowProbe::Type(*WindowProbe::FindAll<PPrimerLettersField>(dialog).at(0), typed.letters);
            WindowProbe::ClickImage(dialog, kOkImage);
            // A refused entry leaves the dialog open. Without Cancel the modal loop would not end
            // and the test would hang.
            if (!dialog.IsClosed())
                WindowProbe::ClickImage(dialog, kCancelImage);
        });
        window.DoMenuCommand(kAddPrimerItem);
    }

    // Presses the left button on the marker of a location. The index is the 0-based base of the 5'
    // end: the leftmost for sense, the rightmost for anti-sense. A marker outside the shown
    // stretch has to be scrolled into view first.
    void Click(PMultiplexWindow& window, Lane lane, std::int32_t index)
    {
        PMultiplexMap& map = window.GetMap();
        map.MouseDown(map.MarkerPoint(lane, index), MOUSE_LEFT, false, false);
    }

    // The four shown texts of a row, in column order: Seq No, length, Tm, and letters with their
    // end labels.
    static std::vector<std::string> Row(PMultiplexWindow& window, int row)
    {
        std::vector<std::string> texts;
        for (int column = 0; column < 4; ++column)
            texts.push_back(window.GetTable()->GetShownText(row, column));
        return texts;
    }

    static bool Enabled(PMultiplexWindow& window, long item) { return window.GetMenuBar()->IsEnabled(item); }

    // Joins the energy and both alignment lines into one text, so that dimers from two separate
    // lists can be compared by content instead of by address.
    static std::string Described(const PStructure& dimer)
    {
        return std::to_string(dimer.GetFreeEnergy()) + dimer.GetLine1().str() + dimer.GetLine2().str();
    }
    // The kept cross dimers, and those that follow from the entries and leavings, as energies
    // and lines.
    static std::vector<std::string> Kept(const PMultiplexSet& set)
    {
        std::vector<std::string> kept;
        // The collection hands out base class pointers. The unchecked cast relies on the cross
        // dimer list holding nothing but structures.
        for (const RWCollectable* item : set.GetCrossDimers())
            kept.push_back(Described(*static_cast<const PStructure*>(item)));
        return kept;
    }
    std::vector<std::string> Followed(const PMultiplexSet& set)
    {
        // This changes the history: it takes the rows as they now stand before its list is read.
        // Where primers enter one after another, tests also call Follow between the entries, so
        // that it sees them come in the same sequence as the set did.
        history.Follow(set.GetRows());
        std::vector<std::string> followed;
        for (const PStructure* dimer : history.Listed())
            followed.push_back(Described(*dimer));
        return followed;
    }

    // The texts of the prompts recorded so far, in order. Resetting the responder between cases
    // keeps one case's prompts out of the next one's.
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> texts;
        for (const XvtPrompt& prompt : responder.GetPrompts())
            texts.push_back(prompt.text);
        return texts;
    }

    // Prints the sections through the dialog to a PDF file and returns its text.
    std::string Print(PMultiplexWindow& window, bool sequence, bool table, bool crossDimers)
    {
        // The name is the same for each call, so a later printout in the same test takes the place
        // of the earlier one. A test may also open the file again by this name to look at the
        // layout.
        const std::string pdf = folder.PathOf("multiplex.pdf");
        responder.DriveModal([=](PWR_CWindow& shown) {
            auto& dialog = dynamic_cast<PPrintMultiplexDialog&>(shown);
            EXPECT_EQ(dialog.GetTitle(), "Print Multiplex");
            // The sequence box is compared first because it starts out checked; a plain click
            // would turn it off when it is wanted.
            if (dialog.GetSequenceBox()->IsChecked() != sequence)
                WindowProbe::ClickControl(*dialog.GetSequenceBox());
            // The table box has to come before the cross dimers box, which stays disabled until
            // the table is chosen. Both start unchecked, so one click turns each on.
            if (table)
                WindowProbe::ClickControl(*dialog.GetTableBox());
            if (crossDimers)
                WindowProbe::ClickControl(*dialog.GetCrossDimersBox());
            WindowProbe::ClickImage(dialog, kPrintImage);
        });
        // Queued before the command because the prompt and the file request come up while it runs.
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        window.DoMenuCommand(kPrintItem);
        // Lets pending events run before the PDF is read back.
        WindowProbe::Settle();
        return PdfText(pdf);
    }

    TemporaryFolder folder;
};

TEST_F(MultiplexWindowTest, OpensOnceWithTheLocationsOfTheLastSearch)
{
    EXPECT_TRUE(app->IsCommandAvailable(kMultiplexItem));
    // Three sense primers start at 10 (the first 18-mer is the location), one at 60; two
    // anti-sense primers end at 120 and one at 150.
    SetResults({{10, 20}, {10, 18}, {10, 18}, {60, 20}}, {{100, 20}, {102, 18}, {130, 20}});
    // Locations group primers by their 5' end. The anti-sense primers {100, 20} and {102, 18} both
    // end at index 119, so they make one location, and the shorter one stands for it with its left
    // end at 102.
    PMultiplexWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Multiplex/Nested Primers");
    EXPECT_EQ(Open(), window);
    int shown = 0;
    // The same pointer from Open does not rule out a stray second window, so the open windows with
    // this title are counted on the desktop as well.
    for (PWR_CWindow* open : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        shown += open->GetTitle() == "Multiplex/Nested Primers" && !open->IsClosed();
    EXPECT_EQ(shown, 1);

    EXPECT_EQ(window->GetOverview().GetSenseTicks(), (std::vector<std::int32_t>{10, 60}));
    EXPECT_EQ(window->GetOverview().GetAntisenseTicks(), (std::vector<std::int32_t>{102, 130}));
    EXPECT_EQ(window->GetOverview().FirstNumberText(), "(1)");
    EXPECT_EQ(window->GetOverview().LastNumberText(), "(185)");
    EXPECT_EQ(window->GetSet().GetSenseLocations()[0]->GetSequence().length(), 18u);
    EXPECT_EQ(window->GetStructureItems()[PStructurePanel::kTitle]->GetText(), "No Cross Dimers Found");
    EXPECT_FALSE(Enabled(*window, kDeletePrimerItem));
    EXPECT_FALSE(Enabled(*window, kPrintItem));
    EXPECT_TRUE(Enabled(*window, kAddPrimerItem));
    // No text in the window may be cut off by its frame.
    EXPECT_EQ(WindowProbe::ClippedTexts(*window), std::vector<std::string>{});
    // The overview marks the stretch the map shows from the start.
    EXPECT_TRUE(window->GetOverlay().IsShown(window->GetOverviewBox().MarkOwner()));

    // A new search's results close it.
    PSearchResults next;
    next.sense = std::make_unique<RWSortedVector>();
    Design().AcceptSearchResults(std::move(next));
    // The close takes effect once pending events have run. From here on the test asks the document
    // and leaves the old window pointer alone.
    WindowProbe::Settle();
    EXPECT_EQ(Design().GetWindow(PPrimerDesignDoc::kMultiplexWindow), nullptr);
}

// The window opens seven tenths of the screen high, never lower than its content; the table
// takes what a resize gives, and the buttons keep to its right.
TEST_F(MultiplexWindowTest, TheTableTakesTheRoomAResizeGives)
{
    // Seven tenths is rounded to the nearest whole unit: 614 gives 429.8 and becomes 430, while
    // 616 gives 431.2 and becomes 431. Cutting off the fraction would fail the first, rounding up
    // the second.
    EXPECT_EQ(PMultiplexWindow::OpeningHeight(1000), 700);
    EXPECT_EQ(PMultiplexWindow::OpeningHeight(614), 430);
    EXPECT_EQ(PMultiplexWindow::OpeningHeight(616), 431);
    SetResults({{10, 20}, {60, 20}}, {{100, 20}, {130, 20}});
    PMultiplexWindow& window = *Open();
    // The frame and the button positions are copied before the resize, since the comparison needs
    // the old values.
    const PWR_CRect table = window.GetTable()->GetFrame();
    std::vector<UNITS> buttonLefts;
    for (const PWR_CMenuButton* button : WindowProbe::FindAll<PWR_CMenuButton>(window))
        buttonLefts.push_back(button->GetFrame().left);
    ASSERT_EQ(buttonLefts.size(), 3u);
    QWidget* canvas = window.GetCanvas();
    canvas->resize(canvas->width() + 200, canvas->height() + 150);
    EXPECT_EQ(window.GetTable()->GetFrame().Width(), table.Width() + 200);
    EXPECT_EQ(window.GetTable()->GetFrame().Height(), table.Height() + 150);
    std::vector<UNITS> moved;
    for (const PWR_CMenuButton* button : WindowProbe::FindAll<PWR_CMenuButton>(window))
        moved.push_back(button->GetFrame().left - 200);
    EXPECT_EQ(moved, buttonLefts);
}

TEST_F(MultiplexWindowTest, ClickingALocationPutsItsPrimerInAndTakesItOutAgain)
{
    SetResults({{10, 20}}, {{100, 20}});
    PMultiplexWindow& window = *Open();
    PMultiplexMap& map = window.GetMap();
    Click(window, Lane::kSense, 10);
    history.Follow(window.GetSet().GetRows());
    // Putting a primer in by a click selects no row, which is why Delete Primer is still disabled
    // below while Print is already enabled.
    ASSERT_EQ(window.GetTable()->GetSelectedRows().size(), 0u);
    ASSERT_EQ(window.GetSet().GetRows().size(), 1u);
    const std::string letters = Design().GetWorkingSequence().substr(10, 20);
    // Index 10 is shown as 11. The Tm text is taken from the table itself, so this comparison
    // fixes only the Seq No, the length and the letters.
    EXPECT_EQ(Row(window, 0), (std::vector<std::string>{" 11", " 20", window.GetTable()->GetShownText(0, 2),
                                                         "5' " + letters + " 3'"}));
    EXPECT_EQ(window.GetTable()->GetRowTextColor(0), kNavy);
    EXPECT_TRUE(map.Markers(Lane::kSense).at(0).filled);
    EXPECT_TRUE(Enabled(window, kPrintItem));
    EXPECT_FALSE(Enabled(window, kDeletePrimerItem));

    // The anti-sense location ends at base 120, beyond the first stretch.
    map.GetScrollBar().SetPosition(12);
    map.HScroll(SC_THUMB, 12);
    EXPECT_EQ(map.GetFirstShown(), 60);
    Click(window, Lane::kAntisense, 119);
    ASSERT_EQ(window.GetSet().GetRows().size(), 2u);
    EXPECT_EQ(window.GetTable()->GetRowTextColor(1), kMaroon);
    EXPECT_EQ(window.GetTable()->GetShownText(1, 0), " 120");
    // The set updates its dimers as primers come and go; the separately fed history must arrive at
    // the same dimers in the same order.
    EXPECT_EQ(Kept(window.GetSet()), Followed(window.GetSet()));

    // The anti-sense primer is taken out before scrolling back, while its marker is still in view.
    // The sense marker at index 10 can be clicked only after the map has returned to the start.
    Click(window, Lane::kAntisense, 119);
    map.GetScrollBar().SetPosition(0);
    map.HScroll(SC_THUMB, 0);
    Click(window, Lane::kSense, 10);
    EXPECT_TRUE(window.GetSet().IsEmpty());
    EXPECT_FALSE(map.Markers(Lane::kSense).at(0).filled);
    EXPECT_EQ(window.GetStructureItems()[PStructurePanel::kTitle]->GetText(), "No Cross Dimers Found");
    EXPECT_FALSE(Enabled(window, kPrintItem));
}

TEST_F(MultiplexWindowTest, TypedPrimersAreCheckedAgainstTheSequenceAndTheOnesTypedBefore)
{
    PMultiplexWindow& window = *Open();
    const std::string ten = "ACGTTGCAAG";
    struct Case {
        Typed typed;
        const char* refusal;
    };
    // The 185 bases are numbered 1 to 185.
    const Case cases[] = {
        {{"176", ten, false}, nullptr},
        {{"177", ten, false}, "The primer exceeds sequence. Reduce the seq no. or primer length."},
        {{"10", ten, true}, nullptr},
        {{"9", ten, true}, "The primer exceeds sequence. Reduce the seq no. or primer length."},
        {{"50", "ACGTTGCAA", false}, "Please enter at least 10 bases for the primer sequence."},
        {{"50", "", false}, "Please enter the primer sequence."},
        {{"176", ten, false}, "Primer already exists."},
        {{"176", ten, true}, nullptr},
    };
    std::size_t accepted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.seqNo + " " + c.typed.letters + (c.typed.antisense ? " anti-sense" : " sense"));
        responder.Reset();
        // Only a refusal brings up a prompt, so an answer is queued for those cases alone.
        if (c.refusal != nullptr)
            responder.AnswerPrompt("OK");
        Add(window, c.typed);
        history.Follow(window.GetSet().GetRows());
        // Adds one for an accepted case and nothing for a refused one, so a refusal must leave the
        // set's size as it was; three primers are in at the end.
        accepted += c.refusal == nullptr;
        EXPECT_EQ(Prompts(), c.refusal != nullptr ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        EXPECT_EQ(window.GetSet().GetRows().size(), accepted);
    }
    // The anti-sense primer typed 5' to 3' at Seq No 10 covers bases 1 to 10, read 3' to 5'.
    EXPECT_EQ(Row(window, 0)[0], " 10");
    EXPECT_EQ(Row(window, 0)[3], "3' " + Reversed(ten) + " 5'");
    EXPECT_EQ(window.GetTable()->GetRowTextColor(0), kMaroon);
    EXPECT_EQ(Kept(window.GetSet()), Followed(window.GetSet()));
}

// With the first base numbered -10 the Seq No 0 is refused only once the letters pass.
class RenumberedMultiplexWindowTest : public MultiplexWindowTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the number is already in place
    // when the document is set up.
    RenumberedMultiplexWindowTest() { firstBaseNumber = -10; }
};

TEST_F(RenumberedMultiplexWindowTest, AddPrimerChecksTheLettersBeforeTheSeqNo)
{
    PMultiplexWindow& window = *Open();
    // All three use the invalid Seq No 0, so the message tells which check came first: empty
    // letters, then fewer than ten, and only then the number.
    const std::pair<Typed, const char*> cases[] = {
        {{"0", "", false}, "Please enter the primer sequence."},
        {{"0", "ACGTTGCAA", false}, "Please enter at least 10 bases for the primer sequence."},
        {{"0", "ACGTTGCAAG", false}, "Sequence number 0 is not valid. Base numbering goes from -1 to 1."},
    };
    for (const auto& [typed, refusal] : cases) {
        SCOPED_TRACE(typed.letters);
        responder.Reset();
        responder.AnswerPrompt("OK");
        Add(window, typed);
        EXPECT_EQ(Prompts(), std::vector<std::string>{refusal});
        EXPECT_TRUE(window.GetSet().IsEmpty());
    }
}

// A sense and an anti-sense primer whose rows show the same Seq No, length and letters: only
// the row's colour tells them apart, and Delete takes out the one of the chosen row.
TEST_F(MultiplexWindowTest, DeleteTakesTheStrandFromTheChosenRow)
{
    const std::string letters = "GATTACAGGCATCCAGTTAC";
    for (const COLOR chosen : {kMaroon, kNavy}) {
        SCOPED_TRACE(chosen == kNavy ? "sense row" : "anti-sense row");
        PMultiplexWindow& window = *Open();
        // The window is closed at the end of each round and the next one starts with an empty set,
        // so the history has to start empty as well.
        history = MultiplexDimerHistory(PAnalysisSettings::Current().GetConditions());
        Add(window, {"50", letters, false});
        history.Follow(window.GetSet().GetRows());
        // The table shows anti-sense letters 3' to 5', so typing them reversed makes them appear
        // in the same order as the sense row's.
        Add(window, {"50", Reversed(letters), true});
        ASSERT_EQ(window.GetSet().GetRows().size(), 2u);
        for (int column : {0, 1})
            EXPECT_EQ(window.GetTable()->GetShownText(0, column), window.GetTable()->GetShownText(1, column));
        // Skips the three characters of the end label, \"5' \" or \"3' \", which is where the two
        // texts differ.
        EXPECT_EQ(window.GetTable()->GetShownText(0, 3).substr(3, 20), letters);
        EXPECT_EQ(window.GetTable()->GetShownText(1, 3).substr(3, 20), letters);
        // The row is found by colour, so the test does not depend on which of two primers with
        // equal numbers is listed first.
        const int row = window.GetTable()->GetRowTextColor(0) == chosen ? 0 : 1;
        window.GetTable()->SelectRow(row);
        EXPECT_TRUE(Enabled(window, kDeletePrimerItem));
        window.DoMenuCommand(kDeletePrimerItem);
        ASSERT_EQ(window.GetSet().GetRows().size(), 1u);
        EXPECT_NE(window.GetTable()->GetRowTextColor(0), chosen);
        // A non-zero strand means anti-sense. With the maroon row deleted the remaining primer
        // must be sense, and the other way round.
        EXPECT_EQ(window.GetSet().GetRows()[0]->GetStrand() != 0, chosen == kMaroon);
        EXPECT_EQ(Kept(window.GetSet()), Followed(window.GetSet()));
        window.Close();
        WindowProbe::Settle();
    }
}

TEST_F(MultiplexWindowTest, ThePrintBoxesFollowEachOther)
{
    PMultiplexWindow& window = *Open();
    // An empty set leaves Print disabled, so one primer is needed to reach the dialog.
    Add(window, {"20", "GATTACAGGCATCCAGTTAC", false});
    responder.DriveModal([](PWR_CWindow& shown) {
        auto& dialog = dynamic_cast<PPrintMultiplexDialog&>(shown);
        EXPECT_TRUE(dialog.GetSequenceBox()->IsChecked());
        EXPECT_FALSE(dialog.GetCrossDimersBox()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetTableBox());
        EXPECT_TRUE(dialog.GetCrossDimersBox()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetCrossDimersBox());
        // Switching the table off must clear the cross dimers box as well as disable it; switching
        // the table on again enables the box but does not bring back its check.
        WindowProbe::ClickControl(*dialog.GetTableBox());
        EXPECT_FALSE(dialog.GetCrossDimersBox()->IsChecked());
        EXPECT_FALSE(dialog.GetCrossDimersBox()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetTableBox());
        EXPECT_TRUE(dialog.GetCrossDimersBox()->IsEnabled());
        EXPECT_FALSE(dialog.GetCrossDimersBox()->IsChecked());
        // Turns off the table and then the sequence. With no section left to print, the Print
        // button must be disabled.
        WindowProbe::ClickControl(*dialog.GetTableBox());
        WindowProbe::ClickControl(*dialog.GetSequenceBox());
        EXPECT_FALSE(dialog.GetPrintButton()->IsEnabled());
        EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    window.DoMenuCommand(kPrintItem);
}

// File > Export Multiplex Set writes a row a member in the table's order, as Python's csv
// module reads it back: an anti-sense primer's Seq No at its 5' end and its letters 5' to 3'
// as typed. Tm and GC are worked by hand; the free energies only have to be figures. An empty
// set offers no export.
TEST_F(MultiplexWindowTest, ExportWritesARowAMemberAsASpreadsheetReadsThem)
{
    // The settings are shared by the whole process, so the conditions are kept here and put back
    // at the end. The defaults go in before the window opens, because the expected Tm values and
    // the named conditions depend on them.
    const AnalysisConditions saved = PAnalysisSettings::Current().GetConditions();
    PAnalysisSettings::Current().SetConditions(AnalysisConditions{});
    PMultiplexWindow& window = *Open();
    EXPECT_FALSE(Enabled(window, kExportMultiplexTsvItem));
    EXPECT_FALSE(Enabled(window, kExportMultiplexCsvItem));
    // Entered as 150, 20, 100 but expected in the file as 20, 100, 150, which shows that the
    // export follows the table's order.
    Add(window, {"150", "AAAAAAAAAA", true});
    Add(window, {"20", "GCGCGCGCGC", false});
    Add(window, {"100", "GATTACAGATTACA", true});
    ASSERT_EQ(window.GetSet().GetRows().size(), 3u);
    const std::vector<std::string> header = {"template", "strand", "position", "sequence",
                                             "tm", "gc", "dg", "three_prime_stability", "conditions"};
    // The conditions in force: 1 M Na+, 100 pM of strands, 25 degrees.
    const std::string named = "classic (Breslauer 1986), Na+ equivalent 1000.0 mM, oligo 100 pM, dG at 25 C";
    // GC is a percentage to one decimal: GATTACAGATTACA has 4 G or C in 14 bases, 28.57, written
    // as 28.6. The blank Tm and the two blank energy columns stand for figures that are checked
    // only for being numbers and then cleared in the rows read back.
    const std::vector<std::vector<std::string>> rows = {
        {"", "sense", "20", "GCGCGCGCGC", "57.4", "100.0", "", "", named},
        {"", "antisense", "100", "GATTACAGATTACA", "", "28.6", "", "", named},
        {"", "antisense", "150", "AAAAAAAAAA", "15.9", "0.0", "", "", named}};
    TemporaryFolder folder;
    for (const auto& [item, file, tabs] : {std::tuple{kExportMultiplexTsvItem, "set.tsv", true},
                                           std::tuple{kExportMultiplexCsvItem, "set.csv", false}}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(Enabled(window, item));
        responder.Reset();
        responder.AnswerFile(folder.PathOf(file));
        window.DoMenuCommand(item);
        ASSERT_EQ(responder.GetFileRequests().size(), 1u);
        EXPECT_EQ(responder.GetFileRequests()[0].type, tabs ? "tsv" : "csv");
        auto read = CsvRows(folder.PathOf(file), tabs);
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[0], header);
        for (std::size_t row = 1; row < read.size(); ++row) {
            for (const std::size_t figure : {6u, 7u}) {
                // std::stod throws when a text does not begin with a number, so a blank or a word
                // fails here. The field is then cleared so that the whole row can be compared with
                // the expected one.
                EXPECT_NO_THROW(std::stod(read[row].at(figure))) << header[figure] << " " << read[row].at(figure);
                read[row][figure].clear();
            }
        }
        // The 14-mer's Tm is the engine's own.
        EXPECT_NO_THROW(std::stod(read[2].at(4)));
        // Row 0 is the header, so row 2 is the 14-mer at 100, and column 4 is its Tm.
        read[2][4].clear();
        EXPECT_EQ(std::vector<std::vector<std::string>>(read.begin() + 1, read.end()), rows);
    }
    PAnalysisSettings::Current().SetConditions(saved);
}

// For tests that need the printout as a file. Skipping in SetUp keeps the test body from running
// at all, so nothing is sent to an installed printer.
class MultiplexReportTest : public MultiplexWindowTest {
protected:
    void SetUp() override
    {
        MultiplexWindowTest::SetUp();
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
    }
};

// Every primer of the set has its row and every cross dimer its numbered drawing.
TEST_F(MultiplexReportTest, TheReportHoldsTheSequenceEveryPrimerAndEveryCrossDimer)
{
    SetResults({{10, 20}}, {{100, 20}});
    PMultiplexWindow& window = *Open();
    Click(window, Lane::kSense, 10);
    Add(window, {"120", Reversed("GGATCCAAGCTTGAATTCGC"), true});
    const std::string longOne = "GCGAATTCAAGCTTGGATCCGCGAATTCAAGCTTGG";
    Add(window, {"140", longOne, false});
    const PMultiplexSet& set = window.GetSet();
    ASSERT_EQ(set.GetRows().size(), 3u);
    const std::size_t dimers = set.GetCrossDimers().entries();
    ASSERT_GT(dimers, 3u);

    const std::string report = Print(window, true, true, true);
    EXPECT_NE(report.find("Multiplex/Nested Primers Report"), std::string::npos);
    EXPECT_NE(report.find("Sequence: " + document->GetCurrentSequenceName()), std::string::npos);
    EXPECT_NE(report.find("Sequence with marked primers:"), std::string::npos);
    // The sequence is printed 100 bases to a line, so its 185 bases appear as one piece of 100 and
    // one of 85.
    EXPECT_NE(report.find(Design().GetWorkingSequence().substr(0, 100)), std::string::npos);
    EXPECT_NE(report.find(Design().GetWorkingSequence().substr(100, 85)), std::string::npos);
    EXPECT_NE(report.find("Properties:"), std::string::npos);
    int number = 0;
    // The printed numbers follow the order of the set's rows. Each pattern asks for number, Seq
    // No, length, Tm to one decimal and labelled letters, and must match exactly once, so a
    // missing or repeated row fails.
    for (const PCPrimer* primer : set.GetRows()) {
        char tm[16];
        std::snprintf(tm, sizeof tm, "%.1f", double(primer->GetTm()));
        const std::string pattern = "\\b" + std::to_string(++number) + "\\.\\s+" +
                                    std::to_string(primer->GetSeqNo(1)) + "\\s+" +
                                    std::to_string(primer->GetSequence().length()) + "\\s+" + tm + "\\s+[35]' [ACGT]+";
        SCOPED_TRACE(pattern);
        EXPECT_EQ(MatchCount(report, std::regex(pattern)), 1u);
    }
    // The 36-mer takes two lines: 36 letters after its label, then its end label.
    EXPECT_NE(report.find("5' " + longOne), std::string::npos);
    EXPECT_NE(report.find("Secondary structures of Primer Pair:"), std::string::npos);
    EXPECT_NE(report.find("Most stable cross dimer:"), std::string::npos);
    // One energy line for each dimer in the whole report, so the one under the most stable heading
    // is not printed a second time in the list.
    EXPECT_EQ(MatchCount(report, std::regex("G =-?[0-9]+\\.[0-9]\\s+\\[kcals/mol\\]")), dimers);
    // The pattern is tied to the start of a line, so number 1 does not also match the end of 11 or
    // 21.
    for (std::size_t index = 1; index <= dimers; ++index)
        EXPECT_EQ(MatchCount(report, std::regex("(^|\\n)\\s*" + std::to_string(index) + "\\.\\s*\u0394G =")), 1u)
            << index;
    EXPECT_EQ(responder.GetFatalMessages(), std::vector<std::string>{});
}

// Members of 20, 25 and 61 bases: the window and its printout show the cross dimers of the
// first two and, under the unified model, name the 61-mer, whose cross dimers the alignment
// did not look for, with why; the classic model looks at every member.
TEST_F(MultiplexReportTest, AMemberTooLongToAlignIsNamedWithWhyItsCrossDimersWereNotChecked)
{
    const std::string note =
        "Seq No 100: Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.";
    std::string sixtyOne;
    // Adds ten letters at a time until there are 70, then cuts back to 61, one more than the limit
    // of 60.
    while (sixtyOne.size() < 61)
        sixtyOne += "ACGTTGCAAG";
    sixtyOne.resize(61);
    for (const ThermodynamicModel model : {ThermodynamicModel::unified, ThermodynamicModel::classic}) {
        const bool unified = model == ThermodynamicModel::unified;
        SCOPED_TRACE(unified ? "unified" : "classic");
        // Put in force before the window opens and kept until the round ends, so the set, the
        // printout and the report are all made under the same model.
        const ModelInForce inForce(model);
        PMultiplexWindow& window = *Open();
        Add(window, {"10", "GGATCCAAGCTTGAATTCGC", false});
        Add(window, {"150", "GCGAATTCAAGCTTGGATCCGCGCA", true});
        Add(window, {"100", sixtyOne, false});
        ASSERT_EQ(window.GetSet().GetRows().size(), 3u);
        ASSERT_FALSE(window.GetSet().GetCrossDimers().isEmpty());
        EXPECT_EQ(window.GetStructureItems()[PStructurePanel::kTitle]->GetText(), "Most Stable Cross Dimer:");
        EXPECT_EQ(window.GetUncheckedNote(), unified ? note : "");

        const std::string report = Print(window, false, true, true);
        EXPECT_GE(MatchCount(report, std::regex("Secondary structures of Primer Pair:")), 1u);
        EXPECT_EQ(MatchCount(report, std::regex("Seq No 100: Hairpins and dimers are aligned for oligos of at most "
                                                 "60 bases; this one has 61\\.")),
                  unified ? 1u : 0u);
        // The members within the limit must not get a note under either model.
        EXPECT_EQ(MatchCount(report, std::regex("Seq No (10|150|151):")), 0u);

        // The window's Cross Dimers report lists the dimers under the note, on screen and on paper.
        window.DoCommand(kCrossDimerReportCommand);
        auto* dimers =
            dynamic_cast<PStructureReportWindow*>(document->GetReportWindow(PReportOwner::kCrossDimerReport));
        ASSERT_NE(dimers, nullptr);
        const std::vector<PReportPrintLines::Block>& blocks = dimers->GetPrintBlocks();
        // The report lists no more than its maximum number of dimers, so the expected count is
        // capped. The note takes up one further block under the unified model.
        const std::size_t listed = std::min(window.GetSet().GetCrossDimers().entries(), PReportPrintLines::kMaxEntries);
        ASSERT_EQ(blocks.size(), listed + (unified ? 1 : 0));
        // Compares two truth values: the note must come first under the unified model and must not
        // come first under the classic one.
        EXPECT_EQ(blocks.front() == PReportPrintLines::Block{note}, unified);
        std::vector<std::string> shown;
        for (const PWR_CText* text : WindowProbe::FindAll<PWR_CText>(*dimers))
            shown.push_back(text->GetText());
        EXPECT_EQ(std::count(shown.begin(), shown.end(), note), unified ? 1 : 0);
        // Both windows are closed before the next round, as Open would otherwise return the window
        // that still holds this round's primers.
        dimers->Close();
        window.Close();
        WindowProbe::Settle();
    }
}

// Without the search criteria table the defaults decide the rows' measuring: the table prints.
TEST_F(MultiplexReportTest, AMissingCriteriaTableLeavesTheDefaults)
{
    // Removed before the window opens, so neither the window nor the printout finds the file.
    std::filesystem::remove(Home("data/") + PSearchCriteriaFile::kFileName);
    PMultiplexWindow& window = *Open();
    Add(window, {"20", "GATTACAGGCATCCAGTTAC", false});
    const std::string report = Print(window, false, true, false);
    EXPECT_NE(report.find("Properties:"), std::string::npos);
    // The first 20 is the Seq No and the second the length; the Tm may be any figure.
    EXPECT_TRUE(std::regex_search(report, std::regex("\\b1\\.\\s+20\\s+20\\s+[0-9.]+\\s+5' GATTACAGGCATCCAGTTAC 3'")))
        << report;
    EXPECT_EQ(report.find("Sequence with marked primers:"), std::string::npos);
    EXPECT_EQ(responder.GetFatalMessages(), std::vector<std::string>{});
}

// On paper each tenth base's number starts over its letter, and the table of primers is closed:
// its lowest rule runs under the last row and the six column lines reach down to it.
TEST_F(MultiplexReportTest, RulerNumbersStartOverTheirLettersAndTheTableIsClosed)
{
    PMultiplexWindow& window = *Open();
    Add(window, {"20", "GATTACAGGCATCCAGTTAC", false});
    Add(window, {"120", Reversed("GGATCCAAGCTTGAATTCGC"), true});
    Print(window, true, true, false);
    const std::vector<PdfPage> pages = ReadPdfPages(folder.PathOf("multiplex.pdf"));
    // Gives the first page that holds the word, or the end iterator when none does, so each result
    // is checked before it is used. The iterator points into the page list, which has to stay
    // unchanged meanwhile.
    const auto pageOf = [&pages](const std::string& word) {
        return std::find_if(pages.begin(), pages.end(), [&word](const PdfPage& page) { return !page.Find(word).empty(); });
    };
    const auto sequencePage = pageOf("marked");
    ASSERT_NE(sequencePage, pages.end());
    const std::string firstLine = Design().GetWorkingSequence().substr(0, 100);
    const std::vector<PdfWord> line = sequencePage->Find(firstLine);
    ASSERT_EQ(line.size(), 1u);
    // The line of 100 letters comes back as one word, so a hundredth of its width is the width of
    // one letter in a fixed-pitch font.
    const double letter = (line[0].right - line[0].left) / 100;
    for (int number = 10; number <= 100; number += 10) {
        SCOPED_TRACE(number);
        const std::vector<PdfWord> found = sequencePage->Find(std::to_string(number));
        // The same digits can stand elsewhere on the page. Only a word that lies above the line
        // and less than three line heights away counts as the ruler's number.
        const auto over = std::find_if(found.begin(), found.end(), [&line](const PdfWord& word) {
            return word.bottom <= line[0].top && line[0].top - word.bottom < 3 * (line[0].bottom - line[0].top);
        });
        ASSERT_NE(over, found.end());
        // The number must start within its letter's cell: for 10 that is from nine to just under
        // ten letter widths from the left edge.
        EXPECT_GE(over->left, line[0].left + (number - 1) * letter);
        EXPECT_LT(over->left, line[0].left + number * letter);
    }

    const auto tablePage = pageOf("Properties:");
    ASSERT_NE(tablePage, pages.end());
    ExpectClosedTable(*tablePage, "Properties:", 6);
}

// Twelve primers give more cross dimers than one page holds: every page prints, each dimer on one.
TEST_F(MultiplexReportTest, EveryPageOfTheCrossDimersPrints)
{
    PMultiplexWindow& window = *Open();
    const std::string text = Design().GetWorkingSequence();
    // Each primer starts 14 bases after the last and is 20 long, so neighbours share six bases.
    // The last starts at 155 and ends at 174, within the 185 bases.
    for (int i = 0; i < 12; ++i)
        Add(window, {std::to_string(1 + 14 * i), text.substr(std::size_t(14 * i), 20), false});
    const std::size_t dimers = window.GetSet().GetCrossDimers().entries();
    ASSERT_GT(dimers, 40u);
    const std::string report = Print(window, false, true, true);
    // Looks for each number exactly once, so a dimer lost at a page break or printed on both sides
    // of it is noticed.
    for (std::size_t index = 1; index <= dimers; ++index)
        EXPECT_EQ(MatchCount(report, std::regex("(^|\\n)\\s*" + std::to_string(index) + "\\.\\s*\u0394G =")), 1u)
            << index;
    EXPECT_GE(MatchCount(report, std::regex("Page: ")), 3u);
}

} // namespace
