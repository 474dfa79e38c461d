/*
 * Runs a primer search, or hands over results made by hand, and checks what the results window
 * then shows, sorts, marks, exports and prints. A test first fills the document's results; the
 * window is looked up through the document, clicked by helpers, and its cells are read back as
 * text to compare with the result lists. The print tests add a scripted dialog and read the
 * finished PDF. Two things outlive a single window: the shown view is a static member of the
 * window class, and the analysis conditions are set through one current settings object, so tests
 * that change them put the old ones back.
 */
#include "ShellFixture.h"
#include "PSearchTextsForTest.h"
#include "TemporaryFolder.h"
#include "support/CsvRows.h"
#include "support/MatchCount.h"
#include "support/OneDecimal.h"
#include "support/PdfText.h"

#include "store/PPreferences.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "print/PWR_CPrintMgr.h"
#include "search_gui/PDesignDatabaseHost.h"
#include "search/PHeadlessSearchProgress.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search_gui/PPrintSearchResultsDialog.h"
#include "search/PResultList.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "search_gui/PSearchResultGrid.h"
#include "search_gui/PSearchResultsWindow.h"
#include "search_gui/ViewToPrint.h"
#include "platform/collect/RWFactory.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"
#include "support/PdfGeometry.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A cell is either a text itself or a holder of texts, and the index counts only in the second
// case. The casts there are unchecked and at() throws past the last child, so a cell of another
// kind, such as a check box, has to be sorted out by the caller first.
std::string CellText(PWR_CView* cell, std::size_t text = 0)
{
    if (auto* shown = dynamic_cast<PWR_CText*>(cell))
        return shown->GetText();
    return static_cast<PWR_CText*>(static_cast<PWR_CSubview*>(cell)->GetSubviews().at(text))->GetText();
}

// The number a sequence numbered from 1 gives the primer's 5' end: a sense primer's first base,
// an anti-sense primer's last.
std::string SeqNoFromOne(const PCPrimer& primer)
{
    const int length = int(primer.GetSequence().length());
    // Positions count from 0. A sense primer at 40 gives 41; an anti-sense primer at 90 with 10
    // bases gives 100.
    return std::to_string(primer.GetPosition() + (primer.GetStrand() != 0 ? 1 : length));
}

