#include "PDesignDocumentFixture.h"
#include "support/StrandColours.h"

#include "store/PPreferences.h"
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
#include "platform/classlib/PWR_CButton.h"
#include "primer/PGcProfile.h"
#include "primer_gui/PGraph.h"
#include "primer_gui/PGraphicalAnalysisWindow.h"
#include "primer_gui/PInternalStabilityWindow.h"
#include "primer/POligoTmProfile.h"
#include "primer/PPair.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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

    PGraphicalAnalysisWindow* GraphWindow() const
    {
        return dynamic_cast<PGraphicalAnalysisWindow*>(document->GetDoc().GetWindow(PPrimerDesignDoc::kGraphWindow));
    }

    PGraphicalAnalysisWindow& OpenGraph(long item)
    {
        document->DoMenuCommand(item);
        WindowProbe::Settle();
        PGraphicalAnalysisWindow* window = GraphWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static POligoTmProfile::Conditions Conditions()
    {
        POligoTmProfile::Conditions conditions;
        conditions.nucleicAcidPicomolar = PPreferences::GetCurrent()->nucleicAcidConcentration;
        conditions.naEquivalentMillimolar = PPreferences::GetCurrent()->totalNaEquivalent;
        conditions.freeEnergyKelvin = PAnalysisSettings::Current().GetConditions().freeEnergyKelvin;
        return conditions;
    }

    // The engine's profile of the working sequence for a Graph item.
    std::vector<float> EngineProfile(long item, int windowLength) const
    {
        const std::string& sequence = document->GetDoc().GetWorkingSequence();
        std::vector<float> values;
        if (item == CommandIds::kGcGraphItem)
            PGcProfile::Calc(sequence, windowLength, &values);
        else
            POligoTmProfile::CalcOligoTm(sequence, windowLength, item == CommandIds::kStabilityGraphItem, Conditions(),
                                         &values);
        return values;
    }

    static void ExpectSameValues(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_FLOAT_EQ(actual[i], expected[i]) << i;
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

// A change of the temperature changes the free energies: the graph shows those of the new one.
TEST_F(GraphWindowsTest, StabilityWindowFollowsAPreferencesChange)
{
    PInternalStabilityWindow& window = OpenStability(true);
    const std::vector<float> before = window.GetProfile();
    PPreferences::GetCurrent()->freeEnergyTemperature += 20;
    PPreferences::GetCurrent()->ApplyAnalysisConditions();
    controller.DoChange(140, nullptr);
    const std::vector<float> expected = StabilityProfile(PrimerLetters(true));
    ASSERT_NE(expected, before);
    ASSERT_EQ(window.GetProfile().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(window.GetProfile()[i], expected[i]) << i;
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

TEST_F(GraphWindowsTest, GraphItemsShowTheEnginesProfilesInOneWindow)
{
    const struct {
        long item;
        int windowLength;
        const char* title;
        const char* subtitle;
        const char* valueLabel;
        long disabledButton;
    } cases[] = {
        {CommandIds::kTmGraphItem, 25, "Melting Temperature of 25mers", "      [°C]", "Tm:", 272},
        {CommandIds::kGcGraphItem, 25, "        GC% of 25mer Primers", "(Percent)", "GC%:", 273},
        {CommandIds::kStabilityGraphItem, 5, "             Stability of 5mers", "(-kcals/mol)", "Stability: ", 274},
    };
    PGraphicalAnalysisWindow* first = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PGraphicalAnalysisWindow& window = OpenGraph(c.item);
        if (first == nullptr)
            first = &window;
        EXPECT_EQ(&window, first) << "one window for the three graphs";
        EXPECT_EQ(window.GetTitle(), "Graphical Sequence Analysis");
        EXPECT_EQ(window.GetTitleText()->GetText(), c.title);
        EXPECT_EQ(window.GetSubtitleText()->GetText(), c.subtitle);
        EXPECT_EQ(window.GetValueLabel()->GetText(), c.valueLabel);
        ExpectSameValues(window.GetProfile(), EngineProfile(c.item, c.windowLength));
        EXPECT_EQ(window.GetGraph()->GetPlottedPoints().size(), std::size_t(window.GetGraph()->GetVisibleColumns()));
        for (long command : {272L, 273L, 274L})
            EXPECT_EQ(WindowProbe::ButtonWithCommand(window, command)->IsEnabled(), command != c.disabledButton)
                << command;
        EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
    }
}

TEST_F(GraphWindowsTest, AnotherProfileKeepsTheScrollPositionAndTheButtonsSwitch)
{
    PGraphicalAnalysisWindow& window = OpenGraph(CommandIds::kTmGraphItem);
    window.GetGraph()->GetScrollBar()->Scroll(SC_PAGE_DOWN);
    EXPECT_EQ(window.GetGraph()->GetStartColumn(), 100);
    OpenGraph(CommandIds::kGcGraphItem);
    EXPECT_EQ(window.GetGraph()->GetStartColumn(), 100);
    EXPECT_EQ(window.GetCurrentKind(), 273);
    WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, 274));
    EXPECT_EQ(window.GetCurrentKind(), 274);
    ExpectSameValues(window.GetProfile(), EngineProfile(CommandIds::kStabilityGraphItem, 5));
    EXPECT_EQ(window.GetGraph()->GetStartColumn(), 100);
}

TEST_F(GraphWindowsTest, AGraphAndTheStabilityWindowsCloseEachOther)
{
    OpenStability(true);
    OpenGraph(CommandIds::kTmGraphItem);
    EXPECT_EQ(StabilityWindow(true), nullptr);
    OpenStability(false);
    EXPECT_EQ(GraphWindow(), nullptr);
}

TEST_F(GraphWindowsTest, EscClosesAGraphAndAStabilityWindow)
{
    WindowProbe::PressKey(OpenGraph(CommandIds::kTmGraphItem), "Esc");
    WindowProbe::Settle();
    EXPECT_EQ(GraphWindow(), nullptr);
    WindowProbe::PressKey(OpenStability(true), "Esc");
    WindowProbe::Settle();
    EXPECT_EQ(StabilityWindow(true), nullptr);
}

TEST_F(GraphWindowsTest, APreferencesChangeComputesTheShownProfileAgain)
{
    PGraphicalAnalysisWindow& window = OpenGraph(CommandIds::kTmGraphItem);
    PPreferences& preferences = *PPreferences::GetCurrent();
    const int length = preferences.defaultPrimerLength;
    const int sequenceLength = document->GetDoc().GetWorkingLength();
    preferences.defaultPrimerLength = 18;
    controller.DoChange(140, nullptr);
    EXPECT_EQ(window.GetTitleText()->GetText(), "Melting Temperature of 18mers");
    ExpectSameValues(window.GetProfile(), EngineProfile(CommandIds::kTmGraphItem, 18));
    EXPECT_EQ(int(window.GetProfile().size()), sequenceLength - 17);
    // Longer than the sequence: one window over all of it.
    preferences.defaultPrimerLength = sequenceLength + 10;
    controller.DoChange(140, nullptr);
    EXPECT_EQ(window.GetTitleText()->GetText(), "Melting Temperature of " + std::to_string(sequenceLength) + "mers");
    EXPECT_EQ(window.GetProfile().size(), 1u);
    preferences.defaultPrimerLength = length;
    responder.AnswerPrompt("OK");
    controller.DoChange(77, nullptr);
    EXPECT_EQ(responder.GetPrompts().back().text,
              "Command (77) not handled in dependent window Graphical Sequence Analysis.");
}

TEST_F(GraphWindowsTest, TheCrossHairReadsTheBaseNumberAndTheValue)
{
    PGraphicalAnalysisWindow& window = OpenGraph(CommandIds::kGcGraphItem);
    PGraph& graph = *window.GetGraph();
    const PWR_CPoint origin = graph.GetGlobalFrame().TopLeft() + graph.GetOrigin();
    const std::vector<float> expected = EngineProfile(CommandIds::kGcGraphItem, 25);
    const int firstBase = document->GetDoc().GetCurrentFirstBaseNumber();
    for (int column : {0, 9, 40}) {
        window.CanvasMouse(PWR_CWindow::MouseKind::Move,
                           PWR_CPoint(origin.x + UNITS(column) * graph.GetColumnWidth() - 2, origin.y - 10), 0, false,
                           false);
        char position[16];
        std::snprintf(position, sizeof position, "%-5i", firstBase + column);
        char value[16];
        std::snprintf(value, sizeof value, "%-3.0f", expected[std::size_t(column)]);
        EXPECT_EQ(window.GetPositionReadout()->GetText(), position);
        EXPECT_EQ(window.GetValueReadout()->GetText(), value);
    }
}

TEST_F(GraphWindowsTest, AWiderWindowShowsMoreColumnsOfTheProfile)
{
    PGraphicalAnalysisWindow& window = OpenGraph(CommandIds::kTmGraphItem);
    const int narrow = window.GetGraph()->GetVisibleColumns();
    const PWR_CRect frame = window.GetFrame();
    window.Size(PWR_CRect(frame.left, frame.top, frame.left + 1200, frame.bottom));
    WindowProbe::Settle();
    PGraph& graph = *window.GetGraph();
    EXPECT_GT(graph.GetVisibleColumns(), narrow);
    // Wide enough for the whole sequence: every value is plotted.
    EXPECT_EQ(graph.GetPlottedPoints().size(), window.GetProfile().size());
    OpenGraph(CommandIds::kGcGraphItem);
    EXPECT_EQ(window.GetGraph()->GetPlottedPoints().size(), window.GetProfile().size()) << "a new graph fills the width";
}

}  // namespace
