#include "search_gui/PStructureLimitRows.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UNITS kLimitFieldWidth = 45;
constexpr UNITS kLimitFieldHeight = 20;
constexpr UNITS kLimitTextDrop = 3;
constexpr UNITS kSwitchWidth = 215;
// The reason under the Tm row lines up with the switches' titles.
constexpr UNITS kReasonIndent = 18;
// Black on white in helvetica, as the criteria's bounds.
constexpr std::size_t kLimitFieldEnvironment = 10;

std::string OneDecimal(float value)
{
    return PNumberText::Of("%.1f", double(value));
}

float ValueOf(const PWR_PNLineText* field)
{
    return static_cast<float>(std::atof(field->GetText().c_str()));
}

}  // namespace

PStructureLimitRows::PStructureLimitRows(PWR_CSubview* box, UNITS top, UNITS left, bool unifiedModel)
    : unified(unifiedModel)
{
    UNITS y = BuildRow(box, top, left, "Reject if structure \u0394G <", "kcals/mol", freeEnergySwitch,
                       freeEnergyField);
    freeEnergyField->SetValidation("[-]?[0-9]*[.]?[0-9]*", PStructureLimits::kMostStableLimit, 0, true);
    y = BuildRow(box, y + 3, left, "Reject if structure Tm > primer Tm \u2212", "\u00B0 C", tmMarginSwitch,
                 tmMarginField);
    tmMarginField->SetValidation("[0-9]*[.]?[0-9]*", 0, PStructureLimits::kWidestMargin, true);
    if (!unified) {
        reason = new PWR_CText(box, PWR_CPoint(left + kReasonIndent, y + 1), kClassicReason);
        y = reason->GetFrame().bottom;
    }
    bottom = y;
}

UNITS PStructureLimitRows::BuildRow(PWR_CSubview* box, UNITS top, UNITS left, const char* before,
                                    const char* after, PWR_NCheckBox*& toggle, PWR_PNLineText*& field)
{
    toggle = new PWR_NCheckBox(box, PWR_CRect(left, top, left + kSwitchWidth, top + 22), before,
                               CommandIds::kCriterionSwitchCommand);
    UNITS x = toggle->GetFrame().right + 3;
    field = new PWR_PNLineText(box, PWR_CRect(x, top, x + kLimitFieldWidth, top + kLimitFieldHeight), "", 8);
    field->SetEnvironment(PCGlobalUser::Current().GetEnvironment(kLimitFieldEnvironment));
    x = field->GetFrame().right + 3;
    auto* unit = new PWR_CText(box, PWR_CPoint(x, top + kLimitTextDrop), after);
    return std::max(toggle->GetFrame().bottom, unit->GetFrame().bottom);
}

void PStructureLimitRows::Show(const PStructureLimits& limits)
{
    shown = limits;
    freeEnergySwitch->Check(limits.useFreeEnergy);
    freeEnergyField->SetText(OneDecimal(limits.leastFreeEnergy));
    tmMarginSwitch->Check(limits.useTmMargin);
    tmMarginField->SetText(OneDecimal(limits.tmMargin));
}

PStructureLimits PStructureLimitRows::Read() const
{
    PStructureLimits limits = shown;
    limits.useFreeEnergy = freeEnergySwitch->IsChecked();
    limits.leastFreeEnergy = ValueOf(freeEnergyField);
    if (unified) {
        limits.useTmMargin = tmMarginSwitch->IsChecked();
        limits.tmMargin = ValueOf(tmMarginField);
    }
    return limits;
}

void PStructureLimitRows::Enable(bool on)
{
    for (PWR_CView* view : {static_cast<PWR_CView*>(freeEnergySwitch), static_cast<PWR_CView*>(freeEnergyField)})
        on ? view->Enable() : view->Disable();
    const bool tmOn = on && unified;
    for (PWR_CView* view : {static_cast<PWR_CView*>(tmMarginSwitch), static_cast<PWR_CView*>(tmMarginField)})
        tmOn ? view->Enable() : view->Disable();
}
