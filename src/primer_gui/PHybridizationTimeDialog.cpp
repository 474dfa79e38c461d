/*
 * Works out two hybridization times from a probe length and a concentration typed into two fields.
 * The constructor fills the fields with starting values and computes at once; afterwards the
 * Analyze command checks the entries and computes again. The field texts are the only input
 * ShowTimes reads, so whatever is to be computed must be in them first. Results go to two texts in
 * the window and nowhere else.
 */
#include "primer_gui/PHybridizationTimeDialog.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "primer/PHybridizationTime.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPictureIds.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr long kHelpTopic = 24;
// The dialogs' OK and Cancel commands: Analyze computes, the OK picture closes.
constexpr long kAnalyzeCommand = CommandIds::kOkCommand;
constexpr long kCloseCommand = CommandIds::kCancelCommand;
constexpr int kEnterChar = 13;
constexpr long kHelpImage = 902;
constexpr double kHighestConcentration = 1000.0;
constexpr long kHybridizationTimeForeignItems[] = {CommandIds::kFindItem,          CommandIds::kFindNextItem,
                                  CommandIds::kSensePrimerItem,   CommandIds::kAntisensePrimerItem,
                                  CommandIds::kMinorityConsensusItem, CommandIds::kMajorityConsensusItem};
constexpr long kGraphItems[] = {CommandIds::kTmGraphItem, CommandIds::kGcGraphItem, CommandIds::kStabilityGraphItem};

// Makes an empty entry box of 70 by 20 units with black text on white, whatever colours the user's
// default environment has. The caller adds the validation and the first text.
PWR_PNLineText* NumberField(PWR_CSubview* panel, const PWR_CPoint& at, int maxChars)
{
    auto* field = new PWR_PNLineText(panel, PWR_CRect(at.x, at.y, at.x + 70, at.y + 20), "", maxChars);
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetBackgroundColor(COLOR_WHITE);
    environment.SetForegroundColor(COLOR_BLACK);
    field->SetEnvironment(environment);
    return field;
}

} // namespace

// The views must be built before ShowTimes, which reads both fields and writes both results, and
// before the length field can take the key focus.
PHybridizationTimeDialog::PHybridizationTimeDialog(PWR_CDocument& document, int primerLength, double concentration,
                                                   bool alignmentDesign)
    : PDependentWindow(&document, MakeScreenRect(300, 165), "Hybridization Time", WSF_CLOSE, W_DOC,
                       CommandIds::kDesignMenuBar)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildViews(primerLength, concentration);
    DisableForeignItems(alignmentDesign);
    ShowTimes();
    lengthField->SetKeyFocus();
    Show();
    DrawNow();
}

void PHybridizationTimeDialog::BuildViews(int primerLength, double concentration)
{
    const PWR_CRect local = GetLocalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 5, local.right - 5, local.bottom - 40));
    new PWR_CText(panel, PWR_CPoint(10, 15), "Primer Length:");
    lengthField = NumberField(panel, PWR_CPoint(10, 35), 5);
    // Digits only, with a length from 10 to 70.
    lengthField->SetValidation("[0-9]*", 10, 70, false);
    lengthField->SetText(std::to_string(primerLength));
    new PWR_CText(panel, PWR_CPoint(120, 15), "Concentration:");
    concentrationField = NumberField(panel, PWR_CPoint(120, 35), 7);
    // Digits with at most one decimal point, from 1 to the highest concentration.
    concentrationField->SetValidation("[0-9]*[.]?[0-9]*", 1.0, kHighestConcentration, true);
    // The starting value is capped at the field's own upper limit: 2500 is shown as "1000.0",
    // which also fits the seven characters allowed.
    concentrationField->SetText(PNumberText::Of("%.1f", std::min(concentration, kHighestConcentration)));
    new PWR_CText(panel, PWR_CPoint(concentrationField->GetFrame().right + 10, 38), " pM");
    // At (80, 75) of the window, and short enough to stay inside the panel.
    const PWR_CPoint origin = panel->GetFrame().TopLeft();
    // The panel's origin is subtracted because a child is placed in its parent's coordinates: with
    // the panel at (5, 5) the results run from (75, 70) to (215, 113).
    auto* results = new PWR_CSubview(panel, PWR_CRect(80 - origin.x, 75 - origin.y, 220 - origin.x, 118 - origin.y));
    new PWR_CText(results, PWR_CPoint(6, 3), "T1/2 = ");
    halfTimeText = new PWR_CText(results, PWR_CPoint(45, 3), "");
    new PWR_CText(results, PWR_CPoint(6, 25), "T = ");
    totalTimeText = new PWR_CText(results, PWR_CPoint(30, 25), "");
    // A child of the window and not of the panel it lies over, so these are window coordinates.
    new PWR_CButton(this, PWR_CRect(20, 80, 75, 104), "Analyze", kAnalyzeCommand);
    const UNITS buttonTop = panel->GetFrame().bottom + 3;
    new PWR_CButton(this, PWR_CPoint(50, buttonTop), PPictureIds::kOkButton, kCloseCommand);
    new PWR_CButton(this, PWR_CPoint(180, buttonTop), kHelpImage, CommandIds::kHelpCommand);
}

void PHybridizationTimeDialog::DisableForeignItems(bool alignmentDesign)
{
    PWR_CMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    for (long item : kHybridizationTimeForeignItems)
        bar->SetEnabled(item, false);
    // The graph items are switched off as well for an alignment design; otherwise they are left as
    // they are.
    if (alignmentDesign) {
        for (long item : kGraphItems)
            bar->SetEnabled(item, false);
    }
    bar->DoUpdate();
}

// Reads the texts as they stand, without a range check of its own; a text that does not start with
// a number counts as 0. Both results come from one half-time, so they cannot disagree.
void PHybridizationTimeDialog::ShowTimes()
{
    const int length = std::atoi(lengthField->GetText().c_str());
    const float concentration = static_cast<float>(std::atof(concentrationField->GetText().c_str()));
    const double halfTime = PHybridizationTime::CalcHalfTime(length, concentration);
    halfTimeText->SetText(PHybridizationTime::DurationText(halfTime));
    totalTimeText->SetText(PHybridizationTime::DurationText(PHybridizationTime::halfLivesOfTotal * halfTime));
}

void PHybridizationTimeDialog::DoCommand(long command, void* /*data*/)
{
    // Closing and help are dealt with here. After a true return nothing more is done with the
    // window, which may be on its way out.
    if (DialogDoCancelOrHelp(*this, command, kHelpTopic))
        return;
    switch (command) {
    case kAnalyzeCommand:
        // If the check fails, the earlier times stay on view.
        if (CheckValidEntry())
            ShowTimes();
        return;
    default:
        return;
    }
}

// Enter does the same as the OK picture and closes the window; it does not compute, which takes
// the Analyze command.
void PHybridizationTimeDialog::DoKey(const PWR_CKey& key)
{
    if (key.GetChar() == kEnterChar) {
        DoCommand(kCloseCommand);
        return;
    }
    PWR_PCWindow::DoKey(key);
}
