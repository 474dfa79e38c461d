/*
 * Checks the window that runs a primer search: when it appears, what it shows, and when its
 * results reach the document. The yardstick is the same search run by the engine without a window
 * on the same sequence. StartSearch returns only when the search and its window are done, so the
 * clock and the modal drivers are set before it. Stopping a search midway is done either from the
 * injected clock or from a window subclass that reacts to the first figure.
 */
#include "PSearchWindowFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PSearchEngine.h"

#include <tuple>
#include <vector>

namespace {

using C = PSearchCriteria;
using Primer = std::tuple<int, std::string, int>;

// The colour expected of the lights once a search has completed.
constexpr COLOR kDoneGreen = XvtMakeColor(0, 153, 68);

// Copies position, sequence and rating out of the list, so that results can be compared by value
// after the engine or document that held them has moved on. The order is kept and thus compared
// too. A null list gives an empty vector, so tests that care about null look at the pointer
// itself.
std::vector<Primer> Primers(const std::unique_ptr<RWSortedVector>& list)
{
    std::vector<Primer> primers;
    if (list) {
        for (const RWCollectable* item : *list) {
            const auto* primer = static_cast<const PCPrimer*>(item);
            primers.emplace_back(primer->GetPosition(), std::string(primer->GetSequence().data()), primer->GetRating());
        }
    }
    return primers;
}

std::vector<std::pair<Primer, Primer>> Pairs(const std::unique_ptr<RWSortedVector>& list)
{
    std::vector<std::pair<Primer, Primer>> pairs;
    if (list) {
        for (const RWCollectable* item : *list) {
            // Relies on the pair list holding PPair items. The sense primer goes first, so pairs
            // with swapped strands compare as different.
            const auto* pair = static_cast<const PPair*>(item);
            const PCPrimer& s = *pair->GetSense();
            const PCPrimer& a = *pair->GetAntisense();
            pairs.emplace_back(Primer{s.GetPosition(), std::string(s.GetSequence().data()), s.GetRating()},
                               Primer{a.GetPosition(), std::string(a.GetSequence().data()), a.GetRating()});
        }
    }
    return pairs;
}

// Clicks the abort button as soon as the first strand's candidates are counted, in the middle
// of the first pass, as a user would while the search runs.
class AbortingProgressWindow : public PSearchProgressWindow {
public:
    using PSearchProgressWindow::PSearchProgressWindow;

    // Uses the reporting of figures as a hook into the running search. The first figure of row 0
    // triggers the abort, and anything reported later is recorded instead of acted on.
    void SetFigure(bool sense, int row, int64_t value) override
    {
        PSearchProgressWindow::SetFigure(sense, row, value);
        // Also keeps a second report for row 0, such as the other strand's, from clicking again.
        if (clicked) {
            figuresAfterClick.push_back(row);
            return;
        }
        if (row == 0) {
            clicked = true;
            if (closeInstead)
                HandleCloseRequest();
            else
                WindowProbe::Click(*GetAbortButton());
            // Read at once, because the closing message replaces this text when the search ends.
            statusAtClick = GetStatusText();
        }
    }

    // The window's close box instead of its abort button.
    bool closeInstead = false;
    bool clicked = false;
    std::string statusAtClick;
    // Rows reported after the abort. An empty list means that the search reached no further step.
    std::vector<int> figuresAfterClick;
};

class SearchProgressWindowTest : public PSearchWindowFixture {
protected:
    // Makes a new object on each call, because the engine and the windows take ownership of the
    // criteria they are given.
    static std::unique_ptr<C> PairCriteria() { return std::make_unique<C>(C::MakeDefault()); }

