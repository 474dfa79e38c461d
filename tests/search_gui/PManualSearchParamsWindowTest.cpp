#include "PSearchWindowFixture.h"
#include "support/OneDecimal.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_CText.h"
#include "primer/PAnalysisSettings.h"
#include "search_gui/PManualSearchParamsWindow.h"
#include "search_gui/PStructureLimitRows.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>
#include <cstdio>

namespace {

using C = PSearchCriteria;
using ManualWindow = PManualSearchParamsWindow;

constexpr int kModerate = 2;
constexpr int kHigh = 1;
constexpr int kVeryHigh = 0;
constexpr int kManual = 5;

class ManualSearchParamsWindowTest : public PSearchWindowFixture {
protected:
    void SetUp() override
    {
        PSearchWindowFixture::SetUp();
        Open(RandomBases(400, 5));
    }

    void Edit(PSearchCriteria& criteria, std::function<void(ManualWindow&)> steps)
    {
        responder.DriveModal([&steps](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<ManualWindow&>(window);
            EXPECT_EQ(dialog.GetTitle(), "Manual Search Parameters");
            EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
            steps(dialog);
        });
        new ManualWindow(*document, criteria);
    }

    static void ChooseLevel(ManualWindow& dialog, int level)
    {
        WindowProbe::ClickControl(*dialog.GetStringencyGroup()->GetButton(dialog.GetLevelButton(level)));
    }

    static int ShownLevel(const ManualWindow& dialog)
    {
        for (int level = 0; level < ManualWindow::kLevels; ++level) {
            if (dialog.GetStringencyGroup()->GetSelectedButton() == dialog.GetLevelButton(level))
                return level;
        }
        return -1;
    }

    static std::string Shown(const ManualWindow& dialog, int criterion, ManualWindow::Bound bound)
    {
        return dialog.GetField(criterion, bound)->GetText();
    }

