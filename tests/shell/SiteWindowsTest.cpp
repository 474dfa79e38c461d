/*
 * Searches a short sequence with known cut positions for enzymes and motifs, and checks what the
 * analysis, filter and sites windows show, keep, refuse and print. Helpers queue a driver for the
 * analysis window, run the menu command that opens it, and then read the sites window that the
 * document holds. That window keeps the results it was opened with; a new search from the menu or
 * a new sequence closes it. Expected positions follow from the fixture's cuts and, in some tests,
 * from a changed number for the first base, where numbering passes from -1 to 1.
 */
#include "ShellFixture.h"
#include "support/PdfText.h"

#include "store/PSequence.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "common/CommandIds.h"
#include "enzyme_gui/PEditEnzymeDialog.h"
#include "enzyme_gui/PEditEnzymesWindow.h"
#include "enzyme/PEnzyme.h"
#include "enzyme_gui/PPrintAnalysisDialog.h"
#include "enzyme_gui/PFilterEnzymesDialog.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "enzyme_gui/PSiteAnalysisWindow.h"
#include "enzyme_gui/PSitesMapView.h"
#include "enzyme_gui/PSitesSequenceStrip.h"
#include "enzyme_gui/PSitesWindow.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NScrollText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/collect/RWCollection.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/xvt_cb.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"
#include "enzyme_gui/PScrollPanel.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "support/PdfText.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PPrimerDesignDocument.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>

namespace {

using namespace CommandIds;
using Names = std::vector<std::string>;

// The fixture: a multiple cloning site (EcoRI cuts after base 3, BamHI after 10, HindIII
// after 18), then a TATA box at base 48 and a second EcoRI site (cut after 55); 62 bases.
class SiteWindowsTest : public ShellTest {
protected:
    // The positions expected further down are counted in these 62 bases, so a fixture of another
    // length ends the test here, before its body runs.
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(std::string(VANTIRO_FIXTURES) + "/enzyme", {"mcs.gb"});
        ASSERT_EQ(Doc().GetShownText().size(), 62u);
    }

    // Valid only after a start-up that succeeded, since the document is made there.
    PSiteAnalysisDoc& Sites() const { return *app->GetSiteAnalysisDocument(); }

    // Chooses exactly these names in the analysis window, as the user does with Del and Add.
    static void Choose(PSiteAnalysisWindow& window, const Names& names)
    {
        // The chosen list is emptied first, so nothing from an earlier search stays in it.
        PWR_NListBox& chosen = *window.GetSelectedList();
        for (int i = 0; i < chosen.GetCount(); ++i)
            chosen.SelectItem(i);
        WindowProbe::ClickImage(window, 905);
        PWR_NListBox& all = *window.GetAllList();
        // Names are matched whole. One that is not in the full list is passed over here and shows
        // only in later expectations.
        for (int i = 0; i < all.GetCount(); ++i) {
            if (std::find(names.begin(), names.end(), all.GetItem(i)) != names.end())
                all.SelectItem(i);
        }
        WindowProbe::ClickImage(window, 904);
    }

    // The menu command opens the analysis window; the driver works it.
    void Analyse(long item, std::function<void(PSiteAnalysisWindow&)> driver)
    {
        // Queued ahead of the command because the modal window holds control until the driver
        // closes it. The driver is copied into the lambda.
        responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PSiteAnalysisWindow&>(window)); });
        app->DoMenuCommand(item);
        WindowProbe::Settle();
    }

    // With atMost at 0 the search has no occurrence limit; a positive value picks the button for
    // that number. The box is clicked only when its state is wrong, because a click toggles it and
    // an earlier search may have left it either way.
    void AnalyseWith(long item, const Names& names, int atMost = 0)
    {
        Analyse(item, [names, atMost](PSiteAnalysisWindow& window) {
            Choose(window, names);
            if (atMost > 0) {
                if (!window.GetOccurrenceBox()->IsChecked())
                    WindowProbe::ClickControl(*window.GetOccurrenceBox());
                WindowProbe::ClickControl(*window.GetOccurrenceButtons()->GetButton(window.GetOccurrenceButtonId(atMost)));
            } else if (window.GetOccurrenceBox()->IsChecked()) {
                WindowProbe::ClickControl(*window.GetOccurrenceBox());
            }
            WindowProbe::ClickImage(window, 900);
        });
    }

    // Take the window afresh after each search from the menu: the next one closes it and opens
    // another.
    PSitesWindow& SitesWindow() const
    {
        PSitesWindow* window = Sites().GetSitesWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The first row without a name ends the results, and the cap of 200 rows ends the loop in any
    // case. In the rows compared below, cells after the first column begin with a space, which the
    // expected texts must include.
    static std::vector<Names> TableRows(PSitesWindow& window)
    {
        std::vector<Names> rows;
        PWR_CTable& table = *window.GetTable();
        for (int row = 0; row < 200 && !table.GetShownText(row, 1).empty(); ++row) {
            Names cells;
            for (int column = 0; column < 5; ++column)
                cells.push_back(table.GetShownText(row, column));
            rows.push_back(cells);
        }
        return rows;
    }
};

