#include "AlignFixture.h"
#include "support/ButtonImages.h"

#include "align_gui/PAlignDialog.h"
#include "align/PAlignParameterTable.h"
#include "align_gui/PAlignParamsDialog.h"
#include "align/PMSAlignParameter.h"
#include "store/PSequence.h"
#include "platform/classlib/PWR_CButton.h"
#include "store/PSequenceDoc.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Field = PAlignParamsDialog::Field;

constexpr long kParametersImage = 2041;

void Retype(PAlignParamsDialog& dialog, Field field, const std::string& text)
{
    WindowProbe::ClearField(*dialog.GetField(field));
    WindowProbe::Type(*dialog.GetField(field), text);
}

class AlignParametersTest : public AlignTest {
protected:
    // Opens the Alignment Parameters window from the Align dialog; the dialog is cancelled after.
    void OpenParameters(std::function<void(PAlignParamsDialog&)> driver)
    {
        OpenThree();
        Align([this, driver](PAlignDialog& dialog) {
            responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PAlignParamsDialog&>(window)); });
            WindowProbe::ClickImage(dialog, kParametersImage);
            WindowProbe::ClickImage(dialog, kCancelImage);
        });
    }
    std::string TablePath() const { return Home("data/Parameter.tbl"); }
};

} // namespace

TEST_F(AlignParametersTest, OpensWithTheBuiltInValuesAndOkWritesEveryValueToTheTable)
{
    OpenParameters([](PAlignParamsDialog& dialog) {
        const struct {
            Field field;
            const char* text;
        } shown[] = {{Field::kSlowGapOpen, "10.00"}, {Field::kSlowGapExtension, "0.10"}, {Field::kPairGap, "3"},
                     {Field::kKTuple, "1"},          {Field::kTopDiagonals, "5"},        {Field::kWindowSize, "5"},
                     {Field::kGapOpen, "10.00"},     {Field::kGapExtension, "0.05"},     {Field::kTransitionWeight, "0.50"},
                     {Field::kDelayDivergence, "40"}};
        for (const auto& row : shown)
            EXPECT_EQ(dialog.GetField(row.field)->GetText(), row.text) << row.field;
        EXPECT_EQ(dialog.GetPairwiseMatrixList()->GetSelectedItem(), "IUB");
        EXPECT_EQ(dialog.GetMatrixList()->GetSelectedItem(), "IUB");
        EXPECT_TRUE(dialog.GetSlowPanel()->IsVisible());
        EXPECT_FALSE(dialog.GetFastPanel()->IsVisible());
        EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});

        Retype(dialog, Field::kGapOpen, "15");
        dialog.GetMatrixList()->Choose(1);
        WindowProbe::ClickControl(*dialog.GetSpeedSwitch()->GetButton(dialog.GetFastButtonId()));
        EXPECT_TRUE(dialog.GetFastPanel()->IsVisible());
        EXPECT_FALSE(dialog.GetSlowPanel()->IsVisible());
        Retype(dialog, Field::kKTuple, "2");
        WindowProbe::ClickImage(dialog, kOkImage);
        EXPECT_TRUE(dialog.IsClosed());
    });
    const PMSAlignParameter& parameters = *Doc().GetAlignParameters();
    EXPECT_EQ(parameters.IsSlowPairwise(), 0);
    EXPECT_EQ(parameters.GetKTuple(), 2);
    EXPECT_DOUBLE_EQ(parameters.GetGapOpen(), 15.0);
    EXPECT_EQ(parameters.GetDnaMatrix(), RWCString("ClustalW"));
    EXPECT_TRUE(Doc().GetAlignFlag());

    std::unique_ptr<PMSAlignParameter> restored(static_cast<PMSAlignParameter*>(parameters.copy()));
    restored->SetSlowPairwise(1);
    restored->SetKTuple(1);
    restored->SetGapOpen(10.0);
    restored->SetDnaMatrix("IUB");
    RWCString error;
    ASSERT_EQ(PAlignParameterTable::Load(RWCString(TablePath()), *restored, error),
              PAlignParameterTable::Status::Loaded)
        << error;
    EXPECT_EQ(restored->IsSlowPairwise(), 0);
    EXPECT_EQ(restored->GetKTuple(), 2);
    EXPECT_DOUBLE_EQ(restored->GetGapOpen(), 15.0);
    EXPECT_EQ(restored->GetDnaMatrix(), RWCString("ClustalW"));
}