// A design document on 1000 bases whose automatic pair search has been accepted, with its design
// window and the Search Results window that the acceptance opens.
class SearchResultsWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    // Call this before anything that uses Design(). The document is handed to the application, and
    // the fixture keeps a plain pointer that it does not delete. The anti-sense strand is derived
    // from the sequence, so callers give one strand only.
    void Open(const std::string& sequence, int32_t firstBaseNumber = 1, const std::string& name = "")
    {
        PDesignSource source;
        source.name = name;
        source.sequence = sequence;
        source.antisense = ComplementOf(sequence);
        source.firstBaseNumber = firstBaseNumber;
        document = new PPrimerDesignDocument(app.get(), PWR_CGlobalClassLib::GetId(), source,
                                             *PPreferences::GetCurrent(), Doc());
        app->AddDocument(document);
        document->SetCommandHost(app.get());
        ASSERT_TRUE(Design().MakeCurrentPair(0, 0));
        document->BuildWindow();
    }

    // Opens a default document only when the test has not opened one, so a second search runs on
    // the same document and replaces its results. The engine takes the criteria over, and the
    // results reach the document only through AcceptResults.
    void Search(std::unique_ptr<PSearchCriteria> criteria)
    {
        if (document == nullptr)
            Open(RandomBases(1000, 1));
        PHeadlessSearchProgress progress;
        PSearchEngine engine(Design(), std::move(criteria), progress);
        ASSERT_TRUE(engine.Run());
        ASSERT_TRUE(engine.AcceptResults());
    }

    void SearchPairs() { Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())); }

    // Hands the document results made by hand, as a search would: ten-base sense primers at the
    // positions, anti-sense primers at their positions with their lengths, both lying on the
    // working sequence, and, when asked for, a pair of the first sense and the first anti-sense
    // primer given.
    void AcceptMade(const std::vector<int>& sense, const std::vector<std::pair<int, int>>& antisense, bool pair)
    {
        const std::string& text = Design().GetWorkingSequence();
        auto senseList = std::make_unique<PResultList>();
        // Positions count from 0 on the working sequence, and each needs ten bases after it to
        // make a ten-base primer. The list is a sorted one, so the order given here need not be
        // the order in which it ends up.
        for (const int position : sense)
            senseList->insert(new PCPrimer(RWCString(text.substr(std::size_t(position), 10)), position, 1, 0, 0));
        auto antisenseList = std::make_unique<PResultList>();
        // The position is the low end of the stretch, not the primer's 5' end: {90, 10} covers
        // bases 91 to 100 counted from 1, and the primer is the complement of those ten.
        for (const auto& [position, length] : antisense)
            antisenseList->insert(new PCPrimer(
                RWCString(ComplementOf(text.substr(std::size_t(position), std::size_t(length)))), position, 0, 0, 0));
        PSearchResults results;
        // Asking for a pair needs at least one primer of either kind, because front() is taken of
        // both vectors. Without a pair the pair list is left unset, which is how a search for
        // single primers looks.
        if (pair) {
            // Finds a primer by its position, since sorting may have moved the first one given
            // away from the front of its list.
            const auto at = [](const RWSortedVector& list, int position) {
                for (RWCollectable* item : list)
                    if (static_cast<PCPrimer*>(item)->GetPosition() == position)
                        return static_cast<PCPrimer*>(item);
                return static_cast<PCPrimer*>(nullptr);
            };
            results.pairs = std::make_unique<PResultList>();
            // The pair has to be made before the two lists are moved into the results below; after
            // the moves the local pointers are null.
            results.pairs->insert(new PPair(at(*senseList, sense.front()), at(*antisenseList, antisense.front().first)));
        }
        results.sense = std::move(senseList);
        results.antisense = std::move(antisenseList);
        Design().AcceptSearchResults(std::move(results));
        WindowProbe::Settle();
    }

    PPrimerDesignDoc& Design() { return document->GetDoc(); }

    // Asks the document at each call and keeps no pointer, so a caller gets the window that is
    // open now. Results must have been accepted before, by Search or AcceptMade.
    PSearchResultsWindow& Results()
    {
        auto* window = dynamic_cast<PSearchResultsWindow*>(Design().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    PPrimerDesignWindow& DesignWindow()
    {
        return *dynamic_cast<PPrimerDesignWindow*>(Design().GetWindow(PPrimerDesignDoc::kDesignWindow));
    }

    // Changes the view by clicking its radio button, so that the window's own handling runs,
    // including the sort order that belongs to the view.
    void ShowView(PSearchResultsWindow::View view)
    {
        PWR_NRadioButton* button = Results().GetViewButtons()->GetButton(Results().GetViewButton(view));
        WindowProbe::ClickControl(*button);
    }

    // Looks only in the header of the view now shown, so call ShowView first when another list is
    // meant.
    void ClickHeader(const std::string& label)
    {
        PSearchResultsWindow& window = Results();
        PWR_CVariableGrid* header = window.GetHeader(PSearchResultsWindow::View(PSearchResultsWindow::itsShownView));
        for (PWR_CButton* button : WindowProbe::FindAll<PWR_CButton>(*header)) {
            // True only when the title begins with the label. The label must therefore carry a
            // leading space where the title has one, as " Tm" does, but may leave out the title's
            // end.
            if (button->GetTitle().rfind(label, 0) == 0) {
                WindowProbe::Click(*button);
                return;
            }
        }
        ADD_FAILURE() << "no header " << label;
    }

    // The row counts from 0 among the rows on screen, not in the list. It equals the list item
    // only while the grid is scrolled to its top.
    void ClickRow(int row)
    {
        PSearchResultGrid& grid = *Results().GetGrid();
        const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
        grid.MouseDown(PWR_CPoint(cell.left + 2, cell.top + 2), MOUSE_LEFT, false, false);
    }

    // Each shown row's cells as text, the Mark column as "x" or "".
    std::vector<std::vector<std::string>> ShownRows()
    {
        PSearchResultGrid& grid = *Results().GetGrid();
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < grid.GetNumRows(); ++row) {
            std::vector<std::string> cells;
            // The last grid column is left out of the cells.
            for (int column = 0; column + 1 < grid.GetNumCols(); ++column) {
                PWR_CView* cell = grid.GetCell(row, column);
                auto* holder = dynamic_cast<PWR_CSubview*>(cell);
                // The Mark column is recognised by its content, a holder whose first child is a
                // check box, so this works in any view without knowing the column's number.
                if (holder != nullptr && !holder->GetSubviews().empty() &&
                    dynamic_cast<PWR_NCheckBox*>(holder->GetSubviews().front()) != nullptr) {
                    cells.push_back(static_cast<PWR_NCheckBox*>(holder->GetSubviews().front())->IsChecked() ? "x" : "");
                    continue;
                }
                cells.push_back(CellText(cell));
                // A holder with exactly two texts yields two entries. From there on an index into
                // the returned cells runs one ahead of the grid's column number.
                if (holder != nullptr && holder->GetSubviews().size() == 2)
                    cells.push_back(CellText(cell, 1));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    // What a primer row shows for a primer, numbered as the row's place.
    std::vector<std::string> PrimerRow(long place, const PCPrimer& primer)
    {
        // The order follows the columns of the primer views, and the last entry matches the Mark
        // column as ShownRows writes it. The sequence number is right only for a document whose
        // first base is 1.
        return {std::to_string(place + 1),
                std::to_string(primer.GetRating()),
                SeqNoFromOne(primer),
                std::to_string(primer.GetSequence().length()),
                OneDecimal(primer.GetTm()),
                OneDecimal(primer.GetGcPercent()),
                primer.GetMarked() ? "x" : ""};
    }

    // The list items whose Mark box is ticked, read row by row while the grid is scrolled over
    // the whole list.
    std::vector<long> TickedItems()
    {
        PSearchResultGrid& grid = *Results().GetGrid();
        const long count = grid.GetRowCount();
        const long shown = grid.GetNumRows();
        std::vector<long> ticked;
        // Goes down one gridful at a time, so the grid must show at least one row.
        for (long top = 0; top < count; top += shown) {
            // The last step is held back so that the grid stays full. With 25 items and 10 rows
            // the tops are 0, 10 and 15, not 20. A list shorter than the grid stays at 0.
            grid.VScroll(SC_THUMB, UNITS(std::min(top, std::max(0L, count - shown))));
            for (const auto& row : ShownRows()) {
                // The item comes from the row's own printed number, counted from 1, so it does not
                // depend on where the scrolling came to rest.
                const long item = std::stol(row.front()) - 1;
                // The held-back last step shows some rows twice, items 15 to 19 in the example of
                // 25, so an item already noted is skipped.
                if (row.back() == "x" && std::find(ticked.begin(), ticked.end(), item) == ticked.end())
                    ticked.push_back(item);
            }
        }
        // Back to the top, because ClickRow and the tests that compare rows with list places count
        // from there.
        grid.VScroll(SC_THUMB, 0);
        return ticked;
    }

    // Null until Open has run. Search tests for that and opens a document itself; AcceptMade and
    // Design() do not, and need Open first.
    PPrimerDesignDocument* document = nullptr;
};

TEST_F(SearchResultsWindowTest, TheRowsShowThePairsTheSearchFound)
{
    SearchPairs();
    PSearchResultsWindow& window = Results();
    EXPECT_EQ(PSearchResultsWindow::itsShownView, PSearchResultsWindow::kPairsView);
    const RWSortedVector& pairs = *Design().GetResults().pairs;
    EXPECT_EQ(window.GetCountsText(), std::to_string(pairs.entries()) + " pairs found.");
    const auto rows = ShownRows();
    ASSERT_FALSE(rows.empty());
    // Only the rows on screen are checked. The grid stands at its top after a search, so row and
    // list place are the same number.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto& pair = *static_cast<const PPair*>(pairs.at(row));
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row][0], std::to_string(row + 1));
        EXPECT_EQ(rows[row][1], std::to_string(pair.GetRating()));
        EXPECT_EQ(rows[row][2], OneDecimal(pair.GetSense()->GetTm()));
        EXPECT_EQ(rows[row][3], OneDecimal(pair.GetAntisense()->GetTm()));
        EXPECT_EQ(rows[row][4], std::to_string(pair.GetProductLength()));
    }
    EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
}

