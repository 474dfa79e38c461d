#include "align_gui/PAlignParamsDialog.h"

#include "align/PMSAlignParameter.h"
#include "common/PNumberText.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

constexpr UNITS kCaption = 16;
constexpr UNITS kFieldHeight = 22;
constexpr UNITS kAlignParamsListHeight = 24;
constexpr const char* kRealPattern = "[0-9]*[.]?[0-9]*";
constexpr const char* kWholePattern = "[0-9]*";

struct Row {
    PAlignParamsDialog::Field field;
    const char* label;
    double low;
    double high;
    bool real;
    int chars;
};

// Each panel's rows in the order they are made.
constexpr Row kSlowRows[] = {
    {PAlignParamsDialog::kSlowGapOpen, "Gap open penalty: ", 0, 100, true, 6},
    {PAlignParamsDialog::kSlowGapExtension, "Gap extension penalty: ", 0, 10, true, 5},
};
constexpr Row kFastRows[] = {
    {PAlignParamsDialog::kPairGap, " Gap penalty: ", 1, 500, false, 3},
    {PAlignParamsDialog::kKTuple, " K-tuple size: ", 1, 4, false, 2},
    {PAlignParamsDialog::kTopDiagonals, " Number of diagonals: ", 1, 50, false, 2},
    {PAlignParamsDialog::kWindowSize, " Window size: ", 1, 50, false, 2},
};
constexpr Row kMultipleRows[] = {
    {PAlignParamsDialog::kGapOpen, " Gap open penalty: ", 0, 100, true, 6},
    {PAlignParamsDialog::kGapExtension, " Gap extension penalty: ", 0, 10, true, 5},
    {PAlignParamsDialog::kTransitionWeight, " Transition weight: ", 0, 1, true, 4},
    {PAlignParamsDialog::kDelayDivergence, " % Delay divergence:", 0, 100, false, 3},
};

std::span<const Row> RowsOf(bool slow, bool fast)
{
    if (slow)
        return kSlowRows;
    return fast ? std::span<const Row>(kFastRows) : std::span<const Row>(kMultipleRows);
}

std::string Format(const char* format, double value, bool real)
{
    return real ? PNumberText::Of(format, value) : PNumberText::OfInt(format, static_cast<int>(value));
}

double ValueOf(const PMSAlignParameter& parameters, PAlignParamsDialog::Field field)
{
    switch (field) {
    case PAlignParamsDialog::kSlowGapOpen: return parameters.GetPairwiseGapOpen();
    case PAlignParamsDialog::kSlowGapExtension: return parameters.GetPairwiseGapExtension();
    case PAlignParamsDialog::kPairGap: return parameters.GetPairGap();
    case PAlignParamsDialog::kKTuple: return parameters.GetKTuple();
    case PAlignParamsDialog::kTopDiagonals: return parameters.GetTopDiagonals();
    case PAlignParamsDialog::kWindowSize: return parameters.GetWindowSize();
    case PAlignParamsDialog::kGapOpen: return parameters.GetGapOpen();
    case PAlignParamsDialog::kGapExtension: return parameters.GetGapExtension();
    case PAlignParamsDialog::kTransitionWeight: return parameters.GetTransitionWeight();
    default: return parameters.GetDelayDivergence();
    }
}

PWR_CEnvironment FieldEnvironment()
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetBackgroundColor(COLOR_WHITE);
    return environment;
}

} // namespace

PAlignParamsDialog::PAlignParamsDialog(PMSAlignParameter& parameters, PSequenceDoc& doc)
    : PWR_PCWindow(nullptr, MakeScreenRect(600, 400), "Alignment Parameters", WSF_NO_MENUBAR, W_MODAL, 0,
                   DialogParentWindow()),
      parameters(parameters), doc(doc)
{
    doc.DeclineAlignment();
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    letterWidth = std::max<UNITS>(1, PCGlobalUser::Current().GetBoldHelvetica().GetTextWidth("A"));
    auto* outer = new PWR_PShadowRect(this, PWR_CRect(10, 5, 590, 395));
    BuildPairwiseGroup(*outer);
    BuildMultipleGroup(*outer);
    BuildButtons(*outer);
    const PWR_CRect fitted = outer->GetFrame();
    Size(MakeScreenRect(static_cast<int>(fitted.Width() + 20), static_cast<int>(fitted.Height() + 15)));
    const bool slow = currentSpeed == slowButton;
    (slow ? fastPanel : slowPanel)->Hide();
    fields[slow ? kSlowGapOpen : kPairGap]->SetKeyFocus();
    DoModal();
}