// One search feeds all the views: three enzymes that cut, one of them twice, and SalI, which does
// not and so must appear only in the list of non-cutters.
TEST_F(SiteWindowsTest, EnzymesShowTheirCutsInTheTableMapAndSequenceAndTheNonCuttersApart)
{
    EXPECT_TRUE(MenuBar().IsEnabled(kRestrictionEnzymesItem));
    EXPECT_TRUE(MenuBar().IsEnabled(kMotifsItem));
    Analyse(kRestrictionEnzymesItem, [](PSiteAnalysisWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Restriction Enzyme Analysis");
        EXPECT_EQ(window.GetFromField()->GetText(), "1");
        EXPECT_EQ(window.GetToField()->GetText(), "62");
        // The names are given out of order on purpose; the chosen list shows them sorted by name.
        Choose(window, {"HindIII", "EcoRI", "BamHI", "SalI"});
        EXPECT_EQ(WindowProbe::ItemsOf(*window.GetSelectedList()), (Names{"BamHI", "EcoRI", "HindIII", "SalI"}));
        for (const std::string& clipped : WindowProbe::ClippedTexts(window))
            ADD_FAILURE() << clipped;
        WindowProbe::ClickImage(window, 900);
    });
    PSitesWindow& sites = SitesWindow();
    EXPECT_EQ(sites.GetTitle(), "Restriction Sites");
    EXPECT_EQ(sites.GetMenuBar()->GetText(kRestrictionEnzymesItem), "Restriction &Enzymes");
    // The table names the base to the right of each cut, so the cuts after bases 3, 10, 18 and 55
    // appear as 4, 11, 19 and 56. SalI gets no row.
    EXPECT_EQ(TableRows(sites), (std::vector<Names>{{"1", " BamHI", " G^GATCC", " 1", " 11"},
                                                    {"2", " EcoRI", " G^AATTC", " 2", " 4, 56"},
                                                    {"3", " HindIII", " A^AGCTT", " 1", " 19"}}));
    EXPECT_EQ(sites.GetTable()->GetShownText(-1, 0), "");

    // Image 912 belongs to the button for the map. Switching hides the table and disables the
    // button of the view now shown.
    WindowProbe::ClickImage(sites, 912);
    EXPECT_EQ(sites.GetCurrentView(), kSitesMapCommand);
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), &sites) << "a view button sent the window back";
    EXPECT_TRUE(sites.GetMap()->IsShown());
    EXPECT_FALSE(sites.GetTable()->IsShown());
    EXPECT_FALSE(WindowProbe::ButtonWithImage(sites, 912)->IsEnabled());

    WindowProbe::ClickImage(sites, 911);
    EXPECT_TRUE(sites.GetLabelPanel()->IsShown());
    // GAATTC begins at the third letter, which is why EcoRI's first cut falls after base 3.
    EXPECT_EQ(sites.GetStrip()->GetLetters().substr(0, 8), "TTGAATTC");
    // One label a cut, highest position first.
    ASSERT_EQ(sites.GetLabels().size(), 4u);
    EXPECT_EQ(sites.GetLabels().front().GetName(), "EcoRI");
    // Labels count the bases before the cut, so the cut that the table shows as 56 is 55 here.
    // EcoRI's two cuts with those of BamHI and HindIII make the four labels.
    EXPECT_EQ(sites.GetLabels().front().GetPosition(), 55u);

    WindowProbe::ClickImage(sites, 913);
    EXPECT_EQ(sites.GetNotFoundText()->GetText(), "Enzymes which do NOT cut the sequence:\n  1. SalI\n");
}