// The window opens at the right of the screen and three quarters of its height, so that the
// grid shows many rows; a small screen still gets the 300 units of old.
TEST_F(SearchResultsWindowTest, OpensRightAndThreeQuartersOfTheScreenHigh)
{
    // The rectangle is worked out from a screen width and height alone, so these cases need no
    // window and no real screen size.
    const PWR_CRect onLarge = PSearchResultsWindow::DefaultRect(1600, 1000);
    EXPECT_EQ(onLarge.right, 1560);
    EXPECT_EQ(onLarge.top, 25);
    EXPECT_EQ(onLarge.bottom, 750);
    // Three quarters of 433 is 324 in whole units, less than the top 25 plus 300, so 325 wins. At
    // 434 the share is 325.5, cut to 325, and both rules agree. At 438 it is 328.5, cut to 328,
    // and the share decides.
    EXPECT_EQ(PSearchResultsWindow::DefaultRect(1600, 433).bottom, 325);
    EXPECT_EQ(PSearchResultsWindow::DefaultRect(1600, 434).bottom, 325);
    EXPECT_EQ(PSearchResultsWindow::DefaultRect(1600, 438).bottom, 328);
}

TEST_F(SearchResultsWindowTest, HeadersSortTheShownListAndTheRowsFollow)
{
    SearchPairs();
    ShowView(PSearchResultsWindow::kSenseView);
    EXPECT_EQ(PSearchResultsWindow::itsShownView, PSearchResultsWindow::kSenseView);
    const RWSortedVector& sense = *Design().GetResults().sense;
    EXPECT_EQ(Results().GetCountsText(), std::to_string(sense.entries()) + " sense primers found.");
    // Each label goes with the number that GetSortCriterion reports after its click. Rating comes
    // last, so that its click has to change an order left by another header.
    for (const auto& [label, criterion] : std::vector<std::pair<std::string, int>>{
             {"Seq No", 2}, {"Length", 3}, {" Tm", 4}, {"GC%", 5}, {"Rating", 1}}) {
        ClickHeader(label);
        SCOPED_TRACE(label);
        EXPECT_EQ(Design().GetSortCriterion(), criterion);
        // Sorting rearranges the document's own list, so the reference taken above stays good and
        // the rows are compared with the list in its new order.
        const auto rows = ShownRows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            EXPECT_EQ(rows[row], PrimerRow(long(row), *static_cast<const PCPrimer*>(sense.at(row))));
    }
    // The loop ended in rating order, so this click has to sort anew. Positions must not fall;
    // equal ones are allowed.
    ClickHeader("Seq No");
    for (std::size_t i = 1; i < sense.entries(); ++i)
        EXPECT_LE(static_cast<const PCPrimer*>(sense.at(i - 1))->GetPosition(),
                  static_cast<const PCPrimer*>(sense.at(i))->GetPosition());
}

// The results of a new search show in the order each view was sorted by, whichever view was
// shown while the search ran; another header then sorts them again.
TEST_F(SearchResultsWindowTest, ANewSearchIsShownSortedByTheCriterionInForce)
{
    // The pairs are sorted by product and the sense primers by number, and the second search then
    // runs with the Sense view shown. Both orders have to outlast it, which shows that each view
    // keeps its own criterion.
    SearchPairs();
    ClickHeader("Product");
    ShowView(PSearchResultsWindow::kSenseView);
    ClickHeader("Seq No");
    SearchPairs();
    // Results that hold pairs bring the Pairs view back, whichever view was left open.
    ASSERT_EQ(PSearchResultsWindow::itsShownView, PSearchResultsWindow::kPairsView);
    EXPECT_EQ(Design().GetSortCriterion(), 6);
    // Taken after the second search, since accepting new results replaces the lists of the first.
    const RWSortedVector& pairs = *Design().GetResults().pairs;
    ASSERT_GT(pairs.entries(), 2u);
    // Product length sorts from large to small, as the rating does below, while the sequence
    // number sorts from small to large.
    for (std::size_t i = 1; i < pairs.entries(); ++i)
        EXPECT_GE(static_cast<const PPair*>(pairs.at(i - 1))->GetProductLength(),
                  static_cast<const PPair*>(pairs.at(i))->GetProductLength())
            << i;
    ShowView(PSearchResultsWindow::kSenseView);
    const RWSortedVector& sense = *Design().GetResults().sense;
    for (std::size_t i = 1; i < sense.entries(); ++i)
        EXPECT_LE(static_cast<const PCPrimer*>(sense.at(i - 1))->GetPosition(),
                  static_cast<const PCPrimer*>(sense.at(i))->GetPosition())
            << i;
    ShowView(PSearchResultsWindow::kPairsView);
    ClickHeader("Rating");
    for (std::size_t i = 1; i < pairs.entries(); ++i)
        EXPECT_GE(static_cast<const PPair*>(pairs.at(i - 1))->GetRating(),
                  static_cast<const PPair*>(pairs.at(i))->GetRating())
            << i;
}

