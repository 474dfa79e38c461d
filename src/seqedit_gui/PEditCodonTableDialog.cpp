#include "seqedit_gui/PEditCodonTableDialog.h"

#include "seqedit_gui/PCodonGrid.h"
#include "seqedit_gui/PSelectCodonTableDialog.h"
#include "seqedit_gui/PTarvelynHost.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <memory>
#include <string>

namespace {

bool IsStandard(const POrganism& table)
{
    return table.GetName().str() == PCodonTableStore::standardName;
}

} // namespace

PEditCodonTableDialog::PEditCodonTableDialog(PSequenceDoc& doc, PSelectCodonTableDialog* owner)
    : PWR_PCWindow(nullptr, MakeScreenRect(610, 390), "Edit Codon Table", WSF_NO_MENUBAR, W_MODAL), doc(doc),
      owner(owner)
{
    BuildControls();
    if (!ReadTables()) {
        Close();
        xvt_dm_post_fatal_exit("%s", PSequenceDoc::kMissingTablesText);
        return;
    }
    nameField->SetKeyFocus();
    DoModal();
}

void PEditCodonTableDialog::BuildControls()
{
    auto* choice = new PWR_PShadowRect(this, PWR_CRect(380, 10, 590, 100), "Select Codon Table:");
    tableList = new PWR_NListButton(choice, PWR_CRect(3, 20, 207, 44));
    tableList->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    tableList->SetCommand(CommandIds::kCodonTableChoiceCommand);
    new PWR_CButton(choice, PWR_CPoint(20, 56), 906, CommandIds::kNewCodonTableCommand);
    new PWR_CButton(choice, PWR_CPoint(125, 56), 907, CommandIds::kDeleteCodonTableCommand);
    auto* naming = new PWR_PShadowRect(this, PWR_CRect(380, 110, 590, 162), "Edit Codon Table Name:");
    nameField = new PWR_NLineText(naming, PWR_CRect(5, 20, 205, 44), "", kMaxNameLength);
    auto* editing = new PWR_PShadowRect(this, PWR_CRect(10, 10, 365, 380), "Edit Codon Table:");
    grid = new PCodonGrid(editing, PWR_CPoint(5, 20), [this](int row) { RebuildRow(row); });
    // The words flow in the box: a forced break after "be" left three lines in room for two.
    note = new PWR_NTextEdit(this, PWR_CRect(380, 165, 590, 208), true);
    note->SetText("Standard codon table cannot be edited.");
    new PWR_CButton(this, PWR_CPoint(450, 212), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(450, 270), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(450, 330), 902, CommandIds::kHelpCommand);
}

bool PEditCodonTableDialog::ReadTables()
{
    std::string selectedName;
    if (owner != nullptr) {
        tables = owner->GetTables();
        if (owner->GetSelectedTable() < static_cast<int>(tables.GetCount()))
            selectedName = tables.At(static_cast<std::size_t>(owner->GetSelectedTable())).GetName().str();
    } else {
        std::string error;
        if (tables.Read(doc.GetCodonTablePath(), error) != PCodonTableStore::Status::Read)
            return false;
        if (doc.GetCodonTable() != nullptr)
            selectedName = doc.GetCodonTable()->GetName().str();
    }
    FillTableList(selectedName);
    ChooseTable();
    return true;
}

void PEditCodonTableDialog::FillTableList(const std::string& selectedName)
{
    tableList->Clear();
    for (const std::string& name : tables.GetNames())
        tableList->Add(name);
    const int position = tables.Find(selectedName);
    tableList->SelectItem(position >= 0 ? position : 0);
}

void PEditCodonTableDialog::ChooseTable()
{
    if (!ApplyName()) {
        tableList->SelectItem(selectedTable);
        return;
    }
    selectedTable = tableList->GetSelectPosition();
    ShowSelectedTable();
}

