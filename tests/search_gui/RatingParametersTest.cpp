#include "PDesignDocumentFixture.h"
#include "support/ButtonImages.h"

#include "store/PPreferences.h"
#include "shell/PPreferencesDialog.h"
#include "shell/PRatingParametersWindow.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace {

using Weight = PRatingParametersWindow::Weight;
using Slots = std::array<float, PPreferences::kWeightSlots>;

constexpr Weight kWeights[] = {Weight::Dimer, Weight::Hairpin, Weight::FalsePriming, Weight::CrossDimer};

// The design document with weights of the test's choosing.
class WeightedDocument : public PAnalysisDocument {
public:
    WeightedDocument(const PAnalysisDocument& base, RatingWeights weights) : base(base), weights(weights) {}
    const PPrimerTemplate& GetPrimerTemplate() const override { return base.GetPrimerTemplate(); }
    RatingWeights GetRatingWeights() const override { return weights; }
    int GetSortCriterion() const override { return base.GetSortCriterion(); }
    int GetCurrentFirstBaseNumber() const override { return base.GetCurrentFirstBaseNumber(); }

private:
    const PAnalysisDocument& base;
    RatingWeights weights;
};

class RatingParametersTest : public DesignDocumentTest {
protected:
    // Opens the window from the Preferences window's button, lets drive work it, then closes
    // the Preferences window by Cancel.
    void Open(std::function<void(PRatingParametersWindow&)> drive)
    {
        responder.DriveModal([](PWR_CWindow& preferences) {
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(preferences, CommandIds::kRatingParametersCommand));
            EXPECT_FALSE(preferences.IsClosed());
            WindowProbe::ClickImage(preferences, kCancelImage);
        });
        responder.DriveModal([drive](PWR_CWindow& window) {
            drive(dynamic_cast<PRatingParametersWindow&>(window));
            EXPECT_TRUE(window.IsClosed());
        });
        app->DoMenuCommand(CommandIds::kPreferencesItem);
    }

    static void Enter(PRatingParametersWindow& window, const std::array<const char*, 4>& texts)
    {
        for (Weight weight : kWeights)
            window.GetField(weight)->SetText(texts[weight]);
    }

    static std::array<std::string, 4> Shown(PRatingParametersWindow& window)
    {
        std::array<std::string, 4> texts;
        for (Weight weight : kWeights)
            texts[weight] = window.GetField(weight)->GetText();
        return texts;
    }

    // The pair rating of the current pair's primers as the engine gives it with these weights.
    int RatingWith(RatingWeights weights, float crossDimerWeight) const
    {
        const PPair& pair = *document->GetDoc().GetCurrentPair();
        const WeightedDocument weighted(document->GetDoc(), weights);
        PCPrimer sense(*pair.GetSense());
        PCPrimer antisense(*pair.GetAntisense());
        sense.CalcRating(weighted);
        antisense.CalcRating(weighted);
        const PStructure* mostStable = PStructureList::MostStable(pair.GetCrossDimers());
        return PPair::PairRating(sense.GetRating(), antisense.GetRating(), sense.GetTm(), antisense.GetTm(),
                                 mostStable ? std::optional<float>(mostStable->GetFreeEnergy()) : std::nullopt,
                                 crossDimerWeight);
    }
};