TEST_F(SearchResultsWindowTest, TheThirdPairBecomesTheDesignWindowsPair)
{
    SearchPairs();
    // Rows count from 0, so 2 is the third pair.
    ClickRow(2);
    EXPECT_EQ(Results().GetGrid()->GetSelectedItem(), 2);
    const auto& chosen = *static_cast<const PPair*>(Design().GetResults().pairs->at(2));
    const PPair& current = *Design().GetCurrentPair();
    // Compared by content and not by address, so the check does not depend on whether the current
    // pair holds the list's own primers or copies.
    EXPECT_TRUE(current.GetSense()->IsSamePrimer(*chosen.GetSense()));
    EXPECT_TRUE(current.GetAntisense()->IsSamePrimer(*chosen.GetAntisense()));
    // A sense row replaces only the sense primer.
    ShowView(PSearchResultsWindow::kSenseView);
    ClickRow(4);
    const auto& sense = *static_cast<const PCPrimer*>(Design().GetResults().sense->at(4));
    // The current pair is asked for anew, because the click may have put another pair in place of
    // the one referred to above. The chosen pair is still good: it belongs to the result list,
    // which a click does not change.
    EXPECT_TRUE(Design().GetCurrentPair()->GetSense()->IsSamePrimer(sense));
    EXPECT_TRUE(Design().GetCurrentPair()->GetAntisense()->IsSamePrimer(*chosen.GetAntisense()));
    EXPECT_FALSE(Design().IsAntisenseCurrent()) << "the design window follows the Sense view";
}

TEST_F(SearchResultsWindowTest, AMarkFollowsItsPrimerAndClosingSortsByRatingAgain)
{
    SearchPairs();
    ShowView(PSearchResultsWindow::kSenseView);
    // The pointer follows this primer through the sorting below, where its place in the list may
    // change.
    auto* primer = static_cast<PCPrimer*>(Design().GetResults().sense->at(1));
    // Column 6 is the Mark column of a primer view, as in PrimerRow.
    PWR_CView* markCell = Results().GetGrid()->GetCell(1, 6);
    WindowProbe::ClickControl(*static_cast<PWR_NCheckBox*>(static_cast<PWR_CSubview*>(markCell)->GetSubviews().front()));
    EXPECT_EQ(primer->GetMarked(), 1);
    EXPECT_EQ(Design().GetResults().GetMarkedPrimers(), std::vector<PCPrimer*>{primer});
    // The database side gets primers by value, so they can only be compared by content.
    const std::vector<PCPrimer> forDatabase = PDesignDatabaseHost(*document).GetMarkedResultPrimers();
    ASSERT_EQ(forDatabase.size(), 1u);
    EXPECT_TRUE(forDatabase.front().IsSamePrimer(*primer));
    ClickHeader("Seq No");
    const RWSortedVector& sense = *Design().GetResults().sense;
    const std::vector<long> ticked = TickedItems();
    ASSERT_EQ(ticked.size(), 1u) << "the ticked primer's row alone";
    // Sorting moves pointers within the list, so the address tells whether the tick is still on
    // the same primer's row. A tick kept by row number would fail here once the primer has moved.
    EXPECT_EQ(sense.at(std::size_t(ticked.front())), primer);
    Results().Close();
    WindowProbe::Settle();
    // Criterion 1 is the rating. The sense list is still read after the window has closed, which
    // works because the results belong to the document.
    EXPECT_EQ(Design().GetSortCriterion(), 1);
    for (std::size_t i = 1; i < sense.entries(); ++i)
        EXPECT_GE(static_cast<const PCPrimer*>(sense.at(i - 1))->GetRating(),
                  static_cast<const PCPrimer*>(sense.at(i))->GetRating());
}

TEST_F(SearchResultsWindowTest, OnlyASenseListOffersOnlyTheSenseView)
{
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    // A search of this type yields no pairs and no anti-sense primers, so the window must turn to
    // the one view that has a list and disable the buttons of the other two.
    criteria->searchType = PSearchCriteria::kSense;
    Search(std::move(criteria));
    PSearchResultsWindow& window = Results();
    EXPECT_EQ(PSearchResultsWindow::itsShownView, PSearchResultsWindow::kSenseView);
    EXPECT_FALSE(window.GetViewButtons()->GetButton(window.GetViewButton(PSearchResultsWindow::kPairsView))->IsEnabled());
    EXPECT_FALSE(
        window.GetViewButtons()->GetButton(window.GetViewButton(PSearchResultsWindow::kAntisenseView))->IsEnabled());
    // The menus are brought up to date first, so that the states read next are those for the
    // results just accepted.
    app->RefreshMenus();
    EXPECT_FALSE(window.GetMenuBar()->IsEnabled(CommandIds::kAntisensePrimerItem));
    EXPECT_TRUE(window.GetMenuBar()->IsEnabled(CommandIds::kPrintSearchResultsItem));
}

