#include "PDesignDocumentFixture.h"
#include "support/ButtonImages.h"

#include "store/PPreferences.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "primer_gui/PHybridizationTimeDialog.h"

#include <string>

namespace {

constexpr long kAnalyzeCommand = 284;

class HybridizationTimeTest : public DesignDocumentTest {
protected:
    PHybridizationTimeDialog* Dialog() const
    {
        return dynamic_cast<PHybridizationTimeDialog*>(
            document->GetDoc().GetWindow(PPrimerDesignDoc::kHybridizationTimeDialog));
    }

    PHybridizationTimeDialog& OpenDialog()
    {
        document->DoMenuCommand(CommandIds::kHybridizationTimeItem);
        WindowProbe::Settle();
        PHybridizationTimeDialog* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    static void Analyze(PHybridizationTimeDialog& dialog, const std::string& length, const std::string& concentration)
    {
        dialog.GetLengthField()->SetText(length);
        dialog.GetConcentrationField()->SetText(concentration);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, kAnalyzeCommand));
    }
};

TEST_F(HybridizationTimeTest, AnalyzeShowsTheHalfTimeAndTheTimeOfFiveHalfLives)
{
    const struct {
        const char* length;
        const char* concentration;
        const char* halfTime;
        const char* total;
    } cases[] = {{"20", "100.0", " 1 hr 14 min", " 6 hr 9 min"},
                 {"20", "1000.0", " 7 min 23 sec", " 36 min 54 sec"},
                 {"70", "1000.0", " 3 min 57 sec", " 19 min 44 sec"},
                 {"10", "1.0", " 173 hr 58 min", " 869 hr 49 min"},
                 {"25", "50.0", " 2 hr 12 min", " 11 hr"}};
    PHybridizationTimeDialog& dialog = OpenDialog();
    EXPECT_EQ(dialog.GetTitle(), "Hybridization Time");
    for (const auto& c : cases) {
        Analyze(dialog, c.length, c.concentration);
        EXPECT_EQ(dialog.GetHalfTimeText()->GetText(), c.halfTime) << c.length << " " << c.concentration;
        EXPECT_EQ(dialog.GetTotalTimeText()->GetText(), c.total) << c.length << " " << c.concentration;
    }
    EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
}

TEST_F(HybridizationTimeTest, AnalyzeRefusesAFieldOutsideItsRangeAndKeepsTheResults)
{
    const struct {
        const char* length;
        const char* concentration;
        const char* message;
        bool lengthFails;
    } cases[] = {{"9", "100.0", "Please enter a number between 10 and 70.", true},
                 {"71", "100.0", "Please enter a number between 10 and 70.", true},
                 {"", "100.0", "Please enter a number between 10 and 70.", true},
                 {"20", "0", "Please enter a number between 1.0 and 1000.0.", false},
                 {"20", "1000.1", "Please enter a number between 1.0 and 1000.0.", false}};
    PHybridizationTimeDialog& dialog = OpenDialog();
    for (const auto& c : cases) {
        Analyze(dialog, "20", "100.0");
        responder.AnswerPrompt("OK");
        Analyze(dialog, c.length, c.concentration);
        ASSERT_EQ(responder.GetPrompts().size(), 1u) << c.length << " " << c.concentration;
        EXPECT_EQ(responder.GetPrompts()[0].text, c.message);
        PWR_PNLineText* failed = c.lengthFails ? dialog.GetLengthField() : dialog.GetConcentrationField();
        EXPECT_TRUE(failed->HasKeyFocus()) << c.length << " " << c.concentration;
        EXPECT_EQ(dialog.GetHalfTimeText()->GetText(), " 1 hr 14 min");
        EXPECT_EQ(dialog.GetTotalTimeText()->GetText(), " 6 hr 9 min");
        responder.Reset();
    }
}

TEST_F(HybridizationTimeTest, OpensWithThePreferencesCappingTheConcentrationAndUncheckedLength)
{
    PPreferences& preferences = *PPreferences::GetCurrent();
    preferences.defaultPrimerLength = 5;
    preferences.nucleicAcidConcentration = 250000.0;
    PHybridizationTimeDialog& dialog = OpenDialog();
    EXPECT_EQ(dialog.GetLengthField()->GetText(), "5");
    EXPECT_EQ(dialog.GetConcentrationField()->GetText(), "1000.0");
    // 5 bases at 1000 pM: ln 2 / (3.5e5 x sqrt 5 x 1e-9) s = 885.7 s.
    EXPECT_EQ(dialog.GetHalfTimeText()->GetText(), " 14 min 46 sec");
    EXPECT_EQ(dialog.GetTotalTimeText()->GetText(), " 1 hr 14 min");
}

TEST_F(HybridizationTimeTest, OneDialogForTheDocumentClosedByOkOrEnter)
{
    PHybridizationTimeDialog& first = OpenDialog();
    EXPECT_FALSE(first.GetMenuBar()->IsEnabled(CommandIds::kFindItem));
    EXPECT_FALSE(first.GetMenuBar()->IsEnabled(CommandIds::kSensePrimerItem));
    document->DoMenuCommand(CommandIds::kHybridizationTimeItem);
    WindowProbe::Settle();
    EXPECT_EQ(Dialog(), &first);
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), &first);
    WindowProbe::ClickImage(first, kOkImage);
    WindowProbe::Settle();
    EXPECT_EQ(Dialog(), nullptr);

    PHybridizationTimeDialog& second = OpenDialog();
    second.GetLengthField()->SetText("70");
    WindowProbe::PressKey(*second.GetLengthField(), "Return");
    WindowProbe::Settle();
    EXPECT_EQ(Dialog(), nullptr);
}

} // namespace