// The window opens at half the screen each way, never below its content. The views take what a
// resize gives: the positions column widens, the map's ruler stretches, and the view buttons
// stay under the views.
TEST_F(SiteWindowsTest, TheSitesViewsTakeTheRoomAResizeGives)
{
    EXPECT_EQ(PSitesWindow::OpeningWidth(1600), 800);
    EXPECT_EQ(PSitesWindow::OpeningHeight(1000), 500);
    // Half of 1000 is 500, below the least width of 580, and half of 480 is 240, below the least
    // height of 250, so the minimum applies in both cases.
    EXPECT_EQ(PSitesWindow::OpeningWidth(1000), 580);
    EXPECT_EQ(PSitesWindow::OpeningHeight(480), 250);
    // Every enzyme: more rows than the table shows at once, so it scrolls up and down.
    Analyse(kRestrictionEnzymesItem, [](PSiteAnalysisWindow& window) {
        Choose(window, WindowProbe::ItemsOf(*window.GetAllList()));
        WindowProbe::ClickImage(window, 900);
    });
    PSitesWindow& sites = SitesWindow();
    // The positions column takes what the others leave: the table never scrolls sideways.
    const auto sideways = [&sites] {
        // Pending layout has to finish before the scroll bar is read. A maximum of 0 means there
        // is nothing to scroll sideways.
        WindowProbe::Settle();
        return static_cast<QAbstractScrollArea*>(sites.GetTable()->GetWidget())->horizontalScrollBar()->maximum();
    };
    // Enough rows to need the vertical scroll bar, which takes width from the columns; without it
    // the sideways check would miss the tight case.
    ASSERT_GT(TableRows(sites).size(), 12u);
    EXPECT_EQ(sideways(), 0) << "as the window opens";
    QWidget* canvas = sites.GetCanvas();
    canvas->resize(580, 255);
    EXPECT_EQ(sideways(), 0);
    // Measured at the narrow width as the base for the growth checked after the next resize.
    const int positions = sites.GetTable()->GetColWidth(4);
    EXPECT_EQ(sites.GetMap()->MapWidth(), 350);
    canvas->resize(880, 650);
    // In a canvas of 880 by 650 the table keeps 5 at the left, top and right and leaves 35 below
    // it for the view buttons.
    EXPECT_EQ(sites.GetTable()->GetFrame(), PWR_CRect(5, 5, 875, 615));
    EXPECT_EQ(sideways(), 0);
    // The canvas grew from 580 to 880, and the whole gain of 300 goes to the positions column. The
    // map gains the same, from 350 to 650.
    EXPECT_EQ(sites.GetTable()->GetColWidth(4), positions + 300);
    EXPECT_EQ(sites.GetMap()->MapWidth(), 650);
    // The table ends at 615, so a top of 624 keeps the four buttons clear of it after the resize.
    for (long image : {910, 911, 912, 913})
        EXPECT_EQ(WindowProbe::ButtonWithImage(sites, image)->GetFrame().Top(), 624) << image;
}

// Edit Primer searches the primer's stretch for sites while the sites window is open: the window
// goes on showing the search it was opened with.
TEST_F(SiteWindowsTest, TheSitesWindowKeepsItsSearchWhileEditPrimerSearchesAnother)
{
    // SalI is included so that this search has a non-cutter, which the later one lacks; that
    // difference tells the two apart.
    AnalyseWith(kRestrictionEnzymesItem, {"HindIII", "EcoRI", "BamHI", "SalI"});
    PSitesWindow& sites = SitesWindow();
    app->DoMenuCommand(kPrimerDesignItem);
    WindowProbe::Settle();
    ASSERT_NE(app->GetPrimerDesignDocument(), nullptr);
    // The drivers nest: this one works Edit Primer and queues the one for the analysis window just
    // before the click on Sites that opens it.
    responder.DriveModal([this](PWR_CWindow& editPrimer) {
        responder.DriveModal([](PWR_CWindow& opened) {
            auto& chooser = dynamic_cast<PSiteAnalysisWindow&>(opened);
            Choose(chooser, {"EcoRI"});
            WindowProbe::ClickImage(chooser, 900);
        });
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(editPrimer, PEditPrimerWindow::kSitesCommand));
        WindowProbe::ClickImage(editPrimer, 901);
    });
    app->GetPrimerDesignDocument()->DoMenuCommand(kEditCurrentPrimerItem);
    WindowProbe::Settle();
    // Without this the checks below would prove little: the document has to hold other results
    // before the window can be seen to keep its own.
    ASSERT_TRUE(Sites().GetModel().GetAbsent(PEnzymeList::enzymes).empty()) << "the document holds the new search";

    // The same address means that the window was neither closed nor replaced by the second search.
    ASSERT_EQ(Sites().GetSitesWindow(), &sites);
    EXPECT_EQ(sites.GetLabels().size(), 4u);
    EXPECT_EQ(TableRows(sites).size(), 3u);
    WindowProbe::ClickImage(sites, 913);
    EXPECT_EQ(sites.GetNotFoundText()->GetText(), "Enzymes which do NOT cut the sequence:\n  1. SalI\n");

    // Its report offers every section of its own search and prints its non-cutter.
    const std::string pdf = Home("sites.pdf");
    responder.DriveModal([](PWR_CWindow& opened) {
        auto& dialog = dynamic_cast<PPrintAnalysisDialog&>(opened);
        PCRadioGroup& sections = *dialog.GetSectionGroup();
        // The section of non-cutters must be on offer although the document's present search has
        // none, since the report belongs to the window's search.
        for (long button : {dialog.GetTableButton(), dialog.GetSequenceButton(), dialog.GetAbsentButton()})
            EXPECT_TRUE(sections.GetButton(button)->IsEnabled()) << sections.GetButton(button)->GetTitle();
        WindowProbe::ClickControl(*sections.GetButton(dialog.GetAbsentButton()));
        WindowProbe::ClickImage(dialog, 936);
    });
    responder.AnswerPrompt("OK");
    responder.AnswerFile(pdf);
    ASSERT_TRUE(sites.GetMenuBar()->Choose(kPrintItem));
    WindowProbe::Settle();
    const std::string printed = PdfText(pdf);
    std::remove(pdf.c_str());
    // SalI was part of the first search alone, so finding it in the report shows which results
    // were printed.
    EXPECT_NE(printed.find("SalI"), std::string::npos) << printed;

    // The sequence window shows the protein now; the sites window still shows the bases searched.
    responder.DriveModal([](PWR_CWindow& codons) { WindowProbe::ClickImage(codons, 900); });
    // The command first opens a modal window, whose driver is queued above; the translation
    // follows once that is closed.
    dynamic_cast<PWR_CWindow&>(*Doc().GetWindow()).DoMenuCommand(kToProteinItem);
    WindowProbe::Settle();
    ASSERT_EQ(Doc().GetShownKind(), PSequenceDoc::kProtein);
    WindowProbe::ClickImage(sites, 911);
    EXPECT_EQ(sites.GetStrip()->GetLetters().substr(0, 8), "TTGAATTC");
}

