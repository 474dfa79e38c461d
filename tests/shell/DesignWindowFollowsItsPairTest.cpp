// The design window shows the pair it holds now, whichever way its primers changed: a direct
// selection, a pair of the search results, a primer taken from the primer database, a change
// of the preferences. Its cross-dimer indicator, structure panel, Cross Dimer Report and
// printed Primer Analysis Report are checked against cross dimers worked out here, apart from
// the program, from the two primers' letters.
#include "ShellFixture.h"
#include "PSearchTextsForTest.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "database/PDatabasePrimer.h"
#include "database/PPrimerDatabaseDoc.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer_gui/PPrimerPropertiesPanel.h"
#include "primer/PStructure.h"
#include "primer_gui/PStructurePanel.h"
#include "primer_gui/PStructureReportWindow.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "search_gui/PDesignStrip.h"
#include "search_gui/PEditPrimerLine.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search_gui/PPrintPrimerDialog.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "search_gui/PSearchResultGrid.h"
#include "search_gui/PSearchResultsWindow.h"
#include "shell/PSequenceDocument.h"
#include "store/PPreferences.h"
#include "widgets/PMarkGrid.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Lines = std::array<std::string, 3>;

// Only the four capital letters pair. Any other letter gives '*', which matches no base, so an
// ambiguous base always breaks a run.
char Complement(char letter)
{
    switch (letter) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return '*';
    }
}