void PEditCodonTableDialog::ShowSelectedTable()
{
    if (selectedTable < 0 || selectedTable >= static_cast<int>(tables.GetCount()))
        return;
    const POrganism& table = tables.At(static_cast<std::size_t>(selectedTable));
    nameField->SetText(table.GetName().str());
    const bool standard = IsStandard(table);
    if (standard) {
        nameField->Disable();
        note->Show();
    } else {
        nameField->Enable();
        note->Hide();
    }
    grid->SetLocked(standard);
    grid->ShowTable(table);
    Invalidate();
}

bool PEditCodonTableDialog::ApplyName()
{
    if (selectedTable < 0)
        return true;
    const std::string name = nameField->GetText();
    const std::string listed = tableList->GetSelectedItem();
    const std::string oldName = tables.At(static_cast<std::size_t>(selectedTable)).GetName().str();
    switch (tables.SetName(selectedTable, name)) {
    case PCodonTableList::Naming::Empty:
        xvt_dm_post_note("Please enter name of the organism.");
        return false;
    case PCodonTableList::Naming::Taken:
        xvt_dm_post_note("%s %s already exists.", "Codon table", name.c_str());
        return false;
    case PCodonTableList::Naming::Renamed:
        FillTableList(listed == oldName ? name : listed);
        return true;
    case PCodonTableList::Naming::Kept:
        break;
    }
    return true;
}

void PEditCodonTableDialog::AddTable()
{
    if (!ApplyName())
        return;
    const std::string name = tables.NewTableName();
    if (tables.AddCopyOfStandard(name) < 0)
        return;
    FillTableList(name);
    selectedTable = tables.Find(name);
    ShowSelectedTable();
}

void PEditCodonTableDialog::DeleteTable()
{
    const int position = tableList->GetSelectPosition();
    if (position < 0)
        return;
    const POrganism& table = tables.At(static_cast<std::size_t>(position));
    if (IsStandard(table)) {
        xvt_dm_post_note("The standard codon table should not be deleted.");
        return;
    }
    if (xvt_dm_post_ask("Cancel", "Delete", nullptr, "Are you sure you want to delete %s %s?", "codon table",
                        table.GetName().data()) != RESP_2)
        return;
    tables.Remove(static_cast<std::size_t>(position));
    const int shown = position < static_cast<int>(tables.GetCount()) ? position : position - 1;
    FillTableList(tables.At(static_cast<std::size_t>(shown)).GetName().str());
    selectedTable = shown;
    ShowSelectedTable();
}

// A file that cannot be written keeps the dialog open with its edits, so nothing is lost.
void PEditCodonTableDialog::Accept()
{
    if (!ApplyName())
        return;
    const std::string path = doc.GetCodonTablePath();
    std::string error;
    if (!tables.Write(path, error)) {
        xvt_dm_post_error("Unable to save file %s. %s", path.c_str(), error.c_str());
        return;
    }
    doc.GetForms().UseCodonTable(std::make_unique<POrganism>(tables.At(static_cast<std::size_t>(selectedTable))));
    if (owner != nullptr)
        owner->ReplaceTables(tables);
    Close();
}

void PEditCodonTableDialog::RebuildRow(int row)
{
    if (selectedTable < 0)
        return;
    POrganism& table = tables.At(static_cast<std::size_t>(selectedTable));
    const auto slot = static_cast<std::size_t>(row);
    table.SetCodons(slot, grid->CodonsOf(row));
    grid->ShowDegenerateCodon(row, table.GetDegenerateCodon(slot).str());
}

void PEditCodonTableDialog::DoCommand(long command, void* data)
{
    if (DialogDoCancelOrHelp(*this, command, kHelpTopic))
        return;
    switch (command) {
    case CommandIds::kCodonTableChoiceCommand:
        ChooseTable();
        break;
    case CommandIds::kNewCodonTableCommand:
        AddTable();
        break;
    case CommandIds::kDeleteCodonTableCommand:
        DeleteTable();
        break;
    case CommandIds::kOkCommand:
        Accept();
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

void PEditCodonTableDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