// Input for one run and the Seq No texts expected from it. Positions count from 0 and an
// anti-sense entry is position and length. The expected texts stand in rising order, as the sorted
// view shows them, and not in the order of the input.
struct MadeCase {
    int32_t firstBase;
    std::vector<int> sense;
    std::vector<std::pair<int, int>> antisense;
    std::vector<std::string> senseSeqNo;
    std::vector<std::string> antisenseSeqNo;
};

// googletest finds this by the argument's type and prints it with the parameter's value, so it has
// to stay in the same namespace as MadeCase.
void PrintTo(const MadeCase& c, std::ostream* out)
{
    *out << "first base " << c.firstBase;
}

class HandMadeResultsTest : public SearchResultsWindowTest, public testing::WithParamInterface<MadeCase> {};

// Working sequence GCGCGCGCGC, 80 A, TTTTTTTTTT. A sense primer shows its first base's number,
// an anti-sense primer the number of its 5' end (position + length - 1), each counted from the
// first-base number, where a negative one skips 0. The pair of GCGCGCGCGC (57.43 degrees at
// the start-up conditions) and ten A (15.94) spans the 100 bases with 10 G+C: product Tm
// 81.5 + 16.6 log10(1 / 1.7) + 4.1 - 5 = 76.77 and Ta Opt 0.3 x 15.94 + 0.7 x 76.77 - 25 = 33.5.
TEST_P(HandMadeResultsTest, RowsShowTheirNumbersAndFigures)
{
    const MadeCase& c = GetParam();
    Open("GCGCGCGCGC" + std::string(80, 'A') + "TTTTTTTTTT", c.firstBase);
    // The conditions are set before the primers are made, since the expected melting temperatures
    // hold only for the start-up values. The earlier ones go back at the end for the tests that
    // follow.
    const AnalysisConditions saved = PAnalysisSettings::Current().GetConditions();
    PAnalysisSettings::Current().SetConditions(AnalysisConditions{});
    // Only the case numbered from 1 gets a pair. Its first primers, at 0 and at {90, 10}, enclose
    // all 100 bases, which gives the product size of 100.
    AcceptMade(c.sense, c.antisense, c.firstBase == 1);
    if (c.firstBase == 1) {
        const auto pairs = ShownRows();
        ASSERT_EQ(pairs.size(), 1u);
        // Drops the place and the rating at the front and the mark at the end. What remains is
        // both melting temperatures, the product size, Ta Opt and the off-target column.
        EXPECT_EQ(std::vector<std::string>(pairs[0].begin() + 2, pairs[0].end() - 1),
                  (std::vector<std::string>{"57.4", "15.9", "100", "33.5", ""}))
            << "the off-target column is blank without a background";
    }
    for (const auto view : {PSearchResultsWindow::kSenseView, PSearchResultsWindow::kAntisenseView}) {
        ShowView(view);
        // Sorting by number fixes the order of the rows, so the expectation does not depend on how
        // the primers are rated.
        ClickHeader("Seq No");
        std::vector<std::string> seqNos;
        for (const auto& row : ShownRows())
            seqNos.push_back(row[2]);
        EXPECT_EQ(seqNos, view == PSearchResultsWindow::kSenseView ? c.senseSeqNo : c.antisenseSeqNo);
    }
    PAnalysisSettings::Current().SetConditions(saved);
}

// Numbered from 1, {10, 20} ends at base 30. Numbered from -5, the fifth base is -1 and the sixth
// is 1, so the tenth, where {0, 10} ends, is 5, and the twenty-second, where {2, 20} ends, is 17.
// Numbered from -10, both kinds of primer meet the step from -1 to 1.
INSTANTIATE_TEST_SUITE_P(FirstBaseNumbers, HandMadeResultsTest,
                         testing::Values(MadeCase{1, {0, 40}, {{90, 10}, {10, 20}}, {"1", "41"}, {"30", "100"}},
                                         MadeCase{-5, {4, 5}, {{0, 10}, {2, 20}}, {"-1", "1"}, {"5", "17"}},
                                         MadeCase{-10, {9, 10}, {{0, 10}, {1, 10}}, {"-1", "1"}, {"-1", "1"}}));

