#include "search_gui/PManualSearchParamsWindow.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "primer/PAnalysisSettings.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PStructureLimitRows.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

using C = PSearchCriteria;
using Bound = PManualSearchParamsWindow::Bound;

constexpr int kManualSearchParamsWidth = 571;
// Room for the structure limits under the Dimer/Hairpin rules.
constexpr int kManualSearchParamsHeight = 438 + 72;
constexpr UNITS kFieldWidth = 45;
constexpr UNITS kManualSearchParamsFieldHeight = 20;
constexpr UNITS kTextDrop = 3;
constexpr UNITS kRulesLeft = 139;
// Room for a box's caption above its contents.
constexpr UNITS kManualSearchParamsCaption = 16;
constexpr int kEnterChar = 13;
constexpr int kManual = 5;
// Black on white in helvetica.
constexpr std::size_t kManualSearchParamsFieldEnvironment = 10;

constexpr const char* kLevelTitles[PManualSearchParamsWindow::kLevels] = {"Very High", "High",     "Moderate",
                                                                          "Low",       "Very Low", "Manual"};
constexpr UNITS kLevelPlaces[PManualSearchParamsWindow::kLevels][2] = {{10, 0},  {10, 20},  {168, 0},
                                                                     {168, 20}, {373, 0}, {373, 20}};

// What may be typed into a bound and what OK accepts.
struct FieldRule {
    const char* pattern;
    double low;
    double high;
    bool real;
};
constexpr const char* kPercent = "[1]?[0-9]*[.]?[0-9]*";
constexpr const char* kEnergy = "[-]?[0-9]*[.]?[0-9]*";
constexpr FieldRule kNoField = {nullptr, 0, 0, false};
constexpr FieldRule kRules[C::kCriteria][2] = {
    {{kPercent, 0, 100, true}, {kPercent, 0, 100, true}},
    {{kPercent, 0, 100, true}, {kPercent, 0, 100, true}},
    {{"[1-6]*", 1, 6, false}, {kPercent, 0, 100, true}},
    {{kEnergy, -13, 0, true}, {kEnergy, -13, 0, true}},
    {{kEnergy, -13, 0, true}, kNoField},
    {{"[3-6]*", 3, 6, false}, kNoField},
    {{"[3-6]*", 3, 6, false}, {"[3-8]*", 3, 8, false}},
    {{"[0-9]*", 5, 14, false}, {"[0-9]*", 5, 14, false}},
};

// One line of a criterion's rules: texts and at most two fields, left to right. A piece with
// a place starts there; the others follow the piece before.
constexpr int kNoBound = -1;
struct Piece {
    const char* text = nullptr;
    int bound = kNoBound;
    UNITS x = 0;
};
struct Line {
    int criterion;
    Piece pieces[6];
};
constexpr Piece Text(const char* text, UNITS x = 0) { return {text, kNoBound, x}; }
constexpr Piece Field(Bound bound) { return {nullptr, bound, 0}; }
constexpr Piece kEnd = {nullptr, kNoBound, 0};
constexpr const char* kRejectIf = "Reject if >=";

