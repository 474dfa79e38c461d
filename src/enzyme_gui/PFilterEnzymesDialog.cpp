#include "enzyme_gui/PFilterEnzymesDialog.h"

#include "common/CommandIds.h"
#include "enzyme/PEnzyme.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "enzyme_gui/PSiteAnalysisWindow.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWSortedVector.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PNRadioButton.h"

#include <string>

namespace {

constexpr int kFilterEnzymesWidth = 470;
constexpr int kFilterEnzymesHeight = 340;

// Takes only the letters an overhang may hold, upper-cased as typed.
class OverhangField : public PWR_NLineText {
public:
    OverhangField(PWR_CSubview* enclosure, const PWR_CRect& region)
        : PWR_NLineText(enclosure, region, "", PFilterEnzymesDialog::maxOverhangLetters)
    {
        SetUpperCase(true);
        LeaveClipboardKeysToWindow();
    }

protected:
    bool AcceptsText(const std::string& text) const override
    {
        return text.find_first_not_of("ABCDGHIKMNRSTVYWX") == std::string::npos;
    }
};

void SetEnabled(PWR_CView* view, bool enabled)
{
    if (enabled)
        view->Enable();
    else
        view->Disable();
}

} // namespace

PFilterEnzymesDialog::PFilterEnzymesDialog(PSiteAnalysisDoc& doc, PSiteAnalysisWindow& owner)
    : PWR_PCWindow(&doc, MakeScreenRect(kFilterEnzymesWidth, kFilterEnzymesHeight), "Filter Enzymes", WSF_NO_MENUBAR, W_MODAL,
                   CommandIds::kMainMenuBar),
      doc(doc), owner(owner)
{
    auto* selected = new PWR_PShadowRect(this, PWR_CRect(10, 10, 170, 290), "Selected Enzymes:");
    const PWR_CRect inside = selected->GetLocalFrame();
    resultList = new PWR_NListBox(selected, PWR_CRect(2, 18, inside.Right() - 2, inside.Bottom() - 2));
    resultList->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    BuildSitePanel();
    BuildOverhangPanel();
    BuildHeatPanel();
    new PWR_CButton(this, PWR_CPoint(115, 303), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(205, 303), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(295, 303), 902, CommandIds::kHelpCommand);
    ApplyEnabling();
}

void PFilterEnzymesDialog::BuildSitePanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(178, 10, 462, 110), "Recognition Sites:");
    lengthBox = new PWR_NCheckBox(panel, PWR_CRect(5, 20, 240, 40), "Recognition Site Length",
                                  CommandIds::kBoxCheckedCommand);
    lengthBox->SetClearCommand(CommandIds::kBoxClearedCommand);
    for (int bases = PEnzymeFilter::shortestSite; bases <= PEnzymeFilter::longestSite; ++bases) {
        const int index = bases - PEnzymeFilter::shortestSite;
        const auto x = static_cast<UNITS>(5 + 54 * (index % 5));
        const auto y = static_cast<UNITS>(index < 5 ? 45 : 70);
        lengthBoxes[static_cast<std::size_t>(index)] = new PWR_NCheckBox(
            panel, PWR_CRect(x, y, x + 52, y + 20), std::to_string(bases) + " bp", CommandIds::kRecomputeCommand);
    }
}

void PFilterEnzymesDialog::BuildOverhangPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(178, 115, 462, 225), "Overhang:");
    overhangBox = new PWR_NCheckBox(panel, PWR_CRect(5, 20, 110, 40), "Overhang", CommandIds::kBoxCheckedCommand);
    overhangBox->SetClearCommand(CommandIds::kBoxClearedCommand);
    endGroup = new PCRadioGroup(panel, PWR_CPoint(10, 42), false, "");
    endIds[static_cast<std::size_t>(PEnzymeFilter::End::ThreePrime)] =
        endGroup->AddButton(PWR_CPoint(2, 2), "3' ", CommandIds::kThreePrimeEndCommand);
    endIds[static_cast<std::size_t>(PEnzymeFilter::End::FivePrime)] =
        endGroup->AddButton(PWR_CPoint(2, 22), "5' ", CommandIds::kFivePrimeEndCommand);
    endIds[static_cast<std::size_t>(PEnzymeFilter::End::Blunt)] =
        endGroup->AddButton(PWR_CPoint(2, 42), "Blunt", CommandIds::kBluntEndCommand);
    endGroup->SetSelectedButton(GetEndButtonId(PEnzymeFilter::End::Blunt));
    sequenceBox = new PWR_NCheckBox(panel, PWR_CRect(95, 20, 245, 40), "Overhang Sequence",
                                    CommandIds::kBoxCheckedCommand);
    sequenceBox->SetClearCommand(CommandIds::kBoxClearedCommand);
    leftEnd = new PWR_CText(panel, PWR_CPoint(95, 55), "5'");
    overhangField = new OverhangField(panel, PWR_CRect(113, 50, 222, 72));
    overhangField->SetCommand(CommandIds::kRecomputeCommand);
    rightEnd = new PWR_CText(panel, PWR_CPoint(227, 55), "3'");
}

