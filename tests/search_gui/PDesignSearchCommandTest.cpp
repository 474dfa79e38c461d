#include "PDesignDocumentFixture.h"

#include "common/CommandIds.h"
#include "primer_gui/PDependentWindow.h"
#include "search/PSearchCriteria.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <memory>

namespace {

TEST_F(DesignDocumentTest, SearchRunsFromTheCriteriaThroughTheProgressWindowIntoTheDocument)
{
    bool succeeded = false;
    // Long enough for the progress window to show, which waits for OK.
    auto now = std::make_shared<PSearchProgressWindow::TimePoint>();
    PSearchProgressWindow::SetClock([now] { return *now += PSearchProgressWindow::kShowDelay; });
    responder.DriveModal([this, &succeeded](PWR_CWindow& window) {
        auto& criteria = dynamic_cast<PSearchCriteriaWindow&>(window);
        WindowProbe::ClickControl(*criteria.GetSearchTypeGroup()->GetButton(
            criteria.GetSearchTypeButton(PSearchCriteria::kSense)));
        responder.DriveModal([&succeeded](PWR_CWindow& next) {
            auto& progress = dynamic_cast<PSearchProgressWindow&>(next);
            succeeded = progress.IsSucceeded();
            WindowProbe::ClickImage(progress, 900);
        });
        WindowProbe::ClickImage(criteria, 900);
    });
    document->DoMenuCommand(CommandIds::kSearchItem);
    PSearchProgressWindow::SetClock({});
    EXPECT_TRUE(succeeded);
    EXPECT_GT(PSearchResults::Count(document->GetDoc().GetResults().sense), 0u);
    EXPECT_EQ(document->GetDoc().GetResults().pairs, nullptr);
}

TEST_F(DesignDocumentTest, AQuickSearchFromTheCriteriaOpensItsResultsWithoutTheProgressWindow)
{
    PSearchProgressWindow::SetClock([] { return PSearchProgressWindow::TimePoint{}; });
    responder.DriveModal([](PWR_CWindow& criteria) { WindowProbe::ClickImage(criteria, 900); });
    document->DoMenuCommand(CommandIds::kSearchItem);
    PSearchProgressWindow::SetClock({});
    WindowProbe::Settle();
    EXPECT_GT(PSearchResults::Count(document->GetDoc().GetResults().pairs), 0u);
    auto* results = document->GetDoc().GetWindow(PPrimerDesignDoc::kSearchResultsWindow);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->IsShown());
}

} // namespace