// EcoRI cuts twice and so drops out under a limit of one, while BamHI and HindIII, with one cut
// each, stay.
TEST_F(SiteWindowsTest, OnlySingleCuttersRemainWhenTheyMayOccurOnceAndANewSearchReplacesTheWindow)
{
    AnalyseWith(kRestrictionEnzymesItem, {"BamHI", "EcoRI", "HindIII"});
    PSitesWindow* first = &SitesWindow();
    AnalyseWith(kRestrictionEnzymesItem, {"BamHI", "EcoRI", "HindIII"}, 1);
    // Just the address of the first window is compared, as the second search has closed that
    // window.
    EXPECT_NE(Sites().GetSitesWindow(), first);
    EXPECT_EQ(Sites().GetEnzymeControllerId(), Sites().GetController(PEnzymeList::enzymes).GetId());
    EXPECT_EQ(Sites().GetModel().GetEnzymes().GetOccurrenceLimit(), 1);
    const auto rows = TableRows(SitesWindow());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], " BamHI");
    EXPECT_EQ(rows[1][1], " HindIII");
    // A double cutter is neither among the sites nor among the non-cutters.
    WindowProbe::ClickImage(SitesWindow(), 913);
    // EcoRI does cut, so going over the limit must not turn it into a non-cutter.
    EXPECT_EQ(SitesWindow().GetNotFoundText()->GetText(), "There are no non-cutters.");
    int open = 0;
    // The document's list may still hold closed windows, so those that are not closed are counted
    // instead of taking the size of the list.
    for (PWR_CWindow* window : Sites().GetWindows())
        open += window->IsClosed() ? 0 : 1;
    EXPECT_EQ(open, 1);
}

TEST_F(SiteWindowsTest, MotifsShowWhereTheyStart)
{
    AnalyseWith(kMotifsItem, {"TATA-box", "Kozak"});
    PSitesWindow& sites = SitesWindow();
    EXPECT_EQ(sites.GetTitle(), "Motif Sites");
    EXPECT_EQ(sites.GetTable()->GetShownText(0, 1), " TATA-box");
    // A motif has no cut, so the table gives the base at which it starts; for a cutter it gives
    // the base after the cut.
    EXPECT_EQ(sites.GetTable()->GetShownText(0, 4), " 48");
    // On this window image 2000 leads to the list of what was not found; the enzyme searches use
    // 913 for it.
    WindowProbe::ClickImage(sites, 2000);
    EXPECT_EQ(sites.GetNotFoundText()->GetText(), "Motifs NOT present in the sequence:\n  1. Kozak\n");
}

