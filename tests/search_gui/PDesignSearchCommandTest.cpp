#include "PDesignDocumentFixture.h"

#include "common/CommandIds.h"
#include "platform/toolkit/xvt_app.h"
#include "search/PSearchCriteria.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

namespace {

TEST_F(DesignDocumentTest, SearchRunsFromTheCriteriaThroughTheProgressWindowIntoTheDocument)
{
    bool succeeded = false;
    responder.DriveModal([this, &succeeded](PWR_CWindow& window) {
        auto& criteria = dynamic_cast<PSearchCriteriaWindow&>(window);
        WindowProbe::ClickControl(*criteria.GetSearchTypeGroup()->GetButton(
            criteria.GetSearchTypeButton(PSearchCriteria::kSense)));
        responder.DriveModal([&succeeded](PWR_CWindow& next) {
            auto& progress = dynamic_cast<PSearchProgressWindow&>(next);
            while (!progress.HasRun())
                xvt_app_process_pending_events();
            succeeded = progress.IsSucceeded();
            WindowProbe::ClickImage(progress, 900);
        });
        WindowProbe::ClickImage(criteria, 900);
    });
    document->DoMenuCommand(CommandIds::kSearchItem);
    EXPECT_TRUE(succeeded);
    EXPECT_GT(PSearchResults::Count(document->GetDoc().GetResults().sense), 0u);
    EXPECT_EQ(document->GetDoc().GetResults().pairs, nullptr);
}

} // namespace