void PAlignParamsDialog::BuildPairwiseGroup(PWR_PShadowRect& outer)
{
    pairwiseGroup = new PWR_PShadowRect(&outer, PWR_CRect(5, 5, 300, 300), " Pairwise Alignment");
    speedSwitch = new PCRadioGroup(pairwiseGroup, PWR_CPoint(5, kCaption + 6), false, "Alignment Speed");
    const PWR_CFont& font = PCGlobalUser::Current().GetBoldHelvetica();
    slowButton = speedSwitch->AddButton(PWR_CPoint(0, 0), "Slow/Accurate", CommandIds::kSlowPairwiseCommand);
    // The second button stands clear of the first one's text.
    const UNITS fastLeft = std::max<UNITS>(13 * letterWidth, font.GetTextWidth("Slow/Accurate") + 30);
    fastButton = speedSwitch->AddButton(PWR_CPoint(fastLeft, 0), "Fast/Approximate", CommandIds::kFastPairwiseCommand);
    currentSpeed = parameters.IsSlowPairwise() != 0 ? slowButton : fastButton;
    speedSwitch->SetSelectedButton(currentSpeed);

    const PWR_CPoint corner(speedSwitch->GetFrame().Left(), speedSwitch->GetFrame().Bottom() + 10);
    slowPanel = new PWR_PShadowRect(pairwiseGroup, PWR_CRect(corner.x, corner.y, corner.x + 10, corner.y + 10),
                                    "Alignment Parameters");
    const UNITS slowBottom = BuildRows(*slowPanel, Panel::Slow, kCaption + 8, 12);
    const UNITS slowColumn = font.GetTextWidth("Gap extension penalty :    ");
    pairwiseMatrices =
        BuildMatrixList(*slowPanel, "DNA weight matrix: ", slowBottom + 12, slowColumn, 10 * letterWidth, true);

    fastPanel = new PWR_PShadowRect(pairwiseGroup, PWR_CRect(corner.x, corner.y, corner.x + 10, corner.y + 10));
    const UNITS fastBottom = BuildRows(*fastPanel, Panel::Fast, 8, 8);
    restoreTop = std::max(fastBottom, pairwiseMatrices->GetFrame().Bottom()) + 8;
    for (PWR_PShadowRect* panel : {slowPanel, fastPanel}) {
        new PWR_CButton(panel, PWR_CPoint(5, restoreTop), 2005, CommandIds::kPairwiseDefaultsCommand);
        panel->SizeToFit();
    }
    const UNITS right = std::max({slowPanel->GetFrame().Right(), fastPanel->GetFrame().Right(),
                                  speedSwitch->GetFrame().Right()}) + 5;
    const UNITS bottom = std::max(slowPanel->GetFrame().Bottom(), fastPanel->GetFrame().Bottom()) + 5;
    for (PWR_PShadowRect* panel : {slowPanel, fastPanel})
        panel->Size(PWR_CRect(corner.x, corner.y, right, bottom));
    pairwiseGroup->SizeToFit();
    const PWR_CRect group = pairwiseGroup->GetFrame();
    pairwiseGroup->Size(PWR_CRect(group.Left(), group.Top(), group.Right() + 5, group.Bottom() + 5));
}

UNITS PAlignParamsDialog::BuildRows(PWR_PShadowRect& panel, Panel kind, UNITS firstTop, UNITS step)
{
    const PWR_CFont& font = PCGlobalUser::Current().GetBoldHelvetica();
    const UNITS column = kind == Panel::Slow   ? font.GetTextWidth("Gap extension penalty :    ")
                         : kind == Panel::Fast ? 17 * letterWidth
                                               : font.GetTextWidth(" Gap extension penalty:     ");
    UNITS top = firstTop;
    UNITS bottom = firstTop;
    for (const Row& row : RowsOf(kind == Panel::Slow, kind == Panel::Fast)) {
        auto* field = new PWR_PNLineText(&panel, PWR_CRect(column, top, column + 6 * letterWidth + 8, top + kFieldHeight),
                                         "", row.chars);
        field->SetEnvironment(FieldEnvironment());
        field->SetValidation(row.real ? kRealPattern : kWholePattern, row.low, row.high, row.real);
        field->SetText(Format(row.real ? "%1.2f" : "%d", ValueOf(parameters, row.field), row.real));
        new PWR_CText(&panel, PWR_CPoint(5, top + 3), row.label);
        fields[row.field] = field;
        bottom = top + kFieldHeight;
        top = bottom + step;
    }
    return bottom;
}

