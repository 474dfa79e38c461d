#pragma once
// The "Select Codon Table" dialog: the reading frame and the codon table in use and, for To
// Protein and To DNA, the shown text translated with them. Its Edit opens the Edit Codon Table
// dialog on the same tables.
#include "platform/classlib/PWR_PCWindow.h"
#include "seqedit/PCodonTableList.h"

class PCRadioGroup;
class PSequenceDoc;
class PTarvelynWindow;
class PWR_NListBox;

class PSelectCodonTableDialog : public PWR_PCWindow {
public:
    // Change Parameters: only the frame and the table change.
    static constexpr long kSettingsOnly = 0;

    // Runs the dialog modally for the command (kSettingsOnly, To DNA or To Protein) and returns
    // when it has closed; made with new, the class library deletes it.
    PSelectCodonTableDialog(PSequenceDoc& doc, long command);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    // The tables the Edit Codon Table dialog starts from and, on its OK, replaces.
    const PCodonTableList& GetTables() const { return tables; }
    int GetSelectedTable() const { return selectedTable; }
    void ReplaceTables(const PCodonTableList& edited);

private:
    void BuildControls();
    void FillTableList();
    void Accept();
    // False when the user kept the windows built on the sequence open.
    bool CloseDependentWindows(PTarvelynWindow& window);

    PSequenceDoc& doc;
    PCodonTableList tables;
    int selectedTable = 0;
    int chosenFrame = 1;
    long command;
    PCRadioGroup* frameGroup = nullptr;
    PWR_NListBox* tableList = nullptr;
};