constexpr Line kLines[] = {
    {C::kTm, {Text("Min:"), Field(Bound::kMinimum), Text(" \u00B0 C"), Text("Max:", 278), Field(Bound::kMaximum),
              Text(" \u00B0 C")}},
    {C::kGc, {Text("Min:"), Field(Bound::kMinimum), Text(" %"), Text("Max:", 278), Field(Bound::kMaximum), Text(" %")}},
    {C::kDegeneracy, {Text("Reject if last 2 3'end bases degenerate"), kEnd}},
    {C::kDegeneracy, {Text(kRejectIf), Field(Bound::kMinimum), Text("degenerate bases within 6 of 3'end"), kEnd}},
    {C::kDegeneracy, {Text(kRejectIf), Field(Bound::kMaximum), Text("% degenerate bases in primer"), kEnd}},
    {C::kEndStability, {Text("Min:"), Field(Bound::kMinimum), Text("kcals/mol"), Text("Max:", 283),
                        Field(Bound::kMaximum), Text("kcals/mol")}},
    {C::kGcClamp, {Text("Reject if no pentamer with \u0394G<="), Field(Bound::kMinimum), Text("kcals/mol"), kEnd}},
    {C::kRepeatsRuns, {Text("Reject 3 dinucleotide repeat (i.e. ATATAT)"), kEnd}},
    {C::kRepeatsRuns, {Text(kRejectIf), Field(Bound::kMinimum), Text("base run (i.e. GAAAAT)"), kEnd}},
    {C::kDimerHairpin, {Text(kRejectIf), Field(Bound::kMinimum), Text("bonds within 6 bases of 3'end"), kEnd}},
    {C::kDimerHairpin, {Text(kRejectIf), Field(Bound::kMaximum), Text("consecutive bonds in primer"), kEnd}},
    {C::kFalsePriming, {Text(kRejectIf), Field(Bound::kMinimum), Text("consecutive bonds at 3'end"), kEnd}},
    {C::kFalsePriming, {Text(kRejectIf), Field(Bound::kMaximum), Text("consecutive bonds in primer"), kEnd}},
};

// The names of the reversed-bounds note, for the criteria that have a range.
constexpr std::pair<int, const char*> kRanges[] = {{C::kTm, "Tm"}, {C::kGc, "GC%"}, {C::kEndStability, "3' end stability"}};

std::string Format(const FieldRule& rule, float value)
{
    return PNumberText::Of(rule.real ? "%.1f" : "%.0f", static_cast<double>(value));
}

float& BoundOf(PSearchCriteria& criteria, int criterion, int bound)
{
    return bound == Bound::kMinimum ? criteria.criterionMin[criterion] : criteria.criterionMax[criterion];
}

} // namespace

PManualSearchParamsWindow::~PManualSearchParamsWindow() = default;

PManualSearchParamsWindow::PManualSearchParamsWindow(PPrimerDesignDoc& document, PSearchCriteria& edited)
    : PWR_PCWindow(nullptr, MakeScreenRect(kManualSearchParamsWidth, kManualSearchParamsHeight), "Manual Search Parameters", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, DialogParentWindow()),
      designDocument(document),
      criteria(edited)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildStringencyGroup();
    PWR_CSubview* box = BuildCriteriaBox(stringencyGroup->GetFrame().bottom + 3);
    PWR_CRect groupFrame = stringencyGroup->GetFrame();
    groupFrame.right = std::max(groupFrame.right, box->GetFrame().right);
    stringencyGroup->Size(groupFrame);
    BuildButtons(box->GetFrame());
    FillFields();
    ShowSelectedLevel();
    DefineNavigation(box);
    DrawNow();
    DoModal();
}

void PManualSearchParamsWindow::BuildStringencyGroup()
{
    stringencyGroup = new PCRadioGroup(this, PWR_CPoint(6, 5), true, "Search Stringency:");
    for (int level = 0; level < kLevels; ++level)
        levelButtons[static_cast<std::size_t>(level)] =
            stringencyGroup->AddButton(PWR_CPoint(kLevelPlaces[level][0], kLevelPlaces[level][1]), kLevelTitles[level], CommandIds::kStringencyCommand);
}

PWR_CSubview* PManualSearchParamsWindow::BuildCriteriaBox(UNITS top)
{
    auto* box = new PWR_PShadowRect(this, PWR_CRect(6, top, 16, top + 10), "Search For:");
    UNITS y = kManualSearchParamsCaption + 4;
    std::size_t line = 0;
    for (int criterion = 0; criterion < C::kCriteria; ++criterion) {
        checkBoxes[static_cast<std::size_t>(criterion)] =
            new PWR_NCheckBox(box, PWR_CRect(7, y, 136, y + 22), C::kCriterionTitles[criterion],
                              CommandIds::kCriterionSwitchCommand);
        UNITS lineTop = y;
        UNITS bottom = y + 22;
        for (; line < std::size(kLines) && kLines[line].criterion == criterion; ++line) {
            bottom = BuildLine(box, criterion, line, lineTop);
            lineTop = bottom + 3;
        }
        if (criterion == C::kDimerHairpin) {
            const bool unified = PAnalysisSettings::Current().GetConditions().model == ThermodynamicModel::unified;
            structureLimitRows =
                std::make_unique<PStructureLimitRows>(box, bottom + 3, kRulesLeft, unified);
            bottom = structureLimitRows->Bottom();
        }
        if (criterion == C::kFalsePriming) {
            // Under the check box, level with the last line.
            const UNITS top = bottom + 3 - 27;
            filesButton = new PWR_CButton(box, PWR_CRect(55, top, 115, top + 24), "FILES",
                                          CommandIds::kFalsePrimingFilesCommand);
        }
        y = bottom + 3;
    }
    box->SizeToFit();
    PWR_CRect frame = box->GetFrame();
    frame.right += 6;
    frame.bottom += 6;
    box->Size(frame);
    return box;
}