PWR_NListButton* PAlignParamsDialog::BuildMatrixList(PWR_PShadowRect& panel, const std::string& label, UNITS top,
                                                     UNITS left, UNITS width, bool pairwise)
{
    const RWOrdered* names = pairwise ? parameters.GetPairwiseDnaMatrixList() : parameters.GetDnaMatrixList();
    if (names == nullptr)
        return nullptr;
    auto* list = new PWR_NListButton(&panel, PWR_CRect(left, top, left + width, top + kAlignParamsListHeight));
    list->SetEnvironment(FieldEnvironment());
    const std::string current = (pairwise ? parameters.GetPairwiseDnaMatrix() : parameters.GetDnaMatrix()).str();
    int chosen = -1;
    for (std::size_t i = 0; i < names->entries(); ++i) {
        const auto* name = dynamic_cast<const RWCollectableString*>((*names)[i]);
        list->Add(name != nullptr ? name->str() : std::string());
        if (chosen < 0 && name != nullptr && name->str() == current)
            chosen = static_cast<int>(i);
    }
    // A stored name that is not in the list leaves the list without a choice.
    list->SelectItem(chosen);
    new PWR_CText(&panel, PWR_CPoint(5, top + 3), label);
    return list;
}

void PAlignParamsDialog::BuildMultipleGroup(PWR_PShadowRect& outer)
{
    const UNITS left = pairwiseGroup->GetFrame().Width() + 15;
    multipleGroup = new PWR_PShadowRect(&outer, PWR_CRect(left, 5, left + 10, 15), "Multiple Alignment");
    const UNITS last = BuildRows(*multipleGroup, Panel::Multiple, kCaption + 8, 12);
    const UNITS column = PCGlobalUser::Current().GetBoldHelvetica().GetTextWidth(" Gap extension penalty:     ");
    matrices = BuildMatrixList(*multipleGroup, " DNA weight matrix:", last + 12, column, 10 * letterWidth + 5, false);
    const UNITS groupTop = slowPanel->GetFrame().Top() + pairwiseGroup->GetFrame().Top() - multipleGroup->GetFrame().Top();
    const UNITS below = matrices != nullptr ? matrices->GetFrame().Bottom() + 8 : last + 8;
    new PWR_CButton(multipleGroup, PWR_CPoint(5, std::max(below, groupTop + restoreTop)), 2005,
                    CommandIds::kMultipleDefaultsCommand);
    multipleGroup->SizeToFit();
    const PWR_CRect fitted = multipleGroup->GetFrame();
    const UNITS bottom = std::max(pairwiseGroup->GetFrame().Bottom(), fitted.Bottom() + 5);
    multipleGroup->Size(PWR_CRect(fitted.Left(), fitted.Top(), fitted.Right() + 5, bottom));
    const PWR_CRect pairwise = pairwiseGroup->GetFrame();
    pairwiseGroup->Size(PWR_CRect(pairwise.Left(), pairwise.Top(), pairwise.Right(), bottom));
}

void PAlignParamsDialog::BuildButtons(PWR_PShadowRect& outer)
{
    const PWR_CRect pairwise = pairwiseGroup->GetFrame();
    const UNITS top = pairwise.Bottom() + 8;
    auto* ok = new PWR_CButton(&outer, PWR_CPoint(pairwise.Left() + pairwise.Width() / 2, top), 900,
                               CommandIds::kOkCommand);
    auto* cancel = new PWR_CButton(&outer, PWR_CPoint(ok->GetFrame().Right() + 30, top), 901,
                                   CommandIds::kCancelCommand);
    auto* help = new PWR_CButton(&outer, PWR_CPoint(cancel->GetFrame().Right() + 30, top), 902,
                                 CommandIds::kHelpCommand);
    const PWR_CRect frame = outer.GetFrame();
    outer.Size(PWR_CRect(frame.Left(), frame.Top(),
                         frame.Left() + std::max(multipleGroup->GetFrame().Right(), help->GetFrame().Right()) + 5,
                         frame.Top() + cancel->GetFrame().Bottom() + 7));
}

void PAlignParamsDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kOkCommand:
        Store();
        return;
    case CommandIds::kSlowPairwiseCommand:
    case CommandIds::kFastPairwiseCommand:
        SwitchSpeed(command);
        return;
    case CommandIds::kPairwiseDefaultsCommand:
        RestorePairwiseDefaults();
        return;
    case CommandIds::kMultipleDefaultsCommand:
        RestoreMultipleDefaults();
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        if (!DialogDoCancelOrHelp(*this, command, kHelpTopic))
            PWR_PCWindow::DoCommand(command, data);
    }
}

void PAlignParamsDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

bool PAlignParamsDialog::CheckPanel(Panel kind)
{
    for (const Row& row : RowsOf(kind == Panel::Slow, kind == Panel::Fast)) {
        if (!fields[row.field]->CheckValid())
            return false;
    }
    return true;
}

void PAlignParamsDialog::SwitchSpeed(long command)
{
    const long chosen = speedSwitch->GetSelectedButton();
    if (chosen == currentSpeed)
        return;
    // The panel being left must hold sound values.
    if (!CheckPanel(command == CommandIds::kSlowPairwiseCommand ? Panel::Fast : Panel::Slow)) {
        speedSwitch->SetSelectedButton(currentSpeed);
        return;
    }
    currentSpeed = chosen;
    const bool slow = currentSpeed == slowButton;
    (slow ? fastPanel : slowPanel)->Hide();
    (slow ? slowPanel : fastPanel)->Show();
}

void PAlignParamsDialog::SetText(Field field, const char* format, double value)
{
    const bool real = field == kSlowGapOpen || field == kSlowGapExtension || field == kGapOpen ||
                      field == kGapExtension || field == kTransitionWeight;
    fields[field]->SetText(Format(format, value, real));
}

void PAlignParamsDialog::RestorePairwiseDefaults()
{
    if (speedSwitch->GetSelectedButton() == slowButton) {
        SetText(kSlowGapOpen, "%5.2f", PMSAlignParameter::DefaultPairwiseGapOpen());
        SetText(kSlowGapExtension, "%4.2f", PMSAlignParameter::DefaultPairwiseGapExtension());
        if (pairwiseMatrices != nullptr)
            pairwiseMatrices->SelectItem(0);
        return;
    }
    SetText(kPairGap, "%d", PMSAlignParameter::DefaultPairGap());
    SetText(kKTuple, "%d", PMSAlignParameter::DefaultKTuple());
    SetText(kTopDiagonals, "%d", PMSAlignParameter::DefaultTopDiagonals());
    SetText(kWindowSize, "%d", PMSAlignParameter::DefaultTopDiagonals());
}

void PAlignParamsDialog::RestoreMultipleDefaults()
{
    SetText(kGapOpen, "%4.2f", PMSAlignParameter::DefaultGapOpen());
    SetText(kGapExtension, "%4.2f", PMSAlignParameter::DefaultGapExtension());
    SetText(kTransitionWeight, "%3.2f", PMSAlignParameter::DefaultTransitionWeight());
    SetText(kDelayDivergence, "%2d", PMSAlignParameter::DefaultDelayDivergence());
    if (matrices != nullptr)
        matrices->SelectItem(0);
}

// Both pairwise panels are checked and written whichever is shown.
void PAlignParamsDialog::Store()
{
    if (!CheckPanel(Panel::Slow) || !CheckPanel(Panel::Fast) || !CheckPanel(Panel::Multiple))
        return;
    const auto real = [this](Field field) { return std::atof(fields[field]->GetText().c_str()); };
    const auto whole = [this](Field field) { return std::atoi(fields[field]->GetText().c_str()); };
    parameters.SetSlowPairwise(speedSwitch->GetSelectedButton() == slowButton ? 1 : 0);
    if (pairwiseMatrices != nullptr && pairwiseMatrices->GetSelectPosition() >= 0)
        parameters.SetPairwiseDnaMatrix(RWCString(pairwiseMatrices->GetSelectedItem()));
    parameters.SetPairwiseGapOpen(real(kSlowGapOpen));
    parameters.SetPairwiseGapExtension(real(kSlowGapExtension));
    parameters.SetKTuple(whole(kKTuple));
    parameters.SetTopDiagonals(whole(kTopDiagonals));
    parameters.SetWindowSize(whole(kWindowSize));
    parameters.SetPairGap(whole(kPairGap));
    if (matrices != nullptr && matrices->GetSelectPosition() >= 0)
        parameters.SetDnaMatrix(RWCString(matrices->GetSelectedItem()));
    parameters.SetGapOpen(real(kGapOpen));
    parameters.SetGapExtension(real(kGapExtension));
    parameters.SetDelayDivergence(whole(kDelayDivergence));
    parameters.SetTransitionWeight(real(kTransitionWeight));
    doc.AcceptAlignment();
    doc.SaveAlignParameters();
    Close();
}