    // Finds a progress window the user could see. One that exists but is still hidden or already
    // closed is passed over, and null means there is none.
    static PSearchProgressWindow* ShownProgressWindow()
    {
        for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows()) {
            auto* progress = dynamic_cast<PSearchProgressWindow*>(window);
            if (progress != nullptr && !progress->IsClosed() && progress->IsShown())
                return progress;
        }
        return nullptr;
    }
    // Goes by title and does not ask whether a window is shown, so zero means that no hidden one
    // was left behind either.
    static int OpenProgressWindows()
    {
        int open = 0;
        for (const PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
            open += window->GetTitle() == "Search Progress" && !window->IsClosed() ? 1 : 0;
        return open;
    }
};

TEST_F(SearchProgressWindowTest, ASearchDoneBeforeTheDelayShowsNoWindowAndItsResultsAtOnce)
{
    const std::string sequence = RandomBases(1000, 21);
    Open(sequence);
    PHeadlessSearchProgress headless;
    PSearchEngine engine(*document, PairCriteria(), headless);
    ASSERT_TRUE(engine.Run());
    const auto headlessPairs = Pairs(engine.GetResults().pairs);

    // Opens the same sequence afresh, so the second search starts from a document that holds no
    // results yet. The pairs kept from the first are copies and stay valid.
    Open(sequence);
    PSearchProgressWindow::SetClock(QuickSearchClock());
    // No modal driver: a window that waited for the user would fail the test.
    PSearchProgressWindow::StartSearch(*document, PairCriteria());
    EXPECT_EQ(OpenProgressWindows(), 0);
    EXPECT_EQ(Pairs(document->GetResults().pairs), headlessPairs);
    // The results are shown although nobody pressed a button to accept them.
    EXPECT_EQ(host.resultsShown, 1);
}

TEST_F(SearchProgressWindowTest, ASearchLongerThanTheDelayShowsItsWindowWhileItRunsAndAbortStopsIt)
{
    Open(RandomBases(3000, 25));
    // The clock passes the delay at its third look; the user presses abort as soon as the
    // window shows.
    bool runningWhenShown = false;
    int looks = 0;
    PSearchProgressWindow::SetClock([&] {
        // The clock is consulted while the search runs, which lets it act as the user in
        // mid-search. The flag keeps the abort to a single click.
        if (PSearchProgressWindow* shown = ShownProgressWindow(); shown != nullptr && !runningWhenShown) {
            runningWhenShown = shown->IsRunning();
            WindowProbe::ClickImage(*shown, 903);
        }
        // Each look is half a delay later than the one before, so the third comes a full delay
        // after the first: 0.5, 1.0, then 1.5 delays.
        return PSearchProgressWindow::TimePoint{} + ++looks * PSearchProgressWindow::kShowDelay / 2;
    });
    std::string status;
    bool acceptShown = true;
    // Serves the window after the abort. It stays open with its closing message until the user
    // closes it, and offers nothing to accept.
    responder.DriveModal([&](PWR_CWindow& window) {
        auto& progress = dynamic_cast<PSearchProgressWindow&>(window);
        status = progress.GetStatusText();
        acceptShown = progress.GetAcceptButton()->IsShown();
        WindowProbe::ClickImage(progress, 901);
    });
    PSearchProgressWindow::StartSearch(*document, PairCriteria());
    EXPECT_TRUE(runningWhenShown);
    EXPECT_EQ(status, "Search aborted.");
    EXPECT_FALSE(acceptShown);
    EXPECT_EQ(document->GetResults().pairs, nullptr);
    EXPECT_EQ(host.resultsShown, 0);
    EXPECT_EQ(OpenProgressWindows(), 0);
}

TEST_F(SearchProgressWindowTest, TheWindowFindsWhatTheHeadlessSearchFinds)
{
    const std::string sequence = RandomBases(1000, 21);
    Open(sequence);
    PHeadlessSearchProgress headless;
    PSearchEngine engine(*document, PairCriteria(), headless);
    ASSERT_TRUE(engine.Run());
    const auto headlessPairs = Pairs(engine.GetResults().pairs);
    const auto headlessSense = Primers(engine.GetResults().sense);
    // Read after the run, so that it is the level the search ended on; the light of this level is
    // the one to compare.
    const int32_t headlessLevel = engine.GetCriteria()->stringency;
    // Two empty lists would also compare equal, so the comparison below means something only if
    // pairs were found.
    ASSERT_FALSE(headlessPairs.empty());

    Open(sequence);
    std::string status;
    std::string pairsFound;
    std::vector<COLOR> lights;
    responder.DriveModal([&](PWR_CWindow& window) {
        auto& progress = dynamic_cast<PSearchProgressWindow&>(window);
        EXPECT_EQ(WindowProbe::ClippedTexts(progress), std::vector<std::string>{});
        // The search is started by an event, so the driver has to keep processing events until it
        // has run before reading the texts and lights.
        while (!progress.HasRun())
            xvt_app_process_pending_events();
        status = progress.GetStatusText();
        pairsFound = progress.GetPairsFoundText();
        lights = {progress.GetLevelColor(headlessLevel), progress.GetPairColor(), progress.GetCriterionColor(10)};
        EXPECT_FALSE(progress.GetAbortButton()->IsShown());
        EXPECT_TRUE(progress.GetCloseButton()->IsShown());
        WindowProbe::ClickImage(progress, 900);
    });
    PSearchProgressWindow::StartSearch(*document, PairCriteria());
    EXPECT_EQ(status, "Search Complete.");
    EXPECT_EQ(pairsFound, std::to_string(headlessPairs.size()));
    EXPECT_EQ(lights, (std::vector<COLOR>{kDoneGreen, kDoneGreen, kDoneGreen}));
    EXPECT_EQ(Pairs(document->GetResults().pairs), headlessPairs);
    EXPECT_EQ(Primers(document->GetResults().sense), headlessSense);
    EXPECT_EQ(host.resultsShown, 1);
}

TEST_F(SearchProgressWindowTest, AbortMidPassStopsTheSearchAtItsNextPollAndLeavesThePreviousResults)
{
    Open(RandomBases(3000, 22));
    // A first search is accepted to give the document results that the aborted one could damage.
    FinishSearchWith(900);
    PSearchProgressWindow::StartSearch(*document, PairCriteria());
    const auto before = Pairs(document->GetResults().pairs);
    ASSERT_FALSE(before.empty());

    // Built directly, since StartSearch would create the plain window. Showing it and sending the
    // run command are therefore up to the test.
    auto* window = new AbortingProgressWindow(*document, PairCriteria());
    window->Show();
    window->DoCommand(CommandIds::kRunSearchCommand);
    EXPECT_TRUE(window->clicked);
    EXPECT_EQ(window->statusAtClick, "Aborting search ...");
    EXPECT_FALSE(window->GetAbortButton()->IsEnabled());
    // The step under way ended at its next poll: no later step and no primers of the pass.
    EXPECT_EQ(window->figuresAfterClick, std::vector<int>{});
    EXPECT_EQ(window->GetStatusText(), "Search aborted.");
    // The figure for this row was never filled in, which shows that the pass was left before
    // reaching it.
    EXPECT_EQ(window->GetFigureText(true, 10), "");
    EXPECT_FALSE(window->IsSucceeded());
    EXPECT_FALSE(window->GetAcceptButton()->IsShown());
    // Accepting an aborted search does nothing; Close closes.
    window->DoCommand(CommandIds::kOkCommand);
    EXPECT_FALSE(window->IsClosed());
    WindowProbe::ClickImage(*window, 901);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(Pairs(document->GetResults().pairs), before);
    // The one showing is that of the first search; the aborted one added none.
    EXPECT_EQ(host.resultsShown, 1);
}

TEST_F(SearchProgressWindowTest, ClosingTheWindowWhileTheSearchRunsAbortsIt)
{
    // The close box sends Cancel, as the program sets it up at start.
    const long cancel = PWR_PCWindow::itsCANCELcmd;
    PWR_PCWindow::itsCANCELcmd = CommandIds::kCancelCommand;
    Open(RandomBases(1000, 24));
    auto* window = new AbortingProgressWindow(*document, PairCriteria());
    window->closeInstead = true;
    window->Show();
    window->DoCommand(CommandIds::kRunSearchCommand);
    EXPECT_EQ(window->statusAtClick, "Aborting search ...");
    // While the search runs, a close request only asks it to stop. The window stays to show the
    // outcome, and a second request, with the search over, closes it.
    EXPECT_FALSE(window->IsClosed());
    EXPECT_EQ(window->GetStatusText(), "Search aborted.");
    window->HandleCloseRequest();
    EXPECT_TRUE(window->IsClosed());
    PWR_PCWindow::itsCANCELcmd = cancel;
}

TEST_F(SearchProgressWindowTest, CloseAfterSuccessKeepsTheDocumentsEarlierResults)
{
    Open(RandomBases(1000, 23));
    FinishSearchWith(900);
    PSearchProgressWindow::StartSearch(*document, PairCriteria());
    const auto pairs = Pairs(document->GetResults().pairs);

    auto senseOnly = PairCriteria();
    // A search for sense primers alone differs from the stored pair search, so any result that
    // slipped into the document would show in the comparison.
    senseOnly->searchType = C::kSense;
    bool succeeded = false;
    FinishSearchWith(901, &succeeded);
    PSearchProgressWindow::StartSearch(*document, std::move(senseOnly));
    // Makes sure that the results stayed out because the window was closed, not because the search
    // failed.
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Pairs(document->GetResults().pairs), pairs);
    EXPECT_EQ(host.resultsShown, 1);
}

TEST_F(SearchProgressWindowTest, AFailedSearchOffersOnlyCloseWithItsClosingMessageEvenWhenQuick)
{
    // A sequence of one repeated base offers no usable primers, so the search ends in a genuine
    // failure.
    Open(std::string(300, 'A'));
    // With this clock a successful search would show no window at all. A failure has to bring it
    // up regardless, or the user would never see the message.
    PSearchProgressWindow::SetClock(QuickSearchClock());
    std::string status;
    bool acceptShown = true;
    responder.DriveModal([&](PWR_CWindow& window) {
        auto& progress = dynamic_cast<PSearchProgressWindow&>(window);
        while (!progress.HasRun())
            xvt_app_process_pending_events();
        status = progress.GetStatusText();
        acceptShown = progress.GetAcceptButton()->IsShown();
        WindowProbe::ClickImage(progress, 901);
    });
    PSearchProgressWindow::StartSearch(*document, PairCriteria());
    EXPECT_EQ(status, "Unable to locate sufficient primers. Try manual search.");
    EXPECT_FALSE(acceptShown);
    EXPECT_EQ(document->GetResults().pairs, nullptr);
}

} // namespace
