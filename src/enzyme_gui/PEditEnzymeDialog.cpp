#include "enzyme_gui/PEditEnzymeDialog.h"

#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeEntryCheck.h"
#include "enzyme_gui/PEnzymeEntryLineText.h"
#include "enzyme/PEnzymeListEdit.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PDialogHelpers.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kEditEnzymeWidth = 310;
constexpr int kEditEnzymeHeight = 180;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

std::string Title(PEnzymeList::Kind kind, bool adding)
{
    return std::string(adding ? "Add " : "Edit ") + (kind == PEnzymeList::motifs ? "Motif" : "Enzyme");
}

bool ShowNotes(const std::vector<std::string>& notes)
{
    for (const std::string& note : notes)
        xvt_dm_post_note("%s", note.c_str());
    return !notes.empty();
}

} // namespace

PEditEnzymeDialog::PEditEnzymeDialog(PEnzymeListEdit& list, std::unique_ptr<PEnzyme> added,
                                     std::uint16_t& nameChanged)
    : PEditEnzymeDialog(list, nullptr, std::move(added), nameChanged)
{
}

PEditEnzymeDialog::PEditEnzymeDialog(PEnzymeListEdit& list, PEnzyme& record, std::uint16_t& nameChanged)
    : PEditEnzymeDialog(list, &record, nullptr, nameChanged)
{
}

PEditEnzymeDialog::PEditEnzymeDialog(PEnzymeListEdit& list, PEnzyme* existing, std::unique_ptr<PEnzyme> added,
                                     std::uint16_t& nameChanged)
    : PWR_PCWindow(nullptr, MakeScreenRect(kEditEnzymeWidth, kEditEnzymeHeight), Title(list.GetKind(), existing == nullptr),
                   WSF_NO_MENUBAR, W_MODAL),
      list(list), newRecord(std::move(added)), record(existing != nullptr ? *existing : *newRecord),
      nameChanged(nameChanged), kind(list.GetKind())
{
    BuildControls();
    ShowRecord();
    nameField->SetKeyFocus();
    DoModal();
}

// A new record that OK did not take goes with the dialog.
PEditEnzymeDialog::~PEditEnzymeDialog() = default;

void PEditEnzymeDialog::BuildControls()
{
    const bool motif = kind == PEnzymeList::motifs;
    auto* frame = new PWR_PShadowRect(this, PWR_CRect(10, 10, kEditEnzymeWidth - 10, 120));
    const UNITS fieldLeft = motif ? 90 : 120;
    const UNITS fieldRight = fieldLeft + (motif ? 180 : 150);
    using Field = PEnzymeEntryFields::Field;
    new PWR_CText(frame, PWR_CPoint(10, 12), "Name:");
    nameField = new PEnzymeEntryLineText(frame, PWR_CRect(fieldLeft, 8, fieldRight, 32), Field::Name, kind);
    new PWR_CText(frame, PWR_CPoint(10, 47), motif ? "Motif:" : "Recognition Site:");
    siteField = new PEnzymeEntryLineText(frame, PWR_CRect(fieldLeft, 43, fieldRight, 67), Field::Site, kind);
    if (motif) {
        new PWR_CText(frame, PWR_CPoint(10, 82), "Description:");
        descriptionField =
            new PEnzymeEntryLineText(frame, PWR_CRect(fieldLeft, 78, fieldRight, 102), Field::Description, kind);
    } else {
        heatBox = new PWR_NCheckBox(frame, PWR_CRect(10, 78, 32, 102), "", NULLcmd);
        auto* heat = new PWR_CText(frame, PWR_CPoint(34, 82), heatText);
        new PWR_CText(frame, PWR_CPoint(heat->GetFrame().Right(), 82), degreeText);
    }
    new PWR_CButton(this, PWR_CPoint(60, 128), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(170, 128), 901, CommandIds::kCancelCommand);
}

void PEditEnzymeDialog::ShowRecord()
{
    nameField->Show(record.GetName().str());
    siteField->Show(record.GetSite().str());
    if (descriptionField != nullptr)
        descriptionField->Show(record.GetDescription() ? record.GetDescription()->str() : std::string());
    if (heatBox != nullptr)
        heatBox->Check(record.IsHeatInactivated() != 0);
}

bool PEditEnzymeDialog::CheckName() const
{
    return ShowNotes(PEnzymeEntryCheck::NameNotes(nameField->GetText(), record, *list.GetList().GetAllItems(), kind));
}

bool PEditEnzymeDialog::CheckSite() const
{
    return ShowNotes(PEnzymeEntryCheck::SiteNotes(siteField->GetText(), kind));
}

void PEditEnzymeDialog::Accept()
{
    if (CheckName() || CheckSite())
        return;
    const std::string name = nameField->GetText();
    if (name != record.GetName().str())
        nameChanged = 1;
    record.SetName(name);
    record.SetSite(siteField->GetText());
    if (heatBox != nullptr) {
        record.SetHeatInactivated(heatBox->IsChecked() ? 1 : 0);
    } else {
        const RWCString description(descriptionField->GetText());
        record.SetDescription(&description);
    }
    if (newRecord != nullptr)
        list.Add(std::move(newRecord));
    Close();
}

void PEditEnzymeDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kOkCommand:
        Accept();
        break;
    case CommandIds::kCancelCommand:
        Close();
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

PEnzymeEntryLineText* PEditEnzymeDialog::FocusedField() const
{
    PWR_CView* focus = GetDeepKeyFocus();
    for (PEnzymeEntryLineText* field : {nameField, siteField, descriptionField}) {
        if (field != nullptr && focus == field)
            return field;
    }
    return nullptr;
}

// The fields refuse blanks in the name and a second '^' in a site themselves.
void PEditEnzymeDialog::DoKey(const PWR_CKey& key)
{
    PEnzymeEntryLineText* field = FocusedField();
    const int character = key.GetChar();
    if (field != nullptr && key.IsControl() && (character == kCtrlC || character == kCtrlX)) {
        CopyOrCut(*field, character == kCtrlX);
        return;
    }
    if (field != nullptr && key.IsControl() && character == kCtrlV) {
        Paste(*field);
        return;
    }
    DialogDoKey(*this, key);
}

void PEditEnzymeDialog::CopyOrCut(PEnzymeEntryLineText& field, bool cut)
{
    DialogCopyOrCut(field, cut, [&field](const std::string& rest) { field.Show(rest); });
}

void PEditEnzymeDialog::Paste(PEnzymeEntryLineText& field)
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    const std::optional<std::string> pasted = PEnzymeEntryFields::Pasted(field.GetField(), *clip, field.GetText(), kind);
    if (!pasted)
        return;
    DialogPasteIntoSelection(field, *pasted, [&field](const std::string& text) { field.Show(text); });
}