// File > Export Search Results on the hand-made pair above, read back by Python's csv module:
// the command line's pair columns and the conditions, and a name with a comma and quotes comes
// back whole. The free energies are the engine's own and only have to be figures.
TEST_F(SearchResultsWindowTest, ExportWritesThePairRowsAsASpreadsheetReadsThem)
{
    Open("GCGCGCGCGC" + std::string(80, 'A') + "TTTTTTTTTT", 1, "Clone 7, \"long\"");
    const AnalysisConditions saved = PAnalysisSettings::Current().GetConditions();
    PAnalysisSettings::Current().SetConditions(AnalysisConditions{});
    AcceptMade({0}, {{90, 10}}, true);
    // No search ran, so the stringency is set by hand; the export writes 2 as "Moderate".
    Design().GetResults().stringency = 2;
    PSearchResultsWindow& window = Results();
    app->RefreshMenus();
    const auto& pair = *static_cast<const PPair*>(Design().GetResults().pairs->at(0));
    const std::vector<std::string> header = {
        "template", "stringency", "rank", "pair_rating", "product_size", "ta_opt",
        "sense_position", "sense_sequence", "sense_tm", "sense_gc", "sense_dg", "sense_three_prime_stability",
        "sense_rating", "antisense_position", "antisense_sequence", "antisense_tm", "antisense_gc", "antisense_dg",
        "antisense_three_prime_stability", "antisense_rating", "conditions"};
    // The start-up conditions the list was found under: 1 M Na+, 100 pM of strands, 25 degrees.
    const std::vector<std::string> row = {
        "Clone 7, \"long\"", "Moderate", "1", std::to_string(pair.GetRating()), "100", "33.5",
        "1", "GCGCGCGCGC", "57.4", "100.0", "", "", std::to_string(pair.GetSense()->GetRating()),
        "100", "AAAAAAAAAA", "15.9", "0.0", "", "", std::to_string(pair.GetAntisense()->GetRating()),
        "classic (Breslauer 1986), Na+ equivalent 1000.0 mM, oligo 100 pM, dG at 25 C"};
    TemporaryFolder folder;
    // Both formats must read back as the same rows; only the separator and the file type differ.
    for (const auto& [item, file, tabs] : {std::tuple{CommandIds::kExportResultsTsvItem, "pairs.tsv", true},
                                           std::tuple{CommandIds::kExportResultsCsvItem, "pairs.csv", false}}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(window.GetMenuBar()->IsEnabled(item));
        // Clears the requests of the turn before, so that exactly one is counted below. The answer
        // must be ready before the command, which asks for the file while it runs.
        responder.Reset();
        responder.AnswerFile(folder.PathOf(file));
        window.DoMenuCommand(item);
        ASSERT_EQ(responder.GetFileRequests().size(), 1u);
        EXPECT_EQ(responder.GetFileRequests()[0].kind, XvtFileDialogKind::Save);
        EXPECT_EQ(responder.GetFileRequests()[0].type, tabs ? "tsv" : "csv");
        auto rows = CsvRows(folder.PathOf(file), tabs);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], header);
        // The places of the four free energy figures in the header. std::stod throws on a text
        // that does not begin with a number, an empty one included. Each is then cleared, so that
        // the whole row can be compared at once.
        for (const std::size_t figure : {10u, 11u, 17u, 18u}) {
            EXPECT_NO_THROW(std::stod(rows[1].at(figure))) << header[figure] << " " << rows[1].at(figure);
            rows[1][figure].clear();
        }
        EXPECT_EQ(rows[1], row);
    }
    PAnalysisSettings::Current().SetConditions(saved);
}

// Without pairs, a row a primer: the sense list, then the anti-sense list, each ranked in the
// order it is shown. The design window, on the same menu bar, offers no export.
TEST_F(SearchResultsWindowTest, ExportWithoutPairsWritesARowAPrimerInTheShownOrder)
{
    Open("GCGCGCGCGC" + std::string(80, 'A') + "TTTTTTTTTT");
    AcceptMade({0, 40}, {{90, 10}}, false);
    PSearchResultsWindow& window = Results();
    ShowView(PSearchResultsWindow::kSenseView);
    // Sorts only the sense list, the one shown. Its rows must then be exported with the primer at
    // 1 before the one at 41.
    ClickHeader("Seq No");
    TemporaryFolder folder;
    responder.AnswerFile(folder.PathOf("primers.csv"));
    window.DoMenuCommand(CommandIds::kExportResultsCsvItem);
    const auto rows = CsvRows(folder.PathOf("primers.csv"), false);
    // The heading, two sense primers and one anti-sense primer.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 6),
              (std::vector<std::string>{"template", "stringency", "rank", "strand", "position", "sequence"}));
    std::vector<std::vector<std::string>> placed;
    // Picks rank, strand, position and sequence. The rank starts again at 1 with the anti-sense
    // list.
    for (std::size_t at = 1; at < rows.size(); ++at)
        placed.push_back({rows[at].at(2), rows[at].at(3), rows[at].at(4), rows[at].at(5)});
    EXPECT_EQ(placed, (std::vector<std::vector<std::string>>{{"1", "sense", "1", "GCGCGCGCGC"},
                                                            {"2", "sense", "41", "AAAAAAAAAA"},
                                                            {"1", "antisense", "100", "AAAAAAAAAA"}}));
    EXPECT_FALSE(DesignWindow().GetMenuBar()->IsEnabled(CommandIds::kExportResultsCsvItem));
}

// Printing to a PDF file through the Print Search Results dialog.
class PrintSearchResultsTest : public SearchResultsWindowTest {
protected:
    void SetUp() override
    {
        // Stands before the base set-up, so that nothing is started for a test that will not run.
        // A skip in SetUp also keeps the test body from running.
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
        SearchResultsWindowTest::SetUp();
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        pdf = folder.PathOf("results.pdf");
    }

    // Chooses the list and layout by their titles; drawTwice has every page drawn twice.
    std::string Print(const std::string& list, const std::string& layout, bool drawTwice = false)
    {
        // The dialog's script and both answers are laid ready before the menu command, because the
        // command runs the modal dialog and does not come back until it has closed.
        responder.DriveModal([=](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPrintSearchResultsDialog&>(window);
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
                // One pass serves both choices, because the list titles and the layout titles are
                // told apart by their text alone. A title that matches no button changes nothing
                // and leaves the dialog's own choice.
                if (radio->GetTitle() == list || radio->GetTitle() == layout)
                    WindowProbe::ClickControl(*radio);
            }
            if (drawTwice)
                PWR_CPrintMgr::ConstructPrintMgr()->Insert(&dialog, dialog.GetGlobalFrame(), -2);
            // This click closes the dialog, so the choices and the second drawing have to be in
            // place before it.
            WindowProbe::ClickImage(dialog, 936);
            EXPECT_TRUE(dialog.IsClosed());
        });
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        Results().DoMenuCommand(CommandIds::kPrintSearchResultsItem);
        WindowProbe::Settle();
        // Each call prints to the same path. A test that reads words or rules from the file
        // afterwards sees the latest report only.
        return PdfText(pdf);
    }

    TemporaryFolder folder;
    std::string pdf;
};