// The cross dimers of a sense primer S and an anti-sense primer A (both 5' to 3'): for every
// placement of A read 3' to 5' under S that overlaps three bases or more, the first run of
// paired bases that is four long, or three long at a 3' end. Their upper, lower and marks lines,
// sorted.
std::vector<Lines> WorkedCrossDimers(const std::string& s, const std::string& a)
{
    std::vector<Lines> found;
    const int ls = static_cast<int>(s.size());
    const int la = static_cast<int>(a.size());
    // A primer of fewer than ten bases has no cross dimers by this rule, whatever its letters.
    if (ls < 10 || la < 10)
        return found;
    // The anti-sense primer is turned round so that letters facing each other are found by one
    // index shift.
    const std::string r(a.rbegin(), a.rend());
    // The offset o is where the first letter of r lies under s. At 3 - la the last three letters
    // of r lie under the first three of s, and at ls - 3 the first three of r lie under the last
    // three of s. Two primers of 20 bases give the offsets -17 to 17.
    for (int o = 3 - la; o <= ls - 3; ++o) {
        int run = 0;
        // The loop goes one place past the overlap so that a run reaching its end is closed as
        // well. At that place the bounds tests below fail before either string is read.
        for (int j = std::max(o, 0); j <= std::min(ls, o + la); ++j) {
            if (j < ls && j - o < la && s[j] == Complement(r[j - o])) {
                ++run;
                continue;
            }
            // Here j is one past the run. The 3' end of s is its last letter, so for 20 bases a
            // run whose last letter is at index 16 or higher counts as being at that end. The 3'
            // end of r is its first letter, so there the run's start must be at index 3 or lower.
            const bool atThreePrimeEnd = j >= ls - 3 || (j - o) - run <= 3;
            if (run >= 4 || (run >= 3 && atThreePrimeEnd)) {
                // At most one of the two is above 0: p indents the upper line when r sticks out on
                // the left, q the lower line when it does not. An offset of -4 gives p = 4 and q =
                // 0; an offset of 5 gives p = 0 and q = 5.
                const int p = std::max(-o, 0);
                const int q = std::max(o, 0);
                // The extra three columns stand for the "5' " or "3' " before the letters. Letter
                // m of s is thus in column p + 3 + m of all three lines.
                std::string marks(static_cast<std::size_t>(p + q + 3), ' ');
                for (int m = q; m < std::min(ls, o + la); ++m)
                    marks += s[m] == Complement(r[m - o]) ? '@' : ' ';
                // Paired bases outside the chosen run keep their '@'; those of the run are
                // overwritten with '|'.
                for (int m = j - run; m < j; ++m)
                    marks[static_cast<std::size_t>(p + 3 + m)] = '|';
                found.push_back({std::string(p, ' ') + "5' " + s + " 3'", std::string(q, ' ') + "3' " + r + " 5'",
                                 marks});
                // One placement gives at most one dimer, so later runs at the same offset are not
                // looked at.
                break;
            }
            // A mismatch, or a run too short to count, starts the count again.
            run = 0;
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A missing list counts as an empty one. The lines are sorted as the worked ones are, so the two
// lists can be compared whatever order the program keeps its dimers in.
std::vector<Lines> LinesOf(const RWSortedVector* dimers)
{
    std::vector<Lines> lines;
    for (std::size_t i = 0; dimers != nullptr && i < dimers->entries(); ++i) {
        const auto& dimer = *static_cast<const PStructure*>(dimers->at(i));
        lines.push_back({dimer.GetLine1().str(), dimer.GetLine2().str(), dimer.GetLine3().str()});
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

class DesignWindowFollowsItsPairTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        letters = RandomBases(400, 7);
        std::string record = "LOCUS       WALK        400 bp    DNA\nORIGIN\n";
        // The record has 60 bases to a line, each line led by the number of its first base counted
        // from 1: 1, 61 and so on to 361, whose line has the last 40 of the 400.
        for (std::size_t line = 0; line < letters.size(); line += 60)
            record += std::to_string(line + 1) + " " + letters.substr(line, 60) + "\n";
        WriteFile("walk.gb", record + "//\n");
        OpenDna(Home(), {"walk.gb"});
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        WindowProbe::Settle();
        design = app->GetPrimerDesignDocument();
        ASSERT_NE(design, nullptr);
        window = dynamic_cast<PPrimerDesignWindow*>(Design().GetWindow(PPrimerDesignDoc::kDesignWindow));
        ASSERT_NE(window, nullptr);
        // This is read once and does not follow a later change of the preferences, so a test that
        // changes the default length works with the primer's own length.
        length = Design().GetPreferences().defaultPrimerLength;
    }

    PPrimerDesignDoc& Design() const { return design->GetDoc(); }
    // The pair is fetched from the design on each call, so a check made after a selection or an
    // import sees the pair held then.
    const PPair& Pair() const { return *Design().GetCurrentPair(); }

    std::vector<Lines> Worked() const
    {
        return WorkedCrossDimers(Pair().GetSense()->GetSequence().str(), Pair().GetAntisense()->GetSequence().str());
    }

    // A sense primer from the first place on and an anti-sense primer from the second on,
    // both of the default length, between which no cross dimer is worked out.
    std::pair<int, int> PairWithoutCrossDimers(int senseFrom, int antisenseFrom) const
    {
        // This is the other strand letter for letter, still in the direction of the template. A
        // piece of it has to be reversed to read as a primer from 5' to 3', as is done below.
        const std::string antisenseStrand = ComplementOf(letters);
        // Both positions count from 0 and name the lowest base covered. The bounds keep the whole
        // primer on the 400 bases: with a length of 20 the last start is 380.
        for (int s = senseFrom; s + length <= 400; ++s) {
            for (int a = antisenseFrom; a + length <= 400; ++a) {
                const std::string along = antisenseStrand.substr(std::size_t(a), std::size_t(length));
                if (WorkedCrossDimers(letters.substr(std::size_t(s), std::size_t(length)),
                                      std::string(along.rbegin(), along.rend()))
                        .empty())
                    return {s, a};
            }
        }
        // A function that returns a value cannot use FAIL, so the failure is recorded and a
        // harmless pair of positions is returned.
        ADD_FAILURE() << "no pair without cross dimers";
        return {0, 0};
    }

    // Clicks the strip just left of the base boundary with the strand's switch down, as a user
    // would: a sense primer ends at the boundary, an anti-sense primer starts there.
    void Select(bool sense, int32_t boundary)
    {
        WindowProbe::Click(*(sense ? window->GetSenseSwitch() : window->GetAntisenseSwitch()));
        PDesignStrip& strip = window->GetStrip();
        // The strip is scrolled so that the boundary is in view, with some ten bases before it;
        // the maximum keeps a boundary near the start from giving a negative position.
        strip.SetBarPosition(std::max(0, boundary - 10) / 5);
        strip.LayoutAt(boundary, false);
        // The place is worked out from the start the strip really took, not from the one asked
        // for. With a start of 110, a boundary of 120 and letters 8 pixels wide, the click is at
        // 80 - 2 = 78 pixels from the left of the sequence.
        const int x = strip.SequenceLeft() + (boundary - strip.GetStart()) * strip.CharWidth() - 2;
        const PWR_CRect area = strip.HitArea();
        strip.MouseDown(PWR_CPoint(x, (area.Top() + area.Bottom()) / 2), 0, false, false);
        WindowProbe::Settle();
    }

    // A sense primer is chosen by its end and an anti-sense primer by its start. For the positions
    // 100 and 250 and a length of 20 the clicks are at 120 and 250. A failed ASSERT leaves only
    // this helper, so the calling test goes on.
    void SelectPair(std::pair<int, int> positions)
    {
        Select(true, positions.first + length);
        Select(false, positions.second);
        ASSERT_EQ(Pair().GetSense()->GetPosition(), positions.first);
        ASSERT_EQ(Pair().GetAntisense()->GetPosition(), positions.second);
    }

    // Every view of the pair's cross dimers shows the worked ones.
    void ExpectCrossDimersShownAsWorked(const std::string& step)
    {
        SCOPED_TRACE(step);
        // The expected dimers come from the letters of the pair as it is now, and the same list is
        // used for each of the views below.
        const std::vector<Lines> worked = Worked();
        EXPECT_EQ(LinesOf(Pair().GetCrossDimers()), worked);
        PWR_CButton& button = *window->GetStructureButton(PPrimerDesignWindow::kCrossDimerSelection);
        EXPECT_EQ(button.GetImageId(), worked.empty() ? PPrimerPropertiesPanel::kNoneFoundImage
                                                      : PPrimerPropertiesPanel::kStructuresFoundImage);
        // The click brings the cross dimers into the structure panel, which may still show another
        // structure or an earlier pair.
        WindowProbe::Click(button);
        const PStructurePanel::Items& panel = window->GetStructureItems();
        if (worked.empty()) {
            EXPECT_EQ(panel[PStructurePanel::kTitle]->GetText(), "No Cross Dimers Found");
        } else {
            EXPECT_EQ(panel[PStructurePanel::kTitle]->GetText(), "Most Stable Cross Dimer:");
            // The third line is left empty because only the two strands are compared with the
            // panel.
            const Lines shown{panel[PStructurePanel::kUpperStrand]->GetText(),
                              panel[PStructurePanel::kLowerStrand]->GetText(), ""};
            // The worked list is in the order of its text and knows no energies, so it cannot tell
            // which dimer is the most stable. The panel's dimer only has to be one of them.
            EXPECT_TRUE(std::any_of(worked.begin(), worked.end(), [&shown](const Lines& lines) {
                return lines[0] == shown[0] && lines[1] == shown[1];
            })) << shown[0] << " / " << shown[1];
        }
        ExpectReportAsWorked(worked);
        ExpectPrintedAsWorked(worked);
    }

    void ExpectReportAsWorked(const std::vector<Lines>& worked)
    {
        design->DoMenuCommand(CommandIds::kCrossDimerItem);
        WindowProbe::Settle();
        auto* report = dynamic_cast<PStructureReportWindow*>(Design().GetWindow(PPrimerDesignDoc::kCrossDimerWindow));
        ASSERT_NE(report, nullptr);
        const auto& blocks = report->GetPrintBlocks();
        // A report without dimers still has one block, which carries the message; otherwise there
        // is one block for each dimer. The count is checked first, so that a dimer left from an
        // earlier pair is noticed too.
        if (worked.empty()) {
            ASSERT_EQ(blocks.size(), 1u);
            EXPECT_NE(PdfWords(blocks[0].back()).find("No cross dimers found"), std::string::npos);
        } else {
            ASSERT_EQ(blocks.size(), worked.size());
            for (const Lines& lines : worked) {
                EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [&lines](const auto& block) {
                    return std::find(block.begin(), block.end(), lines[0]) != block.end() &&
                           std::find(block.begin(), block.end(), lines[1]) != block.end();
                })) << lines[0] << " / " << lines[1];
            }
        }
        // The report is closed so that the next step opens one for its own pair.
        report->Close();
        WindowProbe::Settle();
    }

    // File > Print > Current Pair, the pair with all its structures, into a PDF file.
    void ExpectPrintedAsWorked(const std::vector<Lines>& worked)
    {
        const std::string pdf = Home("pair.pdf");
        // A file left by an earlier step would otherwise be read as this one's if printing failed.
        std::remove(pdf.c_str());
        // The print dialog runs inside the menu command below, so its handler and the answers to
        // the questions after it are set first.
        responder.DriveModal([](PWR_CWindow& shown) {
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(shown)) {
                // Two choices are made in the same pass: what is printed, and how many of its
                // structures.
                if (radio->GetTitle() == "Primer Pair" || radio->GetTitle() == "All")
                    WindowProbe::ClickControl(*radio);
            }
            WindowProbe::ClickImage(shown, 936);
        });
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        window->DoMenuCommand(CommandIds::kPrintPairItem);
        WindowProbe::Settle();
        const std::string printed = PdfWords(PdfText(pdf));
        std::remove(pdf.c_str());
        ASSERT_FALSE(printed.empty());
        // The searches below start at this heading, so that text printed before it cannot stand in
        // for a listed dimer.
        const std::size_t section = printed.find("Secondary structures of primer pair:");
        ASSERT_NE(section, std::string::npos);
        EXPECT_EQ(printed.find("No Cross Dimers Found", section) != std::string::npos, worked.empty());
        // The lower strand's line goes through PdfWords as the printed text did, so both are
        // compared in the same form.
        for (const Lines& lines : worked)
            EXPECT_NE(printed.find(PdfWords(lines[1]), section), std::string::npos) << lines[1];
    }

    // Search through the criteria window; the search ends before its progress window would show
    // and its results open at once.
    void Search()
    {
        SearchWithTheCriteriaShown(*design);
    }

    // The results window exists only after a search, so Search has to be called before this and
    // before ClickResultRow.
    PSearchResultsWindow& Results() const
    {
        return *dynamic_cast<PSearchResultsWindow*>(Design().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
    }

    // The rows of this grid count from 0 with no heading among them, so row 0 is the first result.
    // The primer database's grid differs: its first record is in row 1.
    void ClickResultRow(int row)
    {
        PSearchResultGrid& grid = *Results().GetGrid();
        const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
        grid.MouseDown(PWR_CPoint(cell.left + 2, cell.top + 2), MOUSE_LEFT, false, false);
        WindowProbe::Settle();
    }

    // The tests read column 1 as the sequence number, column 2 as the length and column 3 as the
    // Tm, as the design window shows them for the sense primer.
    std::string SenseCell(std::size_t column) const
    {
        return window->GetInfoCells()[PPrimerInfoTable::kSenseRow][column]->GetText();
    }

    // The current preferences are copied, changed and handed to the controller instead of being
    // written in place, so that the program's own change handling runs and reaches the open
    // design.
    void ChangePreferences(float totalNa, float temperature, int primerLength)
    {
        PPreferences edited = *PPreferences::GetCurrent();
        edited.totalNaEquivalent = totalNa;
        edited.freeEnergyTemperature = temperature;
        edited.defaultPrimerLength = primerLength;
        constexpr long kChangePreferences = 140;
        app->GetSequenceDocument()->GetPreferencesController().DoChange(kChangePreferences, &edited);
        WindowProbe::Settle();
    }

    std::string letters;
    int32_t length = 0;
    PPrimerDesignDocument* design = nullptr;
    PPrimerDesignWindow* window = nullptr;
};

// The first pair faces its own complement; the pairs chosen after it do not.
TEST_F(DesignWindowFollowsItsPairTest, ADirectSelectionShowsTheCrossDimersOfTheNewPair)
{
    // The first pair must have cross dimers and the second must have none; only then do the two
    // steps cover both states of the button, the panel and the reports.
    ASSERT_FALSE(Worked().empty());
    ExpectCrossDimersShownAsWorked("first pair");
    SelectPair(PairWithoutCrossDimers(100, 250));
    ExpectCrossDimersShownAsWorked("pair chosen on the strip");
}

TEST_F(DesignWindowFollowsItsPairTest, ASearchResultsPairShowsItsOwnCrossDimers)
{
    // Starting from a pair without cross dimers means that a view which is not brought up to date
    // shows up as soon as a result with dimers is chosen.
    SelectPair(PairWithoutCrossDimers(100, 250));
    Search();
    // The grid lists pairs only in this view; the row clicked is then also the index into the list
    // of result pairs.
    WindowProbe::ClickControl(*Results().GetViewButtons()->GetButton(Results().GetViewButton(PSearchResultsWindow::kPairsView)));
    for (int row : {0, 1, 2}) {
        ClickResultRow(row);
        const auto& chosen = *static_cast<const PPair*>(Design().GetResults().pairs->at(std::size_t(row)));
        // The click must have made this result the current pair, or the dimers checked next would
        // be those of the pair before.
        ASSERT_EQ(Pair().GetSense()->GetSequence(), chosen.GetSense()->GetSequence());
        ASSERT_EQ(Pair().GetAntisense()->GetSequence(), chosen.GetAntisense()->GetSequence());
        ExpectCrossDimersShownAsWorked("results pair " + std::to_string(row));
    }
}

// Edit Primer writes the sense primer's complement as the anti-sense primer: the two now pair
// over their whole length.
TEST_F(DesignWindowFollowsItsPairTest, AnEditedPrimerShowsTheCrossDimersOfTheEditedPair)
{
    SelectPair(PairWithoutCrossDimers(100, 250));
    // The edit window's DNA line is compared below with the anti-sense primer read 3' to 5', so
    // the complement is typed without being reversed.
    const std::string complement = ComplementOf(Pair().GetSense()->GetSequence().str());
    // Set by the handler, so that a command which opened no window fails plainly instead of
    // leaving the old pair to be checked.
    bool driven = false;
    responder.DriveModal([&](PWR_CWindow& shown) {
        driven = true;
        auto& edit = dynamic_cast<PEditPrimerWindow&>(shown);
        PEditPrimerLine& line = *edit.GetDnaLine();
        line.SetKeyFocus();
        // All the text is selected so that typing replaces the old letters and does not add to
        // them.
        PWR_SetLineTextSelection(line, 0, static_cast<int>(line.GetText().size()));
        WindowProbe::Type(line, complement);
        // The typed letters are analyzed before the window is left, and the edited primer then
        // goes into the pair.
        WindowProbe::Click(*edit.GetAnalyzeButton());
        WindowProbe::ClickImage(edit, 900);
    });
    window->DoMenuCommand(CommandIds::kEditCurrentPrimerItem);
    WindowProbe::Settle();
    ASSERT_TRUE(driven);
    ASSERT_EQ(Pair().GetAntisense()->GetSequence3to5().str(), complement);
    ASSERT_FALSE(Worked().empty());
    ExpectCrossDimersShownAsWorked("edited anti-sense primer");
}

// The database keeps the first pair; its sense primer comes back beside the anti-sense primer
// chosen since.
TEST_F(DesignWindowFollowsItsPairTest, APrimerTakenFromTheDatabaseIsShownWithItsFiguresAndDimers)
{
    // A copy of the letters is kept because the current pair changes before they are needed again.
    const std::string firstSense = Pair().GetSense()->GetSequence().str();
    design->DoMenuCommand(CommandIds::kSaveToDatabaseItem);
    PPrimerDatabaseWindow& database = *design->GetPrimerDatabase()->GetWindow();
    PMarkGrid& pairs = *database.GetPairGrid();
    // Both rows are selected, the second added to the first, so that the whole pair is exported.
    for (int row : {1, 2}) {
        const PWR_CRect cell = pairs.GetCellGlobalRect(row, 0);
        pairs.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
    }
    database.DoMenuCommand(CommandIds::kExportSelectedItem);
    const auto positions = PairWithoutCrossDimers(100, 250);
    SelectPair(positions);
    // The table counts bases from 1 and the positions from 0: a sense primer at position 100 is
    // shown as 101. The check also makes sure that the first primer is no longer current before
    // the import brings it back.
    ASSERT_EQ(SenseCell(1), std::to_string(positions.first + 1)) << "Seq No";

    const PDatabasePrimer& stored = design->GetPrimerDatabase()->GetDoc().GetCurrentDatabase();
    long senseItem = -1;
    // The sense primer is looked up by strand and letters because its place in the database is not
    // assumed; a strand other than 0 is sense. The -1 stays if there is no match, and the ASSERT
    // then stops the test.
    for (std::size_t i = 0; i < stored.GetCount(); ++i) {
        if (stored.At(i).GetStrand() != 0 && stored.At(i).GetSequence().str() == firstSense)
            senseItem = static_cast<long>(i);
    }
    ASSERT_GE(senseItem, 0);
    PPrimerDatabaseGrid& primers = *database.GetPrimerGrid();
    // The grid's rows count from the record shown at the top, with the heading as row 0. Record 5
    // with record 3 at the top would be in row 5 - 3 + 1 = 3.
    const PWR_CRect cell = primers.GetCellGlobalRect(static_cast<int>(senseItem - primers.GetTopRow()) + 1, 0);
    primers.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, false);
    database.DoMenuCommand(CommandIds::kImportPrimerItem);
    WindowProbe::Settle();

    EXPECT_EQ(Pair().GetSense()->GetSequence().str(), firstSense);
    // Only the sense primer was imported, so its partner must be the one chosen on the strip.
    EXPECT_EQ(Pair().GetAntisense()->GetPosition(), positions.second);
    EXPECT_EQ(SenseCell(1), "1") << "Seq No of the primer at the template's start";
    EXPECT_EQ(SenseCell(2), std::to_string(length));
    ExpectCrossDimersShownAsWorked("sense primer from the database");
}

