#include "align_gui/PAlignDialog.h"

#include "align_gui/PAlignHost.h"
#include "align_gui/PAlignParamsDialog.h"
#include "align/PAlignRowNames.h"
#include "align/PAlignRunFolder.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 300;
constexpr UNITS kListWidth = 145;
constexpr UNITS kListHeight = 200;
constexpr UNITS kCaptionHeight = 15;

} // namespace

PAlignDialog::PAlignDialog(PSequenceDoc& doc, PAlignHost& host)
    : PWR_PCWindow(nullptr, MakeScreenRect(kWidth, kHeight), "Align", WSF_NO_MENUBAR, W_MODAL, 0, DialogParentWindow()),
      doc(doc), host(host)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    PWR_PShadowRect* allPanel = nullptr;
    PWR_PShadowRect* selectedPanel = nullptr;
    allList = BuildList(allPanel, 10, "All Sequences:", CommandIds::kAddAlignSequencesCommand);
    selectedList = BuildList(selectedPanel, allPanel->GetFrame().Right() + 105, "Selected Sequences:",
                             CommandIds::kRemoveAlignSequencesCommand);
    BuildButtons(allPanel->GetFrame());
    FillLists();
    allList->SetKeyFocus();
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
    DoModal();
}

PWR_NListBox* PAlignDialog::BuildList(PWR_PShadowRect*& panel, UNITS left, const std::string& caption,
                                      long doubleCommand)
{
    panel = new PWR_PShadowRect(this, PWR_CRect(left, 10, left + kListWidth + 10, 10 + kListHeight), caption);
    auto* list = new PWR_NListBox(
        panel, PWR_CRect(5, kCaptionHeight + 5, 5 + kListWidth, kCaptionHeight + 5 + kListHeight), true);
    list->SetDoubleCommand(doubleCommand);
    panel->SizeToFit();
    const PWR_CRect fitted = panel->GetFrame();
    panel->Size(PWR_CRect(fitted.Left(), fitted.Top(), fitted.Right() + 5, fitted.Bottom() + 5));
    return list;
}

void PAlignDialog::BuildButtons(const PWR_CRect& firstPanel)
{
    const UNITS middle = firstPanel.Right() + 20;
    new PWR_CButton(this, PWR_CPoint(middle, firstPanel.Top() + 35), 904, CommandIds::kAddAlignSequencesCommand);
    new PWR_CButton(this, PWR_CPoint(middle, firstPanel.Top() + 85), 905, CommandIds::kRemoveAlignSequencesCommand);
    new PWR_CButton(this, PWR_CPoint(middle, firstPanel.Top() + 135), 2041, CommandIds::kAlignParametersCommand);
    const UNITS buttonsY = firstPanel.Bottom() + 20;
    okButton = new PWR_CButton(this, PWR_CPoint(firstPanel.Right() - 60, buttonsY), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(middle, buttonsY), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(firstPanel.Right() + 100, buttonsY), 902, CommandIds::kHelpCommand);
}

void PAlignDialog::FillLists()
{
    allLines.clear();
    for (const auto& record : doc.GetSequenceList())
        allLines.push_back({record->GetName(), record->GetId()});
    // Records of one name keep the order they were opened in.
    std::stable_sort(allLines.begin(), allLines.end(),
                     [](const Listed& left, const Listed& right) { return left.name < right.name; });
    Show(*allList, allLines);
    chosenLines = allLines;
    ShowChosen();
}

void PAlignDialog::Show(PWR_NListBox& list, const std::vector<Listed>& lines)
{
    list.Suspend();
    list.Clear();
    for (const Listed& line : lines)
        list.Add(line.name);
    list.Resume();
}

void PAlignDialog::ShowChosen()
{
    Show(*selectedList, chosenLines);
    UpdateOkButton();
}

void PAlignDialog::UpdateOkButton()
{
    if (selectedList->GetCount() >= 2)
        okButton->Enable();
    else
        okButton->Disable();
}

void PAlignDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kAddAlignSequencesCommand:
        AddChosen();
        return;
    case CommandIds::kRemoveAlignSequencesCommand:
        RemoveChosen();
        return;
    case CommandIds::kOkCommand:
        Align();
        return;
    case CommandIds::kAlignParametersCommand:
        OpenParameters();
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        if (!DialogDoCancelOrHelp(*this, command, kHelpTopic))
            PWR_PCWindow::DoCommand(command, data);
    }
}

void PAlignDialog::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem != NULLcmd)
        PWR_PCWindow::DoMenuCommand(menuItem, shift, control);
}

void PAlignDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

void PAlignDialog::AddChosen()
{
    std::set<PSequence::Id> chosen;
    for (const Listed& line : chosenLines)
        chosen.insert(line.id);
    for (const int position : allList->GetSelectedPositions())
        chosen.insert(allLines[static_cast<std::size_t>(position)].id);
    chosenLines.clear();
    std::copy_if(allLines.begin(), allLines.end(), std::back_inserter(chosenLines),
                 [&chosen](const Listed& line) { return chosen.count(line.id) != 0; });
    ShowChosen();
    allList->DeselectAll();
}

void PAlignDialog::RemoveChosen()
{
    const std::vector<int> positions = selectedList->GetSelectedPositions();
    for (auto position = positions.rbegin(); position != positions.rend(); ++position)
        chosenLines.erase(chosenLines.begin() + *position);
    ShowChosen();
}

void PAlignDialog::OpenParameters()
{
    if (doc.GetAlignParameters() != nullptr)
        new PAlignParamsDialog(*doc.GetAlignParameters(), doc);
}

std::vector<PAlignInputFile::Entry> PAlignDialog::GatherChosen() const
{
    std::vector<PAlignInputFile::Entry> entries;
    for (const Listed& line : chosenLines) {
        const PSequence* record = doc.GetRecords().Find(line.id);
        if (record == nullptr)
            continue;
        // The sequence being edited counts as the editor holds it.
        const bool current = doc.GetRecords().IsShown(*record) && doc.GetOriginalKind() != PSequenceDoc::kNothing;
        entries.push_back({line.name, current ? doc.GetViewText(0) : record->GetText()});
    }
    return entries;
}

void PAlignDialog::Align()
{
    // Enter comes here whether or not OK is enabled.
    if (selectedList->GetCount() < 2)
        return;
    const std::vector<PAlignInputFile::Entry> entries = GatherChosen();
    if (const std::string refusal = PAlignInputFile::Refusal(entries); !refusal.empty()) {
        xvt_dm_post_note("%s", refusal.c_str());
        return;
    }
    PAlignRunFolder folder;
    std::string error;
    if (!folder.IsValid()) {
        xvt_dm_post_error("%s", folder.ErrorText().data());
        return;
    }
    // The aligner gets short unique names; the rows it gives back are named back.
    std::vector<PAlignInputFile::Entry> named = entries;
    std::vector<std::string> fullNames;
    for (std::size_t index = 0; index < named.size(); ++index) {
        fullNames.push_back(named[index].name);
        named[index].name = PAlignRowNames::ShortName(index);
    }
    if (!PAlignInputFile::Write(folder.GetInputPath().str(), named, error)) {
        xvt_dm_post_error("Could not open file %s", folder.GetInputPath().data());
        return;
    }
    Close();
    host.RunAlignment(folder, PAlignRowNames(std::move(fullNames)));
}