// Places one line of rules at y; returns its bottom.
UNITS PManualSearchParamsWindow::BuildLine(PWR_CSubview* box, int criterion, std::size_t line, UNITS y)
{
    UNITS x = kRulesLeft;
    UNITS bottom = y;
    for (const Piece& piece : kLines[line].pieces) {
        if (piece.x != 0)
            x = piece.x;
        if (piece.text != nullptr) {
            auto* text = new PWR_CText(box, PWR_CPoint(x, y + kTextDrop), piece.text);
            x = text->GetFrame().right + 3;
            bottom = std::max(bottom, text->GetFrame().bottom);
        } else if (piece.bound != kNoBound) {
            const FieldRule& rule = kRules[criterion][piece.bound];
            auto* field = new PWR_PNLineText(box, PWR_CRect(x, y, x + kFieldWidth, y + kManualSearchParamsFieldHeight), "", 8);
            field->SetValidation(rule.pattern, rule.low, rule.high, rule.real);
            field->SetEnvironment(PCGlobalUser::Current().GetEnvironment(kManualSearchParamsFieldEnvironment));
            fields[static_cast<std::size_t>(criterion)][static_cast<std::size_t>(piece.bound)] = field;
            x = field->GetFrame().right + 3;
            bottom = std::max(bottom, field->GetFrame().bottom);
        }
    }
    return bottom;
}

void PManualSearchParamsWindow::BuildButtons(const PWR_CRect& boxFrame)
{
    const UNITS right = GetLocalFrame().right;
    const UNITS x = boxFrame.right + (right - boxFrame.right) / 2 - 32;
    UNITS y = 150;
    for (const auto& [image, command] : {std::pair{900L, CommandIds::kOkCommand}, std::pair{901L, CommandIds::kCancelCommand},
                                         std::pair{902L, CommandIds::kHelpCommand}}) {
        new PWR_CButton(this, PWR_CPoint(x, y), image, command);
        y += 70;
    }
}

void PManualSearchParamsWindow::DefineNavigation(PWR_CSubview* box)
{
    PWR_CNavigator* navigator = GetNavigator();
    navigator->ClearTabStops();
    navigator->DefineMovement(K_DOWN, PWR_CNavigator::FORWARD);
    navigator->DefineMovement(K_UP, PWR_CNavigator::BACKWARD);
    navigator->AppendSubviews(box);
    navigator->AppendSubviews(this);
    navigator->InitFocus();
}

void PManualSearchParamsWindow::FillFields()
{
    const int level = std::clamp(criteria.stringency, 0, kManual);
    stringencyGroup->SetSelectedButton(GetLevelButton(level));
    for (int criterion = 0; criterion < C::kCriteria; ++criterion) {
        GetCheckBox(criterion)->Check(criteria.useCriterion[criterion] != 0);
        ShowSwitch(GetCheckBox(criterion));
    }
    ShowBounds(criteria);
    structureLimitRows->Show(criteria.structureLimits);
}

void PManualSearchParamsWindow::ShowBounds(const PSearchCriteria& shown)
{
    PSearchCriteria copy(shown);
    for (int criterion = 0; criterion < C::kCriteria; ++criterion) {
        for (int bound : {Bound::kMinimum, Bound::kMaximum}) {
            if (PWR_PNLineText* field = GetField(criterion, static_cast<Bound>(bound)))
                field->SetText(Format(kRules[criterion][bound], BoundOf(copy, criterion, bound)));
        }
    }
}

