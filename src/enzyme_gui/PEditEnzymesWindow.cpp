#include "enzyme_gui/PEditEnzymesWindow.h"

#include "enzyme_gui/PEditEnzymeDialog.h"
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeListEdit.h"
#include "enzyme/PEnzymeProperties.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kEditEnzymesWidth = 555;
constexpr int kEditEnzymesHeight = 235;
// Right of the longest label, "Recognition Site:".
constexpr UNITS kValueLeft = 135;
// The fixed-pitch environment, so that the two strands line up letter under letter.
constexpr std::size_t kStrandEnvironment = 3;

} // namespace

PEditEnzymesWindow::PEditEnzymesWindow(PWR_CDocument* document, const PEnzymeList& list, long controllerId)
    : PWR_PCWindow(document, MakeScreenRect(kEditEnzymesWidth, kEditEnzymesHeight),
                   list.GetKind() == PEnzymeList::motifs ? "Edit Motifs" : "Edit Enzymes", WSF_NO_MENUBAR, W_MODAL),
      workingCopy(std::make_unique<PEnzymeListEdit>(list)), kind(list.GetKind()), controllerId(controllerId)
{
    BuildControls();
    FillList();
    if (itemList->GetCount() > 0)
        itemList->SelectItem(0);
    ShowSelected();
    itemList->SetKeyFocus();
    DoModal();
}

// Cancel, or any close but OK, destroys the copy with its records.
PEditEnzymesWindow::~PEditEnzymesWindow() = default;

void PEditEnzymesWindow::BuildControls()
{
    const bool motif = kind == PEnzymeList::motifs;
    auto* all = new PWR_PShadowRect(this, PWR_CRect(10, 8, 215, 227), motif ? "All Motifs:" : "All Enzymes:");
    itemList = new PWR_NListBox(all, PWR_CRect(4, 20, 201, 183));
    itemList->SetCommand(CommandIds::kEditorChoiceCommand);
    new PWR_CButton(all, PWR_CPoint(4, 190), 906, CommandIds::kEditorAddCommand);
    deleteButton = new PWR_CButton(all, PWR_CPoint(73, 190), 907, CommandIds::kEditorDeleteCommand);
    deleteButton->Disable();
    new PWR_CButton(all, PWR_CPoint(142, 190), 909, CommandIds::kEditorEditCommand);

    auto* properties =
        new PWR_PShadowRect(this, PWR_CRect(225, 8, 545, 185), motif ? "Motif Properties:" : "Enzyme Properties:");
    new PWR_CText(properties, PWR_CPoint(10, 28), "Name:");
    nameText = new PWR_CText(properties, PWR_CPoint(kValueLeft, 28), "");
    if (motif)
        BuildMotifProperties(*properties);
    else
        BuildEnzymeProperties(*properties);

    new PWR_CButton(this, PWR_CPoint(270, 197), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(360, 197), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(450, 197), 902, CommandIds::kHelpCommand);
}

void PEditEnzymesWindow::BuildEnzymeProperties(PWR_CSubview& panel)
{
    new PWR_CText(&panel, PWR_CPoint(10, 58), "Recognition Site:");
    const PWR_CEnvironment& fixedPitch = PCGlobalUser::Current().GetEnvironment(kStrandEnvironment);
    topStrand = new PWR_CText(&panel, PWR_CPoint(kValueLeft, 58), "", fixedPitch);
    bottomStrand = new PWR_CText(&panel, PWR_CPoint(kValueLeft, 76), "", fixedPitch);
    heatText = new PWR_CText(&panel, PWR_CPoint(10, 118), "");
    degreeText = new PWR_CText(&panel, PWR_CPoint(10, 118), "");
}

void PEditEnzymesWindow::BuildMotifProperties(PWR_CSubview& panel)
{
    new PWR_CText(&panel, PWR_CPoint(10, 58), "Motif:");
    motifText = new PWR_CText(&panel, PWR_CPoint(kValueLeft, 58), "");
    // Under its label, wide enough for lines of 30 characters.
    new PWR_CText(&panel, PWR_CPoint(10, 84), "Description:");
    descriptionBox = new PWR_NTextEdit(&panel, PWR_CRect(10, 102, 310, 168), true, 1000);
    descriptionBox->SetWrap(false);
    descriptionBox->Disable();
}

void PEditEnzymesWindow::FillList()
{
    itemList->Suspend();
    itemList->Clear();
    for (const std::string& name : workingCopy->Names())
        itemList->Add(name);
    itemList->Resume();
}