TEST_F(RatingParametersTest, OkStoresTheWeightsInPlaceAndTheNextPairIsRatedWithThem)
{
    const PPreferences* current = PPreferences::GetCurrent();
    Open([](PRatingParametersWindow& window) {
        Enter(window, {"2.0", "1.0", "2.0", "2.0"});
        WindowProbe::ClickImage(window, kOkImage);
    });
    EXPECT_EQ(PPreferences::GetCurrent(), current);
    EXPECT_EQ(current->ratingWeights, (Slots{2.0f, 0, 1.0f, 0, 2.0f, 0, 0, 2.0f}));
    EXPECT_FLOAT_EQ(PAnalysisSettings::Current().GetCrossDimerWeight(), 2.0f);

    // A pair with a dimer, a hairpin and cross dimers: 75 with the default weights.
    ASSERT_TRUE(document->GetDoc().MakeCurrentPair(20, 140));
    const int newRating = RatingWith({2.0f, 1.0f, 2.0f}, 2.0f);
    ASSERT_NE(newRating, RatingWith({1.7f, 1.4f, 1.5f}, 1.3f)) << "the pair must have structures that the weights rate";
    EXPECT_EQ(document->GetDoc().GetCurrentPair()->GetRating(), newRating);

    Open([](PRatingParametersWindow& window) {
        EXPECT_EQ(Shown(window), (std::array<std::string, 4>{"2.0", "1.0", "2.0", "2.0"}));
        WindowProbe::ClickImage(window, kCancelImage);
    });
}

TEST_F(RatingParametersTest, DefaultsFillTheFieldsAndOnlyOkStoresThemWithTheOtherValuesZero)
{
    PPreferences* current = PPreferences::GetCurrent();
    current->ratingWeights = {1.1f, 9, 1.2f, 9, 1.3f, 9, 9, 1.4f};
    Open([](PRatingParametersWindow& window) {
        EXPECT_EQ(Shown(window), (std::array<std::string, 4>{"1.1", "1.2", "1.3", "1.4"}));
        WindowProbe::ClickImage(window, kDefaultsImage);
        EXPECT_EQ(Shown(window), (std::array<std::string, 4>{"1.7", "1.4", "1.5", "1.3"}));
        WindowProbe::ClickImage(window, kCancelImage);
    });
    EXPECT_EQ(current->ratingWeights, (Slots{1.1f, 9, 1.2f, 9, 1.3f, 9, 9, 1.4f}));
    Open([](PRatingParametersWindow& window) {
        WindowProbe::ClickImage(window, kDefaultsImage);
        WindowProbe::ClickImage(window, kOkImage);
    });
    EXPECT_EQ(current->ratingWeights, (Slots{1.7f, 0, 1.4f, 0, 1.5f, 0, 0, 1.3f}));
}

TEST_F(RatingParametersTest, OkRefusesAWeightOutsideOneToTwoAndStoresNothing)
{
    const struct {
        Weight weight;
        const char* text;
    } cases[] = {{Weight::Dimer, "2.1"}, {Weight::Hairpin, "0.9"}, {Weight::FalsePriming, "12"},
                 {Weight::CrossDimer, ""}, {Weight::Dimer, "."}};
    const Slots before = PPreferences::GetCurrent()->ratingWeights;
    for (const auto& c : cases) {
        responder.AnswerPrompt("OK");
        Open([&c](PRatingParametersWindow& window) {
            Enter(window, {"1.0", "2.0", "1.5", "1.5"});
            window.GetField(c.weight)->SetText(c.text);
            WindowProbe::ClickImage(window, kOkImage);
            EXPECT_FALSE(window.IsClosed()) << c.text;
            EXPECT_TRUE(window.GetField(c.weight)->HasKeyFocus()) << c.text;
            WindowProbe::ClickImage(window, kCancelImage);
        });
        ASSERT_EQ(responder.GetPrompts().size(), 1u) << c.text;
        EXPECT_EQ(responder.GetPrompts()[0].text, "Please enter a number between 1.0 and 2.0.");
        EXPECT_EQ(PPreferences::GetCurrent()->ratingWeights, before) << c.text;
        responder.Reset();
    }
}

TEST_F(RatingParametersTest, AWeightTakesOneDigitAfterThePointAndTheTextsShowWhole)
{
    Open([](PRatingParametersWindow& window) {
        EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
        PWR_PNLineText& field = *window.GetField(Weight::Hairpin);
        WindowProbe::ClearField(field);
        WindowProbe::Type(field, "1.75");
        EXPECT_EQ(field.GetText(), "1.7");
        WindowProbe::ClickImage(window, kCancelImage);
    });
}

} // namespace
