#pragma once
// The "Edit Codon Table" dialog: adds, renames, edits and deletes codon tables; OK writes them
// all to data/CODON.TBL and makes the selected one the table in use. "Standard" can be shown
// but not changed; each new table starts as a copy of it.
#include "platform/classlib/PWR_PCWindow.h"
#include "seqedit/PCodonTableList.h"

class PCodonGrid;
class PSelectCodonTableDialog;
class PSequenceDoc;
class PWR_NLineText;
class PWR_NListButton;
class PWR_NTextEdit;

class PEditCodonTableDialog : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 14;
    static constexpr int kMaxNameLength = 25;

    // Runs the dialog modally and returns when it has closed; made with new, the class library
    // deletes it. With an owner it starts from the owner's tables and hands the result back.
    PEditCodonTableDialog(PSequenceDoc& doc, PSelectCodonTableDialog* owner = nullptr);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PCodonGrid* GetGrid() const { return grid; }
    PWR_NLineText* GetNameField() const { return nameField; }
    PWR_NListButton* GetTableList() const { return tableList; }

private:
    void BuildControls();
    bool ReadTables();
    void FillTableList(const std::string& selectedName);
    void ShowSelectedTable();
    void ChooseTable();
    void AddTable();
    void DeleteTable();
    void Accept();
    // Takes the name field's text as the selected table's name; false, with a note, when it
    // cannot stand.
    bool ApplyName();
    void RebuildRow(int row);

    PSequenceDoc& doc;
    PSelectCodonTableDialog* owner;
    PCodonTableList tables;
    int selectedTable = -1;
    PCodonGrid* grid = nullptr;
    PWR_NListButton* tableList = nullptr;
    PWR_NLineText* nameField = nullptr;
    PWR_NTextEdit* note = nullptr;
};