TEST_F(SiteWindowsTest, ARangeAcrossTheFirstBaseNumberChangeIsSearchedAndShownWithoutBaseZero)
{
    // The tenth base becomes -1 and the eleventh 1, as 0 is left out. The last of the 62 bases is
    // therefore 52, not 51.
    Doc().GetForms().Renumber(-10);
    Analyse(kRestrictionEnzymesItem, [](PSiteAnalysisWindow& window) {
        EXPECT_EQ(window.GetFromField()->GetText(), "-10");
        EXPECT_EQ(window.GetToField()->GetText(), "52");
        Choose(window, {"BamHI", "EcoRI"});
        // Bases -2 to 5 hold GGATCC (-1 to 5), cut between -1 and 1, and no EcoRI site.
        WindowProbe::ClearField(*window.GetFromField());
        WindowProbe::Type(*window.GetFromField(), "-2");
        WindowProbe::ClearField(*window.GetToField());
        WindowProbe::Type(*window.GetToField(), "5");
        WindowProbe::ClickImage(window, 900);
    });
    const auto rows = TableRows(SitesWindow());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], " BamHI");
    // BamHI cuts after the tenth base, numbered -1; the next one is 1, not 0.
    EXPECT_EQ(rows[0][4], " 1");
    WindowProbe::ClickImage(SitesWindow(), 913);
    // EcoRI has sites elsewhere in the sequence but none between -2 and 5, so it counts as a
    // non-cutter of the range searched.
    EXPECT_EQ(SitesWindow().GetNotFoundText()->GetText(), "Enzymes which do NOT cut the sequence:\n  1. EcoRI\n");
}

TEST_F(SiteWindowsTest, RangeRefusalsAreSaidWordForWordAndKeepTheWindowOpen)
{
    struct Case {
        long firstBase;
        const char* from;
        const char* to;
        const char* warning;
    };
    // In order: a 0 where numbering passes from -1 to 1, a start above the end, and a start
    // outside the sequence in each of the two numberings. The limits named are 1 to 62 and, with
    // the first base at -10, -10 to 52.
    const Case cases[] = {
        {-10, "0", "5", "Sequence number 0 is not valid. Base numbering goes from -1 to 1."},
        {1, "9", "5", "The search range from base should be less than the to base."},
        {1, "-3", "5", "Please enter a number between 1 and 62."},
        {-10, "-11", "5", "Please enter a number between -10 and 52."},
    };
    for (const Case& c : cases) {
        // Each round sets its own numbering, so the cases do not depend on their order.
        Doc().GetForms().Renumber(c.firstBase);
        // One answer for each round, because each refused range brings up a single warning.
        responder.AnswerPrompt("OK");
        Analyse(kRestrictionEnzymesItem, [&c](PSiteAnalysisWindow& window) {
            WindowProbe::ClearField(*window.GetFromField());
            WindowProbe::Type(*window.GetFromField(), c.from);
            WindowProbe::ClearField(*window.GetToField());
            WindowProbe::Type(*window.GetToField(), c.to);
            WindowProbe::ClickImage(window, 900);
            // After a refusal the window must stay open for another try, so the driver has to
            // leave it through the other button.
            EXPECT_FALSE(window.IsClosed());
            WindowProbe::ClickImage(window, 901);
        });
        ASSERT_FALSE(responder.GetPrompts().empty());
        // Prompts gather over the rounds, so the latest one belongs to this case.
        EXPECT_EQ(responder.GetPrompts().back().text, c.warning);
        EXPECT_EQ(Sites().GetSitesWindow(), nullptr);
    }
}

// The list read from a table need not be in name order; every chosen name is still found.
TEST_F(SiteWindowsTest, OkFindsEveryChosenNameWhateverTheOrderOfTheList)
{
    // The list as a table may hold it: in reverse name order.
    const RWCollection& sorted = *Sites().GetModel().GetEnzymes().GetAllItems();
    // Copies go into the new list because changeAll replaces the very list they are read from. The
    // iterator steps back before it is read, as end lies past the last entry.
    auto* reversed = new RWOrdered;
    for (auto item = sorted.end(); item != sorted.begin();)
        reversed->insert((*--item)->copy());
    // Nothing is chosen in the carrier, so the names picked below come from the analysis window
    // alone.
    PEnzymeList carrier(reversed, new RWOrdered, 6);
    Sites().DoChangeModel(Sites().GetEnzymeControllerId(), nullptr, PEnzymeList::changeAll, &carrier);
    // Zsp2I is last by name and now stands first, which confirms that the model really holds the
    // reversed order.
    ASSERT_EQ(static_cast<const PEnzyme*>(Sites().GetModel().GetEnzymes().GetAllItems()->first())->GetName(),
              RWCString("Zsp2I"));
    AnalyseWith(kRestrictionEnzymesItem, {"BamHI", "EcoRI"});
    const auto rows = TableRows(SitesWindow());
    ASSERT_EQ(rows.size(), 2u);
    // The rows come out in name order although the list behind them runs backwards.
    EXPECT_EQ(rows[0][1], " BamHI");
    EXPECT_EQ(rows[1][1], " EcoRI");
}