void PEditEnzymesWindow::ShowSelected()
{
    const int line = itemList->GetSelectPosition();
    if (line < 0 || line >= static_cast<int>(workingCopy->Count()))
        return;
    currentIndex = line;
    current = &workingCopy->At(static_cast<std::size_t>(line));
    itemList->SelectItem(line);
    nameText->SetText(current->GetName().str());
    if (kind == PEnzymeList::motifs) {
        const RWCString* description = current->GetDescription();
        descriptionBox->SetText(PEnzymeProperties::DescriptionLines(description ? description->str() : ""));
        ShowSite();
    } else {
        ShowSite();
        const bool heat = current->IsHeatInactivated() != 0;
        heatText->SetText(heat ? PEditEnzymeDialog::heatText : "");
        degreeText->Size(PWR_CRect(heatText->GetFrame().Right(), heatText->GetFrame().Top(),
                                   heatText->GetFrame().Right() + 20, heatText->GetFrame().Bottom()));
        degreeText->SetText(heat ? PEditEnzymeDialog::degreeText : "");
    }
    deleteButton->Enable();
    Invalidate();
}

void PEditEnzymesWindow::ShowSite()
{
    if (kind == PEnzymeList::motifs) {
        motifText->SetText(current->GetSite().str());
        return;
    }
    const PEnzymeProperties::Strands strands = PEnzymeProperties::SiteStrands(current->GetSite().str());
    topStrand->SetText(strands.top);
    bottomStrand->SetText(strands.bottom);
}

void PEditEnzymesWindow::SelectByName(const PEnzyme& record)
{
    itemList->DeselectAll();
    if (const auto line = workingCopy->IndexOf(record.GetName().str()))
        itemList->SelectItem(static_cast<int>(*line));
}

void PEditEnzymesWindow::AddRecord()
{
    const std::size_t before = workingCopy->Count();
    auto record = workingCopy->MakeNewItem();
    PEnzyme& added = *record;
    nameChanged = 0;
    new PEditEnzymeDialog(*workingCopy, std::move(record), nameChanged);
    if (workingCopy->Count() == before)
        return;
    FillList();
    SelectByName(added);
    ShowSelected();
}

void PEditEnzymesWindow::EditRecord()
{
    if (current == nullptr)
        return;
    nameChanged = 0;
    new PEditEnzymeDialog(*workingCopy, *current, nameChanged);
    if (nameChanged != 0) {
        workingCopy->Resort();
        FillList();
    }
    SelectByName(*current);
    ShowSelected();
}

void PEditEnzymesWindow::DeleteRecord()
{
    if (itemList->GetCount() == 1) {
        xvt_dm_post_note("The last item should not be deleted.");
        deleteButton->Disable();
        return;
    }
    const int line = itemList->GetSelectPosition();
    if (line < 0)
        return;
    const PEnzyme& record = workingCopy->At(static_cast<std::size_t>(line));
    if (xvt_dm_post_ask("CANCEL", "DELETE", nullptr, "Are you sure you want to delete %s %s?",
                        kind == PEnzymeList::motifs ? "motif" : "enzyme", record.GetName().data()) != RESP_2)
        return;
    current = nullptr;
    workingCopy->Delete(static_cast<std::size_t>(line));
    FillList();
    itemList->SelectItem(std::min(line, itemList->GetCount() - 1));
    ShowSelected();
}

void PEditEnzymesWindow::Accept()
{
    std::unique_ptr<PEnzymeList> carrier = workingCopy->Release();
    workingCopy.reset();
    current = nullptr;
    DoChangeModel(controllerId, this, PEnzymeList::changeAll, carrier.get());
    Close();
}

void PEditEnzymesWindow::DoCommand(long command, void* data)
{
    // After OK the copy is the list's; the window only closes.
    if (workingCopy == nullptr) {
        PWR_PCWindow::DoCommand(command, data);
        return;
    }
    if (DialogDoCancelOrHelp(*this, command, kind == PEnzymeList::motifs ? motifHelpTopic : enzymeHelpTopic))
        return;
    switch (command) {
    case CommandIds::kEditorChoiceCommand:
        ShowSelected();
        break;
    case CommandIds::kEditorAddCommand:
        AddRecord();
        break;
    case CommandIds::kEditorEditCommand:
        EditRecord();
        break;
    case CommandIds::kEditorDeleteCommand:
        DeleteRecord();
        break;
    case CommandIds::kOkCommand:
        Accept();
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

void PEditEnzymesWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