    static void Retype(ManualWindow& dialog, int criterion, ManualWindow::Bound bound, const std::string& text)
    {
        WindowProbe::ClearField(*dialog.GetField(criterion, bound));
        WindowProbe::Type(*dialog.GetField(criterion, bound), text);
    }
};

TEST_F(ManualSearchParamsWindowTest, APresetLevelOpensWithItsPresetsAndOkStoresThemAsShown)
{
    C criteria = C::MakeDefault();
    criteria.stringency = kModerate;
    criteria.criterionMin[C::kGc] = 12.0f;
    criteria.criterionMax[C::kGc] = 13.0f;
    criteria.criterionMax[C::kRepeatsRuns] = 42.0f;
    const float referenceTm = document->CalcReferenceTm(criteria.primerLength);
    Edit(criteria, [](ManualWindow& dialog) {
        EXPECT_EQ(Shown(dialog, C::kGc, ManualWindow::kMinimum), "30.0");
        EXPECT_EQ(Shown(dialog, C::kGc, ManualWindow::kMaximum), "70.0");
        EXPECT_EQ(Shown(dialog, C::kFalsePriming, ManualWindow::kMinimum), "7");
        EXPECT_EQ(dialog.GetField(C::kRepeatsRuns, ManualWindow::kMaximum), nullptr);
        WindowProbe::ClickImage(dialog, 900);
    });
    EXPECT_EQ(criteria.stringency, kModerate);
    EXPECT_FLOAT_EQ(criteria.criterionMin[C::kGc], 30.0f);
    EXPECT_FLOAT_EQ(criteria.criterionMax[C::kGc], 70.0f);
    EXPECT_FLOAT_EQ(criteria.criterionMin[C::kEndStability], -9.6f);
    EXPECT_FLOAT_EQ(criteria.criterionMax[C::kDimerHairpin], 6.0f);
    // Stored from the shown text, so to one decimal.
    EXPECT_FLOAT_EQ(criteria.criterionMin[C::kTm], std::stof(OneDecimal(referenceTm - 10)));
    // A bound without a field keeps what the record held.
    EXPECT_FLOAT_EQ(criteria.criterionMax[C::kRepeatsRuns], 42.0f);
}

TEST_F(ManualSearchParamsWindowTest, ManualOpensWithTheStoredBounds)
{
    C criteria = C::MakeDefault();
    criteria.stringency = kManual;
    criteria.criterionMin[C::kGc] = 12.0f;
    criteria.criterionMax[C::kDegeneracy] = 33.3f;
    Edit(criteria, [](ManualWindow& dialog) {
        EXPECT_EQ(ShownLevel(dialog), kManual);
        EXPECT_EQ(Shown(dialog, C::kGc, ManualWindow::kMinimum), "12.0");
        EXPECT_EQ(Shown(dialog, C::kDegeneracy, ManualWindow::kMaximum), "33.3");
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(ManualSearchParamsWindowTest, ChoosingALevelShowsItsPresetsForTheKindSearchedFor)
{
    C criteria = C::MakeDefault();
    criteria.stringency = kManual;
    const float referenceTm = document->CalcReferenceTm(criteria.primerLength);
    Edit(criteria, [referenceTm](ManualWindow& dialog) {
        ChooseLevel(dialog, kHigh);
        EXPECT_EQ(Shown(dialog, C::kGc, ManualWindow::kMinimum), "35.0");
        EXPECT_EQ(Shown(dialog, C::kGc, ManualWindow::kMaximum), "65.0");
        EXPECT_EQ(Shown(dialog, C::kTm, ManualWindow::kMinimum), OneDecimal(std::min(referenceTm - 8, 100.0f)));
        EXPECT_EQ(Shown(dialog, C::kTm, ManualWindow::kMaximum), OneDecimal(std::min(referenceTm + 10, 100.0f)));
        EXPECT_EQ(Shown(dialog, C::kEndStability, ManualWindow::kMaximum), "-5.5");
        WindowProbe::ClickImage(dialog, 901);
    });

    criteria.searchFor = C::kHybridizationProbes;
    Edit(criteria, [referenceTm](ManualWindow& dialog) {
        ChooseLevel(dialog, kVeryHigh);
        EXPECT_EQ(Shown(dialog, C::kTm, ManualWindow::kMinimum), OneDecimal(std::min(referenceTm + 10, 100.0f)));
        EXPECT_EQ(Shown(dialog, C::kTm, ManualWindow::kMaximum), "100.0");
        EXPECT_EQ(Shown(dialog, C::kGcClamp, ManualWindow::kMinimum), "-11.0");
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(ManualSearchParamsWindowTest, TypingOrTabbingIntoABoundTurnsTheChoiceToManual)
{
    C criteria = C::MakeDefault();
    Edit(criteria, [](ManualWindow& dialog) {
        EXPECT_EQ(ShownLevel(dialog), kVeryHigh);
        dialog.GetCheckBox(C::kGcClamp)->SetKeyFocus();
        WindowProbe::PressKey(*dialog.GetCheckBox(C::kGcClamp), "Tab");
        EXPECT_EQ(dialog.GetDeepKeyFocus(), dialog.GetField(C::kGcClamp, ManualWindow::kMinimum));
        EXPECT_EQ(ShownLevel(dialog), kManual);
        EXPECT_EQ(Shown(dialog, C::kGcClamp, ManualWindow::kMinimum), "-10.0");
        ChooseLevel(dialog, kHigh);
        Retype(dialog, C::kGc, ManualWindow::kMaximum, "61.5");
        EXPECT_EQ(ShownLevel(dialog), kManual);
        WindowProbe::ClickImage(dialog, 900);
    });
    EXPECT_EQ(criteria.stringency, kManual);
    EXPECT_FLOAT_EQ(criteria.criterionMax[C::kGc], 61.5f);
    EXPECT_FLOAT_EQ(criteria.criterionMin[C::kGc], 35.0f);
}

TEST_F(ManualSearchParamsWindowTest, FalsePrimingBoxSwitchesItsFieldsAndFilesAndAnOffCriterionKeepsItsBounds)
{
    C criteria = C::MakeDefault();
    criteria.stringency = kManual;
    criteria.criterionMin[C::kTm] = 50.0f;
    criteria.criterionMax[C::kTm] = 60.0f;
    Edit(criteria, [](ManualWindow& dialog) {
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kFalsePriming));
        EXPECT_FALSE(dialog.GetField(C::kFalsePriming, ManualWindow::kMinimum)->IsEnabled());
        EXPECT_FALSE(dialog.GetField(C::kFalsePriming, ManualWindow::kMaximum)->IsEnabled());
        EXPECT_FALSE(dialog.GetFilesButton()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kFalsePriming));
        EXPECT_TRUE(dialog.GetField(C::kFalsePriming, ManualWindow::kMinimum)->IsEnabled());
        EXPECT_TRUE(dialog.GetFilesButton()->IsEnabled());
        Retype(dialog, C::kTm, ManualWindow::kMaximum, "77.5");
        dialog.GetCheckBox(C::kTm)->Toggle();
        EXPECT_FALSE(dialog.GetField(C::kTm, ManualWindow::kMaximum)->IsEnabled());
        WindowProbe::ClickImage(dialog, 900);
    });
    EXPECT_EQ(criteria.useCriterion[C::kTm], 0);
    EXPECT_EQ(criteria.useCriterion[C::kFalsePriming], 1);
    EXPECT_FLOAT_EQ(criteria.criterionMax[C::kTm], 77.5f);
}

TEST_F(ManualSearchParamsWindowTest, ReversedBoundsAreRefusedNamingTheLastReversedCriterion)
{
    const struct {
        std::vector<int> reversed;
        const char* named;
    } cases[] = {{{C::kTm}, "Tm"},
                 {{C::kTm, C::kGc}, "GC%"},
                 {{C::kTm, C::kGc, C::kEndStability}, "3' end stability"},
                 {{C::kEndStability}, "3' end stability"}};
    for (const auto& c : cases) {
        C criteria = C::MakeDefault();
        criteria.stringency = kManual;
        criteria.criterionMin[C::kTm] = 50.0f;
        criteria.criterionMax[C::kTm] = 60.0f;
        const C before = criteria;
        responder.AnswerPrompt("OK");
        Edit(criteria, [&c](ManualWindow& dialog) {
            for (int criterion : c.reversed) {
                const std::string low = Shown(dialog, criterion, ManualWindow::kMinimum);
                Retype(dialog, criterion, ManualWindow::kMinimum, Shown(dialog, criterion, ManualWindow::kMaximum));
                Retype(dialog, criterion, ManualWindow::kMaximum, low);
            }
            WindowProbe::ClickImage(dialog, 900);
            EXPECT_FALSE(dialog.IsClosed());
            WindowProbe::ClickImage(dialog, 901);
        });
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, std::string("The maximum value of ") + c.named +
                                                      " must be greater than or equal to its minimum value.");
        EXPECT_FLOAT_EQ(criteria.criterionMin[C::kTm], before.criterionMin[C::kTm]);
        responder.Reset();
    }
}

TEST_F(ManualSearchParamsWindowTest, ABoundOutsideItsRangeIsRefusedWithTheRange)
{
    const struct {
        int criterion;
        ManualWindow::Bound bound;
        const char* typed;
        const char* message;
    } cases[] = {{C::kTm, ManualWindow::kMinimum, "150", "Please enter a number between 0.0 and 100.0."},
                 {C::kEndStability, ManualWindow::kMinimum, "-14", "Please enter a number between -13.0 and 0.0."},
                 {C::kDimerHairpin, ManualWindow::kMaximum, "", "Please enter a number between 3 and 8."},
                 {C::kFalsePriming, ManualWindow::kMinimum, "15", "Please enter a number between 5 and 14."},
                 {C::kFalsePriming, ManualWindow::kMaximum, "4", "Please enter a number between 5 and 14."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        C criteria = C::MakeDefault();
        const C before = criteria;
        responder.AnswerPrompt("OK");
        Edit(criteria, [&c](ManualWindow& dialog) {
            Retype(dialog, c.criterion, c.bound, c.typed);
            WindowProbe::ClickImage(dialog, 900);
            EXPECT_FALSE(dialog.IsClosed());
            EXPECT_EQ(dialog.GetDeepKeyFocus(), dialog.GetField(c.criterion, c.bound));
            WindowProbe::ClickImage(dialog, 901);
        });
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, c.message);
        EXPECT_EQ(criteria.stringency, before.stringency);
        responder.Reset();
    }
}

TEST_F(ManualSearchParamsWindowTest, CancelAfterPresetsAndTypingLeavesTheCriteriaAsTheyWere)
{
    C criteria = C::MakeDefault();
    criteria.stringency = kModerate;
    const C before = criteria;
    Edit(criteria, [](ManualWindow& dialog) {
        ChooseLevel(dialog, kHigh);
        Retype(dialog, C::kGc, ManualWindow::kMinimum, "44");
        dialog.GetCheckBox(C::kGc)->Toggle();
        WindowProbe::ClickImage(dialog, 901);
    });
    EXPECT_EQ(criteria.stringency, before.stringency);
    EXPECT_TRUE(std::equal(std::begin(before.useCriterion), std::end(before.useCriterion), criteria.useCriterion));
    EXPECT_TRUE(std::equal(std::begin(before.criterionMin), std::end(before.criterionMin), criteria.criterionMin));
    EXPECT_TRUE(std::equal(std::begin(before.criterionMax), std::end(before.criterionMax), criteria.criterionMax));
}

TEST_F(ManualSearchParamsWindowTest, UnderTheClassicModelOnlyTheFreeEnergyLimitIsOfferedAndTheTmRowSaysWhy)
{
    C criteria = C::MakeDefault();
    criteria.structureLimits.tmMargin = 7.5f;
    Edit(criteria, [](ManualWindow& dialog) {
        const PStructureLimitRows& rows = dialog.GetStructureLimitRows();
        EXPECT_EQ(rows.GetFreeEnergyField()->GetText(), "-9.0");
        EXPECT_EQ(rows.GetTmMarginField()->GetText(), "7.5");
        EXPECT_FALSE(rows.GetFreeEnergySwitch()->IsChecked());
        EXPECT_TRUE(rows.GetFreeEnergyField()->IsEnabled());
        EXPECT_FALSE(rows.GetTmMarginSwitch()->IsEnabled());
        EXPECT_FALSE(rows.GetTmMarginField()->IsEnabled());
        ASSERT_NE(rows.GetReason(), nullptr);
        EXPECT_EQ(rows.GetReason()->GetText(), "(only the unified model gives a structure Tm)");
        // The rows follow the Dimer/Hairpin switch.
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kDimerHairpin));
        EXPECT_FALSE(rows.GetFreeEnergySwitch()->IsEnabled());
        EXPECT_FALSE(rows.GetFreeEnergyField()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetCheckBox(C::kDimerHairpin));
        EXPECT_TRUE(rows.GetFreeEnergyField()->IsEnabled());
        EXPECT_FALSE(rows.GetTmMarginField()->IsEnabled());
        WindowProbe::ClickControl(*rows.GetFreeEnergySwitch());
        WindowProbe::ClearField(*rows.GetFreeEnergyField());
        WindowProbe::Type(*rows.GetFreeEnergyField(), "-8.5");
        WindowProbe::ClickImage(dialog, 900);
    });
    EXPECT_TRUE(criteria.structureLimits.useFreeEnergy);
    EXPECT_FLOAT_EQ(criteria.structureLimits.leastFreeEnergy, -8.5f);
    EXPECT_FALSE(criteria.structureLimits.useTmMargin);
    EXPECT_FLOAT_EQ(criteria.structureLimits.tmMargin, 7.5f);
}

TEST_F(ManualSearchParamsWindowTest, UnderTheUnifiedModelTheTmMarginIsOfferedAndStored)
{
    const AnalysisConditions saved = PAnalysisSettings::Current().GetConditions();
    AnalysisConditions unified = saved;
    unified.model = ThermodynamicModel::unified;
    PAnalysisSettings::Current().SetConditions(unified);
    C criteria = C::MakeDefault();
    Edit(criteria, [](ManualWindow& dialog) {
        const PStructureLimitRows& rows = dialog.GetStructureLimitRows();
        EXPECT_EQ(rows.GetReason(), nullptr);
        EXPECT_TRUE(rows.GetTmMarginSwitch()->IsEnabled());
        EXPECT_EQ(rows.GetTmMarginField()->GetText(), "10.0");
        WindowProbe::ClickControl(*rows.GetTmMarginSwitch());
        WindowProbe::ClearField(*rows.GetTmMarginField());
        WindowProbe::Type(*rows.GetTmMarginField(), "5");
        WindowProbe::ClickImage(dialog, 900);
    });
    PAnalysisSettings::Current().SetConditions(saved);
    EXPECT_TRUE(criteria.structureLimits.useTmMargin);
    EXPECT_FLOAT_EQ(criteria.structureLimits.tmMargin, 5.0f);
    EXPECT_FALSE(criteria.structureLimits.useFreeEnergy);
}

TEST_F(ManualSearchParamsWindowTest, AStructureLimitOutsideItsRangeIsRefusedWithTheRange)
{
    const AnalysisConditions saved = PAnalysisSettings::Current().GetConditions();
    AnalysisConditions unified = saved;
    unified.model = ThermodynamicModel::unified;
    PAnalysisSettings::Current().SetConditions(unified);
    const struct {
        bool freeEnergy;
        const char* typed;
        const char* message;
    } cases[] = {{true, "-50.1", "Please enter a number between -50.0 and 0.0."},
                 {true, "0.1", "Please enter a number between -50.0 and 0.0."},
                 {false, "100.1", "Please enter a number between 0.0 and 100.0."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        C criteria = C::MakeDefault();
        responder.AnswerPrompt("OK");
        Edit(criteria, [&c](ManualWindow& dialog) {
            const PStructureLimitRows& rows = dialog.GetStructureLimitRows();
            PWR_PNLineText& field = c.freeEnergy ? *rows.GetFreeEnergyField() : *rows.GetTmMarginField();
            WindowProbe::ClearField(field);
            WindowProbe::Type(field, c.typed);
            WindowProbe::ClickImage(dialog, 900);
            EXPECT_FALSE(dialog.IsClosed());
            WindowProbe::ClickImage(dialog, 901);
        });
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, c.message);
        EXPECT_EQ(criteria.structureLimits, PStructureLimits{});
        responder.Reset();
    }
    // The ends of the ranges are taken.
    C criteria = C::MakeDefault();
    Edit(criteria, [](ManualWindow& dialog) {
        const PStructureLimitRows& rows = dialog.GetStructureLimitRows();
        WindowProbe::ClearField(*rows.GetFreeEnergyField());
        WindowProbe::Type(*rows.GetFreeEnergyField(), "-50");
        WindowProbe::ClearField(*rows.GetTmMarginField());
        WindowProbe::Type(*rows.GetTmMarginField(), "100");
        WindowProbe::ClickImage(dialog, 900);
    });
    PAnalysisSettings::Current().SetConditions(saved);
    EXPECT_FLOAT_EQ(criteria.structureLimits.leastFreeEnergy, -50.0f);
    EXPECT_FLOAT_EQ(criteria.structureLimits.tmMargin, 100.0f);
}

} // namespace
