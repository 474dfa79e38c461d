#include "PDesignDocumentFixture.h"

#include "app/PPreferences.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CModel.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PGraph.h"
#include "primer/PInternalStabilityWindow.h"
#include "primer/POligoTmProfile.h"
#include "primer/PPair.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr COLOR kNavy = XvtMakeColor(0, 0, 128);
constexpr COLOR kMaroon = XvtMakeColor(128, 0, 0);

class GraphWindowsTest : public DesignDocumentTest {
protected:
    void SetUp() override
    {
        DesignDocumentTest::SetUp();
        document->SetPreferencesController(&controller);
    }

    PInternalStabilityWindow* StabilityWindow(bool sense) const
    {
        return dynamic_cast<PInternalStabilityWindow*>(document->GetDoc().GetWindow(
            sense ? PPrimerDesignDoc::kSenseStabilityWindow : PPrimerDesignDoc::kAntisenseStabilityWindow));
    }

    PInternalStabilityWindow& OpenStability(bool sense)
    {
        document->DoMenuCommand(sense ? CommandIds::kSenseStabilityItem : CommandIds::kAntisenseStabilityItem);
        WindowProbe::Settle();
        PInternalStabilityWindow* window = StabilityWindow(sense);
        EXPECT_NE(window, nullptr);
        return *window;
    }

    std::string PrimerLetters(bool sense) const
    {
        const PPair* pair = document->GetDoc().GetCurrentPair();
        return (sense ? pair->GetSense() : pair->GetAntisense())->GetSequence().data();
    }

    // The engine's 5-mer stability profile of the letters under the design's conditions.
    static std::vector<float> StabilityProfile(const std::string& letters)
    {
        POligoTmProfile::Conditions conditions;
        conditions.nucleicAcidPicomolar = PPreferences::GetCurrent()->nucleicAcidConcentration;
        conditions.naEquivalentMillimolar = PPreferences::GetCurrent()->totalNaEquivalent;
        conditions.freeEnergyKelvin = PAnalysisSettings::Current().GetConditions().freeEnergyKelvin;
        std::vector<float> values;
        POligoTmProfile::CalcOligoTm(letters, 5, true, conditions, &values);
        return values;
    }

    class Accepting : public PWR_CModel {
    public:
        bool Change(long, void*) override { return true; }
    } model;
    PWR_CController controller{&model};
};

TEST_F(GraphWindowsTest, StabilityWindowGraphsTheEnginesFiveMerProfileOfEachPrimer)
{
    const struct {
        bool sense;
        const char* title;
        COLOR letters;
    } cases[] = {{true, "Stability of 5mers (Sense Primer)", kNavy},
                 {false, "Stability of 5mers (Anti-sense Primer)", kMaroon}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PInternalStabilityWindow& window = OpenStability(c.sense);
        EXPECT_EQ(window.GetTitle(), "Internal Stability");
        EXPECT_EQ(window.GetTitleText()->GetText(), c.title);
        const std::string primer = PrimerLetters(c.sense);
        // The default primer length: 21 windows of 5 on an axis from 1 to 28.
        ASSERT_EQ(primer.size(), 25u);
        const std::vector<float> expected = StabilityProfile(primer);
        ASSERT_EQ(window.GetProfile().size(), 21u);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(window.GetProfile()[i], expected[i]) << i;
        PGraph& graph = *window.GetGraph();
        EXPECT_EQ(graph.GetShownLetters(), primer);
        EXPECT_EQ(graph.GetPlottedPoints().size(), 21u);
        EXPECT_EQ(graph.GetScrollBar()->GetHigh(), 27 / 5);
        const auto texts = WindowProbe::FindAll<PWR_CText>(graph);
        const auto lettersLine = std::find_if(texts.begin(), texts.end(),
                                              [&](PWR_CText* text) { return text->GetText() == primer; });
        ASSERT_NE(lettersLine, texts.end());
        EXPECT_EQ((*lettersLine)->GetEnvironment().GetForegroundColor(), c.letters);
        EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
    }
}

TEST_F(GraphWindowsTest, OneStabilityWindowAtATime)
{
    PInternalStabilityWindow& sense = OpenStability(true);
    document->DoMenuCommand(CommandIds::kSenseStabilityItem);
    WindowProbe::Settle();
    EXPECT_EQ(StabilityWindow(true), &sense) << "the open window comes forward";
    OpenStability(false);
    EXPECT_EQ(StabilityWindow(true), nullptr);
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), StabilityWindow(false));
    StabilityWindow(false)->Close();
    WindowProbe::Settle();
    EXPECT_EQ(StabilityWindow(false), nullptr) << "a closed window leaves no record";
}

TEST_F(GraphWindowsTest, StabilityWindowIgnoresAPreferencesChange)
{
    PInternalStabilityWindow& window = OpenStability(true);
    const std::vector<float> before = window.GetProfile();
    PPreferences::GetCurrent()->freeEnergyTemperature += 20;
    PPreferences::GetCurrent()->ApplyAnalysisConditions();
    controller.DoChange(140, nullptr);
    EXPECT_EQ(window.GetProfile(), before);
    EXPECT_TRUE(responder.GetPrompts().empty());
    responder.AnswerPrompt("OK");
    controller.DoChange(77, nullptr);
    EXPECT_EQ(responder.GetPrompts().back().text, "Command (77) not handled in dependent window Internal Stability.");
    PPreferences::GetCurrent()->freeEnergyTemperature -= 20;
    PPreferences::GetCurrent()->ApplyAnalysisConditions();
}

TEST_F(GraphWindowsTest, StabilityReadoutCountsThePrimersLettersFromOne)
{
    PInternalStabilityWindow& window = OpenStability(true);
    PGraph& graph = *window.GetGraph();
    const PWR_CPoint origin = graph.GetGlobalFrame().TopLeft() + graph.GetOrigin();
    const std::vector<float> expected = StabilityProfile(PrimerLetters(true));
    for (int column : {0, 7, 20}) {
        window.CanvasMouse(PWR_CWindow::MouseKind::Move,
                           PWR_CPoint(origin.x + UNITS(column) * graph.GetColumnWidth() - 2, origin.y - 10), 0, false,
                           false);
        char position[16];
        std::snprintf(position, sizeof position, "%-5i", column + 1);
        char value[16];
        std::snprintf(value, sizeof value, "%-3.1f  ", expected[std::size_t(column)]);
        EXPECT_EQ(window.GetPositionReadout()->GetText(), position);
        EXPECT_EQ(window.GetValueReadout()->GetText(), value);
    }
}

}  // namespace
