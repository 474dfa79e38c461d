#include "seqedit_gui/PSelectCodonTableDialog.h"

#include "seqedit_gui/PEditCodonTableDialog.h"
#include "seqedit_gui/PTarvelynHost.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"

#include <string>

namespace {

constexpr int kWidth = 320;
// Tall enough for the list to show the usual tables whole.
constexpr int kHeight = 450;
constexpr int kFrameCount = 3;

bool IsOriginal(const PTarvelynWindow& window)
{
    return window.GetSelectedViewEntry().find("Original") != std::string::npos;
}

} // namespace

PSelectCodonTableDialog::PSelectCodonTableDialog(PSequenceDoc& doc, long command)
    : PWR_PCWindow(nullptr, MakeScreenRect(kWidth, kHeight), "Select Codon Table", WSF_NO_MENUBAR, W_MODAL),
      doc(doc), chosenFrame(doc.GetReadingFrame()), command(command)
{
    BuildControls();
    std::string error;
    if (tables.Read(doc.GetCodonTablePath(), error) != PCodonTableStore::Status::Read) {
        Close();
        xvt_dm_post_fatal_exit("%s", PSequenceDoc::kMissingTablesText);
        return;
    }
    FillTableList();
    tableList->SetKeyFocus();
    DoModal();
}

void PSelectCodonTableDialog::BuildControls()
{
    frameGroup = new PCRadioGroup(this, PWR_CPoint(10, 5), true, "Reading Frame:");
    for (int frame = 1; frame <= kFrameCount; ++frame)
        frameGroup->AddButton(PWR_CPoint(static_cast<UNITS>(5 + 45 * (frame - 1)), 5), std::to_string(frame),
                              CommandIds::kFirstFrameCommand + frame - 1);
    frameGroup->SetSelectedButton(std::to_string(chosenFrame));
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 55, 230, kHeight - 10), "Select Codon Table:");
    const PWR_CRect inside = panel->GetLocalFrame();
    // The caption stays visible above the list.
    tableList = new PWR_NListBox(panel, PWR_CRect(2, 18, inside.Right() - 2, inside.Bottom() - 2));
    tableList->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    tableList->SetCommand(CommandIds::kCodonTableChoiceCommand);
    const UNITS buttonsX = kWidth - 75;
    new PWR_CButton(this, PWR_CPoint(buttonsX, kHeight - 160), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(buttonsX, kHeight - 105), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(buttonsX, kHeight - 50), 909, CommandIds::kEditCodonTablesCommand);
}

void PSelectCodonTableDialog::FillTableList()
{
    tableList->Clear();
    for (const std::string& name : tables.GetNames())
        tableList->Add(name);
    if (const POrganism* inUse = doc.GetCodonTable()) {
        const int position = tables.Find(inUse->GetName().str());
        if (position >= 0)
            selectedTable = position;
    }
    if (selectedTable >= static_cast<int>(tables.GetCount()))
        selectedTable = 0;
    tableList->SelectItem(selectedTable);
    Invalidate();
}

void PSelectCodonTableDialog::ReplaceTables(const PCodonTableList& edited)
{
    tables = edited;
    selectedTable = 0;
    FillTableList();
}

void PSelectCodonTableDialog::DoCommand(long command, void* data)
{
    const long frameIndex = command - CommandIds::kFirstFrameCommand;
    if (frameIndex >= 0 && frameIndex < kFrameCount) {
        chosenFrame = static_cast<int>(frameIndex) + 1;
        return;
    }
    switch (command) {
    case CommandIds::kCodonTableChoiceCommand:
        if (tableList->GetSelectPosition() >= 0)
            selectedTable = tableList->GetSelectPosition();
        break;
    case CommandIds::kEditCodonTablesCommand:
        new PEditCodonTableDialog(doc, this);
        break;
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

void PSelectCodonTableDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

// An RNA text is translated as its DNA would be: U is read as T.
void PSelectCodonTableDialog::Accept()
{
    if (tables.GetCount() == 0)
        return;
    PShownForms& forms = doc.GetForms();
    forms.UseSettings(chosenFrame, tables.At(static_cast<std::size_t>(selectedTable)));
    auto* window = dynamic_cast<PTarvelynWindow*>(doc.GetWindow());
    if (command != kSettingsOnly && window != nullptr) {
        if (doc.GetShownKind() != PSequenceDoc::kProtein) {
            forms.ToProtein(window->GetSelectedViewEntry() == "Original DNA", window->ListsView("Translated Protein"));
        } else {
            if (!CloseDependentWindows(*window))
                return;
            forms.ToDna(window->ListsView("Translated DNA"));
        }
        window->UpdateTitleAndViews();
    }
    Close();
}

bool PSelectCodonTableDialog::CloseDependentWindows(PTarvelynWindow& window)
{
    PTarvelynHost& host = window.GetHost();
    const bool original = IsOriginal(window);
    unsigned scope = 0;
    if (host.GetPrimerSeqSource() != 'O' || original)
        scope |= PSequenceDependents::kPrimerDesign;
    if (host.GetAnalysisSeqSource() != 'O' || original)
        scope |= PSequenceDependents::kSiteAnalysis;
    return host.GetDependents().ConfirmAndClose(scope);
}