void PFilterEnzymesDialog::BuildHeatPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(178, 230, 462, 290), "Heat Inactivation:");
    heatBox = new PWR_NCheckBox(panel, PWR_CRect(5, 24, 25, 44), "", CommandIds::kRecomputeCommand);
    auto* text = new PWR_CText(panel, PWR_CPoint(28, 27), heatText);
    new PWR_CText(panel, PWR_CPoint(static_cast<UNITS>(text->GetFrame().Right()), 27), "\u00B0C");
}

void PFilterEnzymesDialog::Run(const RWCollection& toFilter)
{
    items = &toFilter;
    Recompute();
    DoModal();
}

PEnzymeFilter::End PFilterEnzymesDialog::SelectedEnd() const
{
    for (PEnzymeFilter::End end : {PEnzymeFilter::End::ThreePrime, PEnzymeFilter::End::FivePrime}) {
        if (endGroup->GetSelectedButton() == GetEndButtonId(end))
            return end;
    }
    return PEnzymeFilter::End::Blunt;
}

// What may be set follows what is set: the length boxes follow the length filter; the kinds
// of end follow the overhang box; an overhang sequence needs an overhang end.
void PFilterEnzymesDialog::ApplyEnabling()
{
    for (PWR_NCheckBox* box : lengthBoxes)
        SetEnabled(box, lengthBox->IsChecked());
    const bool overhang = overhangBox->IsChecked();
    for (long id : endIds)
        SetEnabled(endGroup->GetButton(id), overhang);
    const bool withSequence = overhang && SelectedEnd() != PEnzymeFilter::End::Blunt;
    SetEnabled(sequenceBox, withSequence);
    SetEnabled(overhangField, withSequence && sequenceBox->IsChecked());
    // The field reads the strand whose overhang is asked for, 5' to 3' from left to right.
    const bool fivePrime = SelectedEnd() == PEnzymeFilter::End::FivePrime;
    leftEnd->SetText(fivePrime ? "3'" : "5'");
    rightEnd->SetText(fivePrime ? "5'" : "3'");
}

PEnzymeFilter PFilterEnzymesDialog::CurrentFilter() const
{
    PEnzymeFilter filter;
    filter.lengthOn = lengthBox->IsChecked();
    for (std::size_t i = 0; i < lengthBoxes.size(); ++i)
        filter.lengths[i] = lengthBoxes[i]->IsChecked();
    filter.endOn = overhangBox->IsChecked();
    filter.end = SelectedEnd();
    filter.overhangOn = sequenceBox->IsChecked();
    filter.overhang = overhangField->GetText();
    filter.heatOn = heatBox->IsChecked();
    return filter;
}

void PFilterEnzymesDialog::Recompute()
{
    if (items == nullptr)
        return;
    results = CurrentFilter().Apply(*items);
    resultList->Suspend();
    resultList->Clear();
    for (const PEnzyme* enzyme : results)
        resultList->Add(enzyme->GetName().str());
    resultList->Resume();
}

void PFilterEnzymesDialog::DoCommand(long command, void* data)
{
    if (DialogDoCancelOrHelp(*this, command, kHelpTopic))
        return;
    switch (command) {
    case CommandIds::kBoxCheckedCommand:
    case CommandIds::kBoxClearedCommand:
    case CommandIds::kThreePrimeEndCommand:
    case CommandIds::kFivePrimeEndCommand:
    case CommandIds::kBluntEndCommand:
        ApplyEnabling();
        if (command == CommandIds::kBoxCheckedCommand && data == sequenceBox)
            overhangField->SetKeyFocus();
        Recompute();
        return;
    case CommandIds::kRecomputeCommand:
        Recompute();
        return;
    case CommandIds::kOkCommand:
        Accept();
        return;
    case NULLcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PFilterEnzymesDialog::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem != NULLcmd && menuItem != CommandIds::kOkCommand)
        PWR_PCWindow::DoMenuCommand(menuItem, shift, control);
}

// The clipboard keys act on the overhang field while it takes input; a paste keeps only bases
// and is refused whole when it would take the field past its 50 letters. Only a changed overhang
// filters again.
void PFilterEnzymesDialog::DoKey(const PWR_CKey& key)
{
    const std::string overhang = overhangField->GetText();
    if (overhangField->IsEnabled() && DialogBaseClipboardKey(*overhangField, key)) {
        if (overhangField->GetText() != overhang)
            Recompute();
        return;
    }
    DialogDoKey(*this, key);
}

// The enzymes that pass become the whole choice, with the occurrence limit back at 6.
void PFilterEnzymesDialog::Accept()
{
    auto* chosen = new RWSortedVector;
    for (PEnzyme* enzyme : results)
        chosen->insert(enzyme);
    PEnzymeList carrier(nullptr, chosen, PEnzymeList::defaultOccurrenceLimit);
    DoChangeModel(doc.GetEnzymeControllerId(), this, PEnzymeList::changeSelection, &carrier);
    owner.FillLists(true);
    Close();
}