TEST_F(SiteWindowsTest, FilterMakesTheEnzymesThatPassTheWholeChoice)
{
    Analyse(kRestrictionEnzymesItem, [this](PSiteAnalysisWindow& window) {
        // BamHI is chosen beforehand so that its absence at the end shows that Filter replaces the
        // choice instead of adding to it.
        Choose(window, {"BamHI"});
        responder.DriveModal([](PWR_CWindow& opened) {
            auto& dialog = dynamic_cast<PFilterEnzymesDialog&>(opened);
            EXPECT_EQ(dialog.GetTitle(), "Filter Enzymes");
            for (const std::string& clipped : WindowProbe::ClippedTexts(dialog))
                ADD_FAILURE() << clipped;
            // Read before any condition is set, when the result list still holds every enzyme.
            const int everything = dialog.GetResultList()->GetCount();
            EXPECT_GT(everything, 300);
            // The choice of end has no effect without the overhang condition, so its buttons stay
            // disabled until that box is ticked.
            EXPECT_FALSE(dialog.GetEndButtons()->GetButton(dialog.GetEndButtonId(PEnzymeFilter::End::ThreePrime))
                             ->IsEnabled());
            WindowProbe::ClickControl(*dialog.GetOverhangBox());
            WindowProbe::ClickControl(
                *dialog.GetEndButtons()->GetButton(dialog.GetEndButtonId(PEnzymeFilter::End::ThreePrime)));
            EXPECT_TRUE(dialog.GetOverhangSequenceBox()->IsEnabled());
            WindowProbe::ClickControl(*dialog.GetOverhangSequenceBox());
            // Small letters turn into capitals and the digit is dropped, which leaves TGCA.
            WindowProbe::Type(*dialog.GetOverhangField(), "tgca9");
            EXPECT_EQ(dialog.GetOverhangField()->GetText(), "TGCA");
            for (const PEnzyme* enzyme : dialog.GetResults())
                EXPECT_EQ(enzyme->GetThreePrimeOverhang(), RWCString("TGCA")) << enzyme->GetName().str();
            const Names results = WindowProbe::ItemsOf(*dialog.GetResultList());
            // The loop above would also pass with no results at all; PstI, whose 3' overhang is
            // TGCA, shows that the filter found something.
            EXPECT_NE(std::find(results.begin(), results.end(), "PstI"), results.end());
            WindowProbe::ClickImage(dialog, 900);
        });
        WindowProbe::ClickImage(window, 908);
        const Names chosen = WindowProbe::ItemsOf(*window.GetSelectedList());
        // Read after the filter has closed but before the analysis window does, while the new
        // choice is still on show.
        EXPECT_TRUE(std::find(chosen.begin(), chosen.end(), "PstI") != chosen.end());
        EXPECT_TRUE(std::find(chosen.begin(), chosen.end(), "BamHI") == chosen.end());
        WindowProbe::ClickImage(window, 901);
    });
    EXPECT_EQ(Sites().GetModel().GetEnzymes().GetOccurrenceLimit(), 6);
    EXPECT_EQ(Sites().GetSitesWindow(), nullptr);
}

