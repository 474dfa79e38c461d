#include "PSearchWindowFixture.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "search_gui/PAutoSearchParamsWindow.h"

namespace {

using C = PSearchCriteria;

class AutoSearchParamsWindowTest : public PSearchWindowFixture {
protected:
    void SetUp() override
    {
        PSearchWindowFixture::SetUp();
        Open(RandomBases(300, 3));
    }

    void Edit(PSearchCriteria& criteria, std::function<void(PAutoSearchParamsWindow&)> steps)
    {
        responder.DriveModal([&steps](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PAutoSearchParamsWindow&>(window);
            EXPECT_EQ(dialog.GetTitle(), "Automatic Search Parameters");
            EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
            steps(dialog);
        });
        new PAutoSearchParamsWindow(*document, criteria);
    }
};

TEST_F(AutoSearchParamsWindowTest, FilesFollowsTheFalsePrimingBox)
{
    C criteria = C::MakeDefault();
    criteria.useCriterion[C::kFalsePriming] = 0;
    Edit(criteria, [](PAutoSearchParamsWindow& dialog) {
        EXPECT_FALSE(dialog.GetFilesButton()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kFalsePriming));
        EXPECT_TRUE(dialog.GetFilesButton()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kFalsePriming));
        EXPECT_FALSE(dialog.GetFilesButton()->IsEnabled());
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(AutoSearchParamsWindowTest, OkStoresOneOrZeroForEveryBoxAndCancelNothing)
{
    C criteria = C::MakeDefault();
    criteria.useCriterion[C::kGc] = 7;
    criteria.useCriterion[C::kRepeatsRuns] = 0;
    const C before = criteria;
    Edit(criteria, [](PAutoSearchParamsWindow& dialog) {
        dialog.GetCheckBox(C::kTm)->Toggle();
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kRepeatsRuns));
        WindowProbe::ClickImage(dialog, 901);
    });
    EXPECT_TRUE(std::equal(std::begin(before.useCriterion), std::end(before.useCriterion), criteria.useCriterion));

    Edit(criteria, [](PAutoSearchParamsWindow& dialog) {
        EXPECT_TRUE(dialog.GetCheckBox(C::kGc)->IsChecked());
        dialog.GetCheckBox(C::kTm)->Toggle();
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kRepeatsRuns));
        WindowProbe::ClickImage(dialog, 900);
    });
    EXPECT_EQ(std::vector<int16_t>(std::begin(criteria.useCriterion), std::end(criteria.useCriterion)),
              (std::vector<int16_t>{0, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(AutoSearchParamsWindowTest, EnterActsAsOk)
{
    C criteria = C::MakeDefault();
    Edit(criteria, [](PAutoSearchParamsWindow& dialog) {
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kDimerHairpin));
        WindowProbe::PressKey(*dialog.GetCheckBox(C::kDimerHairpin), "Return");
        EXPECT_TRUE(dialog.IsClosed());
    });
    EXPECT_EQ(criteria.useCriterion[C::kDimerHairpin], 0);
}

TEST_F(AutoSearchParamsWindowTest, FilesChoosesTheFalsePrimingSequences)
{
    host.chosenFiles = std::vector<std::string>{"/nowhere/other.seq"};
    host.falsePrimingFiles["/nowhere/other.seq"] = "ACGTACGTAC";
    host.importer = [this](const std::string& text) { document->AppendSequence(text, ComplementOf(text)); };
    C criteria = C::MakeDefault();
    Edit(criteria, [](PAutoSearchParamsWindow& dialog) {
        WindowProbe::Click(*dialog.GetFilesButton());
        WindowProbe::ClickImage(dialog, 901);
    });
    EXPECT_EQ(document->GetFileList(), std::vector<std::string>{"/nowhere/other.seq"});
    EXPECT_NE(document->GetFalsePrimingSense().find("@ACGTACGTAC"), std::string::npos);
}

} // namespace