// A warmer, saltier reaction: the energies of the cross dimers follow; the figures of a primer
// taken from the earlier results are those the design window gives the same primer chosen anew
// (the default length becomes the primer's, so that a click makes it).
TEST_F(DesignWindowFollowsItsPairTest, APreferencesChangeReachesTheDimersAndPrimersFromEarlierResults)
{
    constexpr std::size_t kTm = 3;
    // The dimer is copied, since the preferences change gives the pair new figures and the old
    // energy is needed for the comparison.
    const PStructure before(*static_cast<const PStructure*>(Pair().GetCrossDimers()->first()));
    Search();
    // This stays a reference into the search results, which keep their figures through the change
    // of preferences; the Tm read further down is therefore that of the earlier conditions.
    const auto& taken = *static_cast<const PCPrimer*>(Design().GetResults().sense->at(0));
    ChangePreferences(500.0f, 50.0f, int(taken.GetSequence().length()));
    ASSERT_FALSE(Worked().empty());
    const PStructure after(*static_cast<const PStructure*>(Pair().GetCrossDimers()->first()));
    // A free energy nearer to zero means a weaker dimer, so the value has to rise. The margin of
    // 1.0 keeps a mere rounding difference from passing.
    EXPECT_GT(after.GetFreeEnergy(), before.GetFreeEnergy() + 1.0f) << "weaker at 50 degrees than at 25";
    ExpectCrossDimersShownAsWorked("after the preferences change");

    // The list of sense primers has to be showing for row 0 to be the primer at index 0 that was
    // taken above.
    WindowProbe::ClickControl(*Results().GetViewButtons()->GetButton(Results().GetViewButton(PSearchResultsWindow::kSenseView)));
    ClickResultRow(0);
    ASSERT_EQ(Pair().GetSense()->GetPosition(), taken.GetPosition());
    char found[16];
    // The older Tm is written with one decimal so that it can be compared with the cell as text.
    std::snprintf(found, sizeof found, "%.1f", double(taken.GetTm()));
    // The cell is saved before the strip is clicked, as the clicks below put other figures in it.
    const std::string shown = SenseCell(kTm);
    EXPECT_NE(shown, found) << "the results keep the Tm of the search's conditions";
    // The first click ends one base further and gives a different primer; the second then makes
    // the wanted one afresh. Without the detour the second click would ask for the primer already
    // there, and equal figures would prove little.
    Select(true, taken.GetPosition() + int(taken.GetSequence().length()) + 1);
    Select(true, taken.GetPosition() + int(taken.GetSequence().length()));
    ASSERT_EQ(Pair().GetSense()->GetSequence(), taken.GetSequence());
    EXPECT_EQ(shown, SenseCell(kTm));
}

} // namespace