// The overhang field's own clipboard keys: a paste keeps the bases in capitals and is refused
// whole past 50 letters; a copy or cut carries a line end. The heat filter names 65 °C, as the
// enzyme editors do.
TEST_F(SiteWindowsTest, FilterOverhangFieldTakesBasesFromTheClipboardWithinFiftyLetters)
{
    // The filter's driver is queued inside the analysis window's, and both windows are left
    // through 901, so no search is run.
    Analyse(kRestrictionEnzymesItem, [this](PSiteAnalysisWindow& window) {
        responder.DriveModal([](PWR_CWindow& opened) {
            auto& dialog = dynamic_cast<PFilterEnzymesDialog&>(opened);
            Names texts;
            for (const PWR_CText* text : WindowProbe::FindAll<PWR_CText>(dialog))
                texts.push_back(text->GetText());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Inactivated by 20' at 65 "), texts.end());
            EXPECT_EQ(std::string(PEditEnzymeDialog::heatText), "Heat inactivated by 20' at 65 ");
            WindowProbe::ClickControl(*dialog.GetOverhangBox());
            WindowProbe::ClickControl(
                *dialog.GetEndButtons()->GetButton(dialog.GetEndButtonId(PEnzymeFilter::End::FivePrime)));
            WindowProbe::ClickControl(*dialog.GetOverhangSequenceBox());
            PWR_NLineText& field = *dialog.GetOverhangField();
            // Hyphens, the space and the line end are dropped on pasting and the letters made
            // capitals, so GATC remains.
            xvt_cb_put_text("g-a-t c\r\n");
            WindowProbe::PressKey(field, "Ctrl+V");
            EXPECT_EQ(field.GetText(), "GATC");
            // An empty result would let the loop below pass without comparing anything.
            ASSERT_FALSE(dialog.GetResults().empty());
            for (const PEnzyme* enzyme : dialog.GetResults())
                EXPECT_EQ(enzyme->GetFivePrimeOverhang(), RWCString("GATC")) << enzyme->GetName().str();
            // With nothing selected the keys change nothing, so nothing is filtered again: the
            // entry the user chose in the list stays chosen.
            PWR_NListBox& passed = *dialog.GetResultList();
            WindowProbe::ClickItem(passed, 0);
            const std::vector<std::string> chosen = passed.GetSelectedItems();
            ASSERT_EQ(chosen.size(), 1u);
            // Sets the insertion point in the middle of the text with nothing selected, the case
            // in which copy and cut have nothing to take.
            field.SetInsertPosition(2);
            for (const char* key : {"Ctrl+C", "Ctrl+X"}) {
                WindowProbe::PressKey(field, key);
                EXPECT_EQ(field.GetText(), "GATC") << key;
                EXPECT_EQ(passed.GetSelectedItems(), chosen) << key;
            }
            // Positions 1 to 3 of GATC cover AT. Copy leaves the field alone and adds a line end
            // on the clipboard; the cut that follows leaves GC.
            PWR_SetLineTextSelection(field, 1, 3);
            WindowProbe::PressKey(field, "Ctrl+C");
            EXPECT_EQ(xvt_cb_get_text(), std::optional<std::string>("AT\r\n"));
            WindowProbe::PressKey(field, "Ctrl+X");
            EXPECT_EQ(field.GetText(), "GC");
            WindowProbe::ClearField(field);
            // With 51 letters the paste is refused as a whole, not cut down to 50, so the field
            // stays empty. The next paste, of exactly 50, is taken.
            xvt_cb_put_text(std::string(51, 'a'));
            WindowProbe::PressKey(field, "Ctrl+V");
            EXPECT_EQ(field.GetText(), "");
            xvt_cb_put_text(std::string(50, 'a'));
            WindowProbe::PressKey(field, "Ctrl+V");
            EXPECT_EQ(field.GetText(), std::string(50, 'A'));
            // No enzyme in the list has an overhang of fifty A, so the filter has run again and
            // passes none.
            EXPECT_TRUE(dialog.GetResults().empty());
            WindowProbe::ClickImage(dialog, 901);
        });
        WindowProbe::ClickImage(window, 908);
        WindowProbe::ClickImage(window, 901);
    });
}

// The same command is given twice with different answers: Cancel must leave the sequence and the
// sites window alone, and Ok must close the window and let the new sequence in.
TEST_F(SiteWindowsTest, ChangingTheSequenceAsksOnceAndClosesTheSitesWindows)
{
    AnalyseWith(kRestrictionEnzymesItem, {"EcoRI"});
    ASSERT_NE(Sites().GetSitesWindow(), nullptr);
    const std::string question =
        "To open another sequence these windows must be closed: Restriction Sites. Close all windows?";
    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(kNewDnaItem);
    WindowProbe::Settle();
    // A single prompt covers the closing of the windows, and its text names them.
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, question);
    EXPECT_NE(Sites().GetSitesWindow(), nullptr);
    // All 62 bases are still shown, so Cancel stopped the new sequence as well as the closing.
    EXPECT_EQ(Doc().GetShownText().size(), 62u);

    responder.AnswerPrompt("Ok");
    app->DoMenuCommand(kNewDnaItem);
    WindowProbe::Settle();
    EXPECT_EQ(Sites().GetSitesWindow(), nullptr);
    // The program's own record of dependent windows has to agree with the document, or the next
    // change of sequence would ask again for nothing.
    EXPECT_FALSE(app->GetDependents().HasWindows(PSequenceDependents::kSiteAnalysis));
}