TEST_F(PrintSearchResultsTest, EveryPairPrintsOnceAcrossThePagesAlsoWhenAPageIsDrawnTwice)
{
    Open(RandomBases(3000, 5));
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    Search(std::move(criteria));
    const RWSortedVector& pairs = *Design().GetResults().pairs;
    ASSERT_GT(pairs.entries(), 40u) << "more pairs than one page holds";
    for (const bool twice : {false, true}) {
        const std::string report = Print("Primer Pairs", "Table", twice);
        SCOPED_TRACE(twice ? "drawn twice" : "drawn once");
        EXPECT_GT(MatchCount(report, std::regex("Page: ")), 1u);
        // One heading a page, also when each page is drawn twice.
        EXPECT_EQ(MatchCount(report, std::regex(" Search Results ")), MatchCount(report, std::regex("Page: ")));
        for (std::size_t i = 0; i < pairs.entries(); ++i) {
            const auto& pair = *static_cast<const PPair*>(pairs.at(i));
            // The sense primer's row, the pair's own values, the anti-sense primer's row.
            const auto primerRow = [](const PCPrimer& primer) {
                return std::to_string(primer.GetRating()) + "\\s+" + SeqNoFromOne(primer) + "\\s+" +
                       std::to_string(primer.GetSequence().length()) + "\\s+" + OneDecimal(primer.GetTm());
            };
            // Three lines in a row are matched together. A primer can belong to several pairs, so
            // its own line could turn up more than once, while the three lines name one pair.
            const std::string rows = primerRow(*pair.GetSense()) + "[^\\n]*\\n\\s*" + std::to_string(pair.GetRating()) +
                                     "\\s+" + std::to_string(pair.GetProductLength()) + "\\s[^\\n]*\\n\\s*" +
                                     primerRow(*pair.GetAntisense()) + "\\s";
            EXPECT_EQ(MatchCount(report, std::regex(rows)), 1u) << i;
        }
        // The word stands three times on a page, so the count shows that the column captions are
        // repeated on each page and not doubled by the second drawing.
        EXPECT_EQ(MatchCount(report, std::regex("Product")), 3 * MatchCount(report, std::regex("Page: ")));
    }
}

// Takes the first match in the order of the vector that begins strictly to the right of the limit;
// the default lets in everything from the page's left edge on. The result refers into the vector,
// which must therefore outlive it. When nothing matches, the test is marked failed and an empty
// word comes back, so the caller can go on.
const PdfWord& FirstWord(const std::vector<PdfWord>& words, const std::string& text, double rightOf = -1)
{
    static const PdfWord none;
    for (const PdfWord& word : words) {
        if (word.text == text && word.left > rightOf)
            return word;
    }
    ADD_FAILURE() << "no word " << text;
    return none;
}

TEST_F(PrintSearchResultsTest, ThePairTableRulesOffItsPrimerBlockAndCountsDegeneracyAsTheWindowDoes)
{
    Open(RandomBases(1000, 1));
    SearchPairs();
    Print("Primer Pairs", "Table");
    const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
    const std::vector<PdfRule> rules = PdfPageRules(pdf, 1);
    const PdfWord& degeneracy = FirstWord(words, "Degeneracy");
    // Searched to the right of the Degeneracy caption, so that an earlier "Product" elsewhere on
    // the page is passed over.
    const PdfWord& product = FirstWord(words, "Product", degeneracy.right);
    // The rules left of the Degeneracy caption and between it and "Product Size".
    double columnLeft = -1;
    const PdfRule* blockEdge = nullptr;
    for (const PdfRule& rule : rules) {
        if (!rule.IsVertical())
            continue;
        // Keeps the nearest vertical rule on the left, which is the left edge of the Degeneracy
        // column.
        if (rule.x1 < degeneracy.left && rule.x1 > columnLeft)
            columnLeft = rule.x1;
        if (rule.x1 > degeneracy.right && rule.x1 < product.left)
            blockEdge = &rule;
    }
    ASSERT_NE(blockEdge, nullptr) << "no rule between the primer block and Product Size";
    std::vector<PdfWord> values;
    for (const PdfWord& word : words) {
        // Everything below the caption and between the two rules is a value of the column.
        // Vertical positions grow down the page, so below means a greater top.
        if (word.top > degeneracy.bottom && word.left > columnLeft && word.right < blockEdge->x1)
            values.push_back(word);
    }
    // Four values are two pairs, so the loop at the end meets more than one.
    ASSERT_GE(values.size(), 4u);
    ASSERT_EQ(values.size() % 2, 0u) << "two primers a pair";
    // No base is degenerate: a single variant each, written as the window writes it.
    for (const PdfWord& value : values)
        EXPECT_EQ(value.text, "1");
    // The edge must reach from the caption down to the last value without a gap at either end. A
    // rule may be drawn in either direction, hence the smaller and the larger of its two ends.
    EXPECT_LE(std::min(blockEdge->y1, blockEdge->y2), degeneracy.top);
    EXPECT_GE(std::max(blockEdge->y1, blockEdge->y2), values.back().bottom);
    // The rule between a pair's two primers stops at the block's edge.
    for (std::size_t k = 0; k + 1 < values.size(); k += 2) {
        for (const PdfRule& rule : rules) {
            if (rule.IsHorizontal() && rule.y1 > values[k].bottom && rule.y1 < values[k + 1].top) {
                EXPECT_LE(std::max(rule.x1, rule.x2), blockEdge->x1 + 0.5) << "pair " << k / 2;
            }
        }
    }
}