int PManualSearchParamsWindow::SelectedLevel() const
{
    const long selected = stringencyGroup->GetSelectedButton();
    const auto found = std::find(levelButtons.begin(), levelButtons.end(), selected);
    return found == levelButtons.end() ? kManual : static_cast<int>(found - levelButtons.begin());
}

// A preset shows its bounds only; the criteria keep theirs until OK.
void PManualSearchParamsWindow::ShowSelectedLevel()
{
    const int level = SelectedLevel();
    if (level == kManual)
        return;
    PSearchCriteria preset(criteria);
    preset.ApplyStringency(level, designDocument);
    ShowBounds(preset);
}

void PManualSearchParamsWindow::ShowSwitch(const PWR_NCheckBox* box)
{
    const auto found = std::find(checkBoxes.begin(), checkBoxes.end(), box);
    if (found == checkBoxes.end())
        return;
    const int criterion = static_cast<int>(found - checkBoxes.begin());
    const bool on = box->IsChecked();
    for (PWR_PNLineText* field : fields[static_cast<std::size_t>(criterion)]) {
        if (field != nullptr)
            on ? field->Enable() : field->Disable();
    }
    if (criterion == C::kFalsePriming)
        on ? filesButton->Enable() : filesButton->Disable();
    if (criterion == C::kDimerHairpin)
        structureLimitRows->Enable(on);
}

bool PManualSearchParamsWindow::IsBoundField(const PWR_CView* view) const
{
    for (const auto& pair : fields) {
        if (view != nullptr && (pair[0] == view || pair[1] == view))
            return true;
    }
    return false;
}

bool PManualSearchParamsWindow::CheckAndStore()
{
    const char* reversed = nullptr;
    for (const auto& [criterion, name] : kRanges) {
        const double low = std::atof(GetField(criterion, kMinimum)->GetText().c_str());
        const double high = std::atof(GetField(criterion, kMaximum)->GetText().c_str());
        if (high < low)
            reversed = name;
    }
    if (reversed != nullptr) {
        xvt_dm_post_note("The maximum value of %s must be greater than or equal to its minimum value.", reversed);
        return false;
    }
    criteria.stringency = SelectedLevel();
    for (int criterion = 0; criterion < C::kCriteria; ++criterion) {
        criteria.useCriterion[criterion] = GetCheckBox(criterion)->IsChecked() ? 1 : 0;
        for (int bound : {Bound::kMinimum, Bound::kMaximum}) {
            if (PWR_PNLineText* field = GetField(criterion, static_cast<Bound>(bound)))
                BoundOf(criteria, criterion, bound) = static_cast<float>(std::atof(field->GetText().c_str()));
        }
    }
    criteria.structureLimits = structureLimitRows->Read();
    return true;
}

void PManualSearchParamsWindow::DoCommand(long command, void* data)
{
    if (DialogDoCancelOrHelp(*this, command, kHelpTopic))
        return;
    switch (command) {
    case CommandIds::kStringencyCommand:
        ShowSelectedLevel();
        return;
    case CommandIds::kCriterionSwitchCommand:
        ShowSwitch(dynamic_cast<const PWR_NCheckBox*>(static_cast<PWR_CView*>(data)));
        return;
    case CommandIds::kOkCommand:
        if (CheckValidEntry() && CheckAndStore())
            Close();
        return;
    case CommandIds::kFalsePrimingFilesCommand:
        designDocument.SelectFalsePrimingFiles();
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

// Typing into a bound, or moving into one with the keyboard, makes the bounds the user's own.
void PManualSearchParamsWindow::Key(const PWR_CKey& key)
{
    PWR_PCWindow::Key(key);
    if (IsClosed() || key.GetChar() == kEnterChar || !IsBoundField(GetDeepKeyFocus()))
        return;
    stringencyGroup->SetSelectedButton(GetLevelButton(kManual));
}

void PManualSearchParamsWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