TEST_F(SiteWindowsTest, EditOpensTheEditorOnTheListAndPrintTheReportOfTheSitesShown)
{
    Analyse(kMotifsItem, [this](PSiteAnalysisWindow& window) {
        Choose(window, {"TATA-box"});
        // Recorded through a pointer cast, which gives null for a window of another type, so a
        // wrong window fails the expectation instead of throwing.
        bool editorOpened = false;
        responder.DriveModal([&editorOpened](PWR_CWindow& opened) {
            editorOpened = dynamic_cast<PEditEnzymesWindow*>(&opened) != nullptr;
            WindowProbe::ClickImage(opened, 901);
        });
        WindowProbe::ClickImage(window, 909);
        EXPECT_TRUE(editorOpened);
        // Leaving the editor through 901 changes nothing, so the motif picked earlier is still the
        // one chosen.
        EXPECT_EQ(WindowProbe::ItemsOf(*window.GetSelectedList()), (Names{"TATA-box"}));
        WindowProbe::ClickImage(window, 900);
    });
    PSitesWindow& sites = SitesWindow();
    EXPECT_TRUE(sites.GetMenuBar()->IsEnabled(kPrintItem));
    bool printOpened = false;
    // The print dialog is only opened and left again, so no prompt or file answer is queued for
    // it.
    responder.DriveModal([&printOpened](PWR_CWindow& opened) {
        printOpened = dynamic_cast<PPrintAnalysisDialog*>(&opened) != nullptr;
        WindowProbe::ClickImage(opened, 901);
    });
    ASSERT_TRUE(sites.GetMenuBar()->Choose(kPrintItem));
    WindowProbe::Settle();
    EXPECT_TRUE(printOpened);
}

// With the first base numbered -10, the 62 bases run from -10 to -1 and from 1 to 52.
TEST_F(SiteWindowsTest, ThePrintedAnalysisNumbersTheBasesAsTheSitesTableDoes)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
    Doc().GetForms().Renumber(-10);
    AnalyseWith(kRestrictionEnzymesItem, {"EcoRI"});
    ASSERT_EQ(TableRows(SitesWindow()).size(), 1u);
    // EcoRI cuts after the fourth and the 56th base: bases -7 and 46 in the table.
    EXPECT_EQ(TableRows(SitesWindow())[0][4], " -7, 46");
    // Prints one section and returns the text of the report. The section's name picks the radio
    // button by its title and also names the PDF, so the two reports do not overwrite each other.
    const auto print = [this](const std::string& section) {
        const std::string pdf = Home(section + ".pdf");
        responder.DriveModal([section](PWR_CWindow& opened) {
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(opened)) {
                if (radio->GetTitle() == section)
                    WindowProbe::ClickControl(*radio);
            }
            WindowProbe::ClickImage(opened, 936);
        });
        // Queued before the command, like the driver: the prompt and the file dialog appear while
        // printing is under way.
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        EXPECT_TRUE(SitesWindow().GetMenuBar()->Choose(kPrintItem));
        WindowProbe::Settle();
        return PdfText(pdf);
    };
    EXPECT_TRUE(std::regex_search(print("Table"), std::regex(R"(EcoRI\s+G\^AATTC\s+2\s+-7,\s+46\.)")));
    // The ruler numbers every tenth base: the 10th is -1, the 20th 10, the 60th 50.
    const std::string sequence = print("Sequence");
    EXPECT_TRUE(std::regex_search(sequence, std::regex(R"(-1\s+10\s+20\s+30\s+40\s+50\b)"))) << sequence;
    // The last base is number 52, so a 60 could come only from a ruler that counts from the first
    // base instead of using its numbering.
    EXPECT_FALSE(std::regex_search(sequence, std::regex(R"(\b60\b)"))) << sequence;
}

// 70 EcoRI sites in 420 bases: the search runs under its progress window and keeps 50.
TEST_F(SiteWindowsTest, AnItemFoundMoreThanFiftyTimesShowsItsFirstFiftyAfterTheNote)
{
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += "GAATTC";
    // Replaces the whole text, from 0 over its full length, and hands in the complement of the
    // same 420 letters so that both strands agree.
    Doc().GetForms().TypeIn({0, Doc().GetShownText().size(), text, PSequenceAlphabet::Complement(text, false), false, false});
    // Queued before the search because the note about the limit comes up while the analysis
    // command is running.
    responder.AnswerPrompt("OK");
    AnalyseWith(kRestrictionEnzymesItem, {"EcoRI"});
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Showing only the first 50 sites for some enzymes.");
    // The count column gives the 50 sites kept, not the 70 that the sequence holds.
    EXPECT_EQ(SitesWindow().GetTable()->GetShownText(0, 3), " 50");
}

TEST_F(SiteWindowsTest, AProteinIsRefusedWithItsNote)
{
    Doc().GetForms().ReadAs(PSequenceDoc::kProtein);
    responder.AnswerPrompt("OK");
    // No driver is queued, because the refusal comes in place of the analysis window; the single
    // prompt is all the command may bring up.
    app->DoMenuCommand(kMotifsItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Selected sequence must be DNA for motif analysis.");
}

} // namespace