TEST_F(AlignParametersTest, AValueOutOfItsRangeIsRefusedWordForWordAndCancelWritesNothing)
{
    OpenParameters([this](PAlignParamsDialog& dialog) {
        const struct {
            Field field;
            const char* text;
            const char* warning;
        } cases[] = {{Field::kKTuple, "5", "Please enter a number between 1 and 4."},
                     {Field::kSlowGapOpen, "", "Please enter a number between 0.0 and 100.0."},
                     {Field::kTransitionWeight, "1.5", "Please enter a number between 0.0 and 1.0."},
                     {Field::kSlowGapExtension, "10.01", "Please enter a number between 0.0 and 10.0."},
                     {Field::kGapExtension, "10.01", "Please enter a number between 0.0 and 10.0."}};
        for (const auto& c : cases) {
            const std::string before = dialog.GetField(c.field)->GetText();
            Retype(dialog, c.field, c.text);
            responder.AnswerPrompt("OK");
            WindowProbe::ClickImage(dialog, kOkImage);
            EXPECT_FALSE(dialog.IsClosed());
            ASSERT_FALSE(responder.GetPrompts().empty());
            EXPECT_EQ(responder.GetPrompts().back().text, c.warning);
            Retype(dialog, c.field, before);
        }
        // A second point is not taken.
        Retype(dialog, Field::kGapOpen, "1.2.3");
        EXPECT_EQ(dialog.GetField(Field::kGapOpen)->GetText(), "1.23");
        WindowProbe::ClickImage(dialog, kCancelImage);
        EXPECT_TRUE(dialog.IsClosed());
    });
    EXPECT_FALSE(fs::exists(TablePath()));
    EXPECT_FALSE(Doc().GetAlignFlag());
    EXPECT_DOUBLE_EQ(Doc().GetAlignParameters()->GetGapOpen(), 10.0);
}

TEST_F(AlignParametersTest, TheSpeedSwitchChecksThePanelItLeavesAndDefaultsRestoreTheFields)
{
    OpenParameters([this](PAlignParamsDialog& dialog) {
        Retype(dialog, Field::kSlowGapExtension, "12");
        responder.AnswerPrompt("OK");
        WindowProbe::ClickControl(*dialog.GetSpeedSwitch()->GetButton(dialog.GetFastButtonId()));
        ASSERT_FALSE(responder.GetPrompts().empty());
        EXPECT_EQ(responder.GetPrompts().back().text, "Please enter a number between 0.0 and 10.0.");
        EXPECT_EQ(dialog.GetSpeedSwitch()->GetSelectedButton(), dialog.GetSlowButtonId());
        EXPECT_TRUE(dialog.GetSlowPanel()->IsVisible());

        Retype(dialog, Field::kSlowGapOpen, "50");
        dialog.GetPairwiseMatrixList()->Choose(1);
        Retype(dialog, Field::kDelayDivergence, "7");
        for (PWR_CButton* button : WindowProbe::FindAll<PWR_CButton>(dialog)) {
            if (button->GetImageId() == kDefaultsImage && button->IsShown())
                WindowProbe::Click(*button);
        }
        EXPECT_EQ(dialog.GetField(Field::kSlowGapOpen)->GetText(), "10.00");
        EXPECT_EQ(dialog.GetField(Field::kSlowGapExtension)->GetText(), "0.10");
        EXPECT_EQ(dialog.GetPairwiseMatrixList()->GetSelectedItem(), "IUB");
        EXPECT_EQ(dialog.GetField(Field::kDelayDivergence)->GetText(), "40");
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
}