TEST_F(PrintSearchResultsTest, EverySequencePageEndsItsLastLineWithTheThreePrimeLabel)
{
    Open(RandomBases(3000, 5));
    SearchPairs();
    const std::string report = Print("Primer Pairs", "Sequence");
    const std::size_t pages = MatchCount(report, std::regex("Page: "));
    ASSERT_GE(pages, 2u);
    for (int page = 1; page <= int(pages); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::vector<PdfWord> words = PdfPageWords(pdf, page);
        const PdfWord* lastLine = nullptr;
        for (const PdfWord& word : words) {
            // A word of 50 letters or more can only be a line of sequence. The one with the
            // greatest top is the lowest on the page.
            if (word.text.size() >= 50 && (lastLine == nullptr || word.top > lastLine->top))
                lastLine = &word;
        }
        ASSERT_NE(lastLine, nullptr);
        const PdfWord& label = FirstWord(words, "3'", lastLine->right);
        // The label must sit on the same line as the last bases, within one unit, and not on a
        // line of its own.
        EXPECT_NEAR(label.bottom, lastLine->bottom, 1.0);
    }
}

TEST_F(PrintSearchResultsTest, TheSensePrimerTableNumbersEveryPrimerOnceWhenPagesAreDrawnTwice)
{
    Open(RandomBases(3000, 5));
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    criteria->searchType = PSearchCriteria::kSense;
    Search(std::move(criteria));
    const RWSortedVector& sense = *Design().GetResults().sense;
    ASSERT_GT(sense.entries(), 60u);
    const std::string report = Print("Sense Primers", "Table", true);
    for (std::size_t i = 0; i < sense.entries(); ++i) {
        const auto& primer = *static_cast<const PCPrimer*>(sense.at(i));
        // Anchored to the start of a line, so that the row numbered 1 is not also found inside the
        // row numbered 11.
        const std::string row = "(^|\\n)\\s*" + std::to_string(i + 1) + "\\s+" + std::to_string(primer.GetRating()) +
                                "\\s+" + SeqNoFromOne(primer) + "\\s+" +
                                std::to_string(primer.GetSequence().length()) + "\\s";
        EXPECT_EQ(MatchCount(report, std::regex(row)), 1u) << i;
    }
}

// The hand-made pair of GCGCGCGCGC, 80 A and TTTTTTTTTT (see above), found at the start-up
// conditions and printed after the salt fell to 50 mM: its product columns keep the figures of
// the list's conditions, size 100, Ta Opt 33.5 and product Tm 81.5 + 16.6 log10(1 / 1.7) + 4.1
// - 500 / 100 = 76.8 (at 50 mM the product Tm would be 58.8), and the primers' Tm stay 57.4
// and 15.9.
TEST_F(PrintSearchResultsTest, ThePairsProductFiguresAreThoseOfTheListsConditions)
{
    Open("GCGCGCGCGC" + std::string(80, 'A') + "TTTTTTTTTT");
    const AnalysisConditions saved = PAnalysisSettings::Current().GetConditions();
    PAnalysisSettings::Current().SetConditions(AnalysisConditions{});
    AcceptMade({0}, {{90, 10}}, true);
    // Starts from the default conditions and changes only the salt. Two fields carry the amount,
    // one float and one double, and both are set to 50 mM so that they agree.
    AnalysisConditions later;
    later.monovalentIonMolar = 0.05f;
    later.monovalentMolar = 0.05;
    // The change comes after the results are accepted and before the report is printed. In any
    // other order the test could not tell the list's conditions from the current ones.
    PAnalysisSettings::Current().SetConditions(later);
    const std::string report = Print("Primer Pairs", "Table");
    PAnalysisSettings::Current().SetConditions(saved);
    // A line of its own with the pair's rating, size, Ta Opt and product Tm. The rating may be any
    // number.
    EXPECT_EQ(MatchCount(report, std::regex("\\n *\\d+ +100 +33\\.5 +76\\.8 *\\n")), 1u) << report;
    // The sense primer's row: 5' number 1, length 10, then the melting temperature. The anti-sense
    // row below reads 100, 10 and 15.9 in the same way.
    EXPECT_EQ(MatchCount(report, std::regex(" 1 +10 +57\\.4 ")), 1u) << report;
    EXPECT_EQ(MatchCount(report, std::regex(" 100 +10 +15\\.9 ")), 1u) << report;
}

TEST_F(PrintSearchResultsTest, ALongSequencePrintsAllItsPagesBeyondFifty)
{
    const std::string sequence = RandomBases(70000, 9);
    Open(sequence);
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    criteria->searchType = PSearchCriteria::kSense;
    // Keeps the search to the start of the sequence, so it stays short while the report still has
    // to print all 70000 bases. The range must be set before the search runs.
    Design().SetSenseRange(0, 400);
    Search(std::move(criteria));
    const std::string report = Print("Sense Primers", "Sequence");
    EXPECT_GT(MatchCount(report, std::regex("Page: ")), 50u);
    // Bases 69901 to 69940, found only if they stand on one printed line and the last page was not
    // cut off.
    EXPECT_NE(report.find(sequence.substr(69900, 40)), std::string::npos) << "the last line";
}

TEST(ViewToPrintRecord, TheFactoryMakesOneByItsIdAndByItsName)
{
    const ViewToPrint made;
    EXPECT_EQ(made.isA(), 20621);
    // The same record is asked for by number and by name, and both ways must give the same type
    // with its two values at zero.
    for (RWCollectable* record : {RWFactory::instance().create(RWClassID{20621}),
                                  RWFactory::instance().create(std::string("ViewToPrint"))}) {
        auto* view = dynamic_cast<ViewToPrint*>(record);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetFirstValue(), 0);
        EXPECT_EQ(view->GetSecondValue(), 0);
        // The factory's object belongs to the caller. The cast pointer refers to the same object,
        // so it is deleted once.
        delete record;
    }
}

} // namespace
