// pUCA1 opened through File > Open, its design window, and pair searches run as a user runs
// them: the Search command and the Search Criteria window's Search, with the default criteria. The Search Results window is then sorted, the
// preferences changed, and the search run again.
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_CSubview.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PPrimerProperties.h"
#include "shell/PSequenceDocument.h"
#include "store/PPreferences.h"
#include "search/PSearchCriteriaFile.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "search_gui/PSearchResultGrid.h"
#include "search_gui/PSearchResultsWindow.h"
#include "support/TemporaryFolder.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Identity = std::tuple<int, int, int, int>;
constexpr long kChangePreferences = 140;

class SearchResultsWalkTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        document = OpenDesignOn(std::string(VANTIRO_FIXTURES) + "/search/genbank", {"pUCA1.gb"});
        ASSERT_NE(document, nullptr);
    }

    PPrimerDesignDoc& Design() const { return document->GetDoc(); }

    // Search through the criteria window's Search; the search ends before its progress window
    // would show, and its results come in a new pair list.
    void Search()
    {
        const RWSortedVector* before = Design().GetResults().pairs.get();
        SearchWithTheCriteriaShown(*document);
        ASSERT_NE(Design().GetResults().pairs, nullptr);
        ASSERT_NE(Design().GetResults().pairs.get(), before);
    }

    PSearchResultsWindow& Results() const
    {
        auto* window = dynamic_cast<PSearchResultsWindow*>(Design().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    void ShowView(PSearchResultsWindow::View view) const
    {
        WindowProbe::ClickControl(*Results().GetViewButtons()->GetButton(Results().GetViewButton(view)));
    }

    void ClickHeader(const std::string& label) const
    {
        PWR_CVariableGrid* header = Results().GetHeader(PSearchResultsWindow::View(PSearchResultsWindow::itsShownView));
        for (PWR_CButton* button : WindowProbe::FindAll<PWR_CButton>(*header)) {
            if (button->GetTitle().rfind(label, 0) == 0) {
                WindowProbe::Click(*button);
                return;
            }
        }
        ADD_FAILURE() << "no header " << label;
    }

    void ClickRow(int row) const
    {
        PSearchResultGrid& grid = *Results().GetGrid();
        const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
        grid.MouseDown(PWR_CPoint(cell.left + 2, cell.top + 2), MOUSE_LEFT, false, false);
    }

    // The pairs found, in an order of their own.
    std::vector<Identity> PairsFound() const
    {
        std::vector<Identity> found;
        for (const RWCollectable* item : *Design().GetResults().pairs) {
            const auto* pair = static_cast<const PPair*>(item);
            found.emplace_back(pair->GetSense()->GetPosition(), int(pair->GetSense()->GetSequence().length()),
                               pair->GetAntisense()->GetPosition(), int(pair->GetAntisense()->GetSequence().length()));
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    int BestRating() const
    {
        int best = -1;
        for (const RWCollectable* item : *Design().GetResults().pairs)
            best = std::max(best, static_cast<const PPair*>(item)->GetRating());
        return best;
    }

    void ChangePreferences(const std::function<void(PPreferences&)>& edit) const
    {
        PPreferences edited = *PPreferences::GetCurrent();
        edit(edited);
        app->GetSequenceDocument()->GetPreferencesController().DoChange(kChangePreferences, &edited);
        WindowProbe::Settle();
    }

    PPrimerDesignDocument* document = nullptr;
};

// A header click sorts what was found; the next search still builds its lists by rating and
// forms its pairs from the best primers, so it finds the pairs of the first search and their
// best, rated 98.
TEST_F(SearchResultsWalkTest, ASearchAfterASortFindsThePairsOfTheFirst)
{
    Search();
    const std::vector<Identity> first = PairsFound();
    ASSERT_EQ(BestRating(), 98);
    struct Sort {
        PSearchResultsWindow::View view;
        const char* header;
    };
    const Sort sorts[] = {{PSearchResultsWindow::kPairsView, "Product"},
                          {PSearchResultsWindow::kPairsView, "Ta Opt"},
                          {PSearchResultsWindow::kSenseView, " Tm"},
                          {PSearchResultsWindow::kSenseView, "GC%"},
                          {PSearchResultsWindow::kAntisenseView, "Length"},
                          {PSearchResultsWindow::kAntisenseView, "Seq No"}};
    for (const Sort& sort : sorts) {
        SCOPED_TRACE(sort.header);
        ShowView(sort.view);
        ClickHeader(sort.header);
        Search();
        EXPECT_EQ(BestRating(), 98);
        EXPECT_EQ(PairsFound(), first);
    }
}

// The rows keep the figures of the conditions the search ran under; while others are in force
// the window says so in its title. A pair taken from it is analysed under those in force.
TEST_F(SearchResultsWalkTest, ResultsOfEarlierPreferencesSaySoAndAPairTakenIsAnalysedAnew)
{
    Search();
    const std::string plain = "Search Results";
    const std::string earlier = "Search Results (found under earlier preferences)";
    ASSERT_EQ(Results().GetTitle(), plain);
    const PPreferences original = *PPreferences::GetCurrent();
    struct Change {
        const char* what;
        std::function<void(PPreferences&)> edit;
        bool figures;
    };
    const Change changes[] = {
        {"Na+ equivalent", [](PPreferences& p) { p.totalNaEquivalent += 50; }, true},
        {"DNA concentration", [](PPreferences& p) { p.nucleicAcidConcentration *= 2; }, true},
        {"temperature", [](PPreferences& p) { p.freeEnergyTemperature += 10; }, true},
        {"dimer weight", [](PPreferences& p) { p.ratingWeights[PPreferences::kDimerWeightSlot] += 0.2f; }, true},
        {"primer length", [](PPreferences& p) { p.defaultPrimerLength += 2; }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ChangePreferences(change.edit);
        EXPECT_EQ(Results().GetTitle(), change.figures ? earlier : plain);
        ChangePreferences([&original](PPreferences& p) { p = original; });
        EXPECT_EQ(Results().GetTitle(), plain);
    }

    ChangePreferences([](PPreferences& p) { p.totalNaEquivalent += 50; });
    ShowView(PSearchResultsWindow::kPairsView);
    ClickRow(0);
    const auto& listed = *static_cast<const PPair*>(Design().GetResults().pairs->at(0));
    const PCPrimer& shown = *Design().GetCurrentPair()->GetSense();
    ASSERT_TRUE(shown.IsSamePrimer(*listed.GetSense()));
    AnalysisConditions now;
    now.nucleicAcidMolar = float(PPreferences::GetCurrent()->nucleicAcidConcentration * 1e-12);
    now.monovalentIonMolar = PPreferences::GetCurrent()->totalNaEquivalent * 0.001f;
    const float tmNow = PPrimerProperties::MeltingTemperature(shown.GetSequence().str(), now);
    EXPECT_EQ(shown.GetTm(), tmNow);
    EXPECT_NE(listed.GetSense()->GetTm(), tmNow) << "the row keeps the Tm it was found with";

    Search();
    EXPECT_EQ(Results().GetTitle(), plain) << "the new results are of the preferences in force";
}

} // namespace

// The criteria name a background that holds the whole template and again its first half: a pair
// whose product lies in the first half makes one product besides its own, any other none. The
// Search Results window shows the count and sorts the fewest first.
TEST_F(SearchResultsWalkTest, ABackgroundInTheCriteriaGivesEachPairItsOffTargetProducts)
{
    TemporaryFolder work;
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string keptCache = oldCache ? oldCache : "";
    setenv("XDG_CACHE_HOME", work.PathOf("cache").c_str(), 1);
    const std::string letters = Design().GetWorkingSequence();
    const std::size_t half = letters.size() / 2;
    const std::string background = work.PathOf("host.fa");
    TemporaryFolder::WriteAll(background, ">whole\n" + letters + "\n>half\n" + letters.substr(0, half) + "\n");
    const std::string criteriaFile = PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder());
    PSearchCriteria criteria = *PSearchCriteriaFile::Load(criteriaFile).criteria;
    criteria.offTarget.files = {background};
    criteria.offTarget.action = POffTargetSettings::kRateDown;
    ASSERT_EQ(PSearchCriteriaFile::Save(criteriaFile, criteria), "");

    Search();
    ASSERT_TRUE(Design().GetResults().offTargetsCounted);
    ShowView(PSearchResultsWindow::kPairsView);
    ClickHeader("Off-");
    const RWSortedVector& pairs = *Design().GetResults().pairs;
    std::vector<std::string> expected;
    for (const RWCollectable* item : pairs) {
        const auto& pair = *static_cast<const PPair*>(item);
        const std::size_t end = std::size_t(pair.GetAntisense()->GetPosition()) + pair.GetAntisense()->GetSequence().length();
        expected.push_back(end <= half ? "1" : "0");
    }
    EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end()));
    EXPECT_NE(std::find(expected.begin(), expected.end(), "0"), expected.end());
    EXPECT_NE(std::find(expected.begin(), expected.end(), "1"), expected.end());
    PSearchResultGrid& grid = *Results().GetGrid();
    for (int row = 0; row < grid.GetNumRows(); ++row) {
        const auto* holder = static_cast<PWR_CSubview*>(grid.GetCell(row, 5));
        EXPECT_EQ(static_cast<PWR_CText*>(holder->GetSubviews().at(0))->GetText(), expected.at(std::size_t(row)))
            << "row " << row;
    }

    responder.AnswerFile(work.PathOf("pairs.tsv"));
    Results().DoMenuCommand(CommandIds::kExportResultsTsvItem);
    const std::string exported = TemporaryFolder::ReadAll(work.PathOf("pairs.tsv"));
    std::vector<std::string> column;
    std::istringstream lines(exported);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::string cell;
        for (int at = 0; at <= 6; ++at)
            std::getline(cells, cell, '\t');
        column.push_back(cell);
    }
    ASSERT_FALSE(column.empty());
    EXPECT_EQ(column.front(), "off_target_products");
    EXPECT_EQ(std::vector<std::string>(column.begin() + 1, column.end()), expected);
    if (keptCache.empty())
        unsetenv("XDG_CACHE_HOME");
    else
        setenv("XDG_CACHE_HOME", keptCache.c_str(), 1);
}
