#pragma once
// The "Align" dialog: the names of all open sequences, the names chosen for the alignment (at
// first all of them), buttons that move names between the two lists, the aligner's parameters,
// and OK, which checks the choice, writes the aligner's input file and starts the run. Each line
// stands for one record, so records of one name are listed and aligned apart.

#include "align/PAlignInputFile.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "store/PSequence.h"

#include <vector>

class PAlignHost;
class PSequenceDoc;
class PWR_CButton;
class PWR_NListBox;
class PWR_PShadowRect;

class PAlignDialog : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 44;

    // Builds the dialog and runs it modally; returns when it has closed.
    PAlignDialog(PSequenceDoc& doc, PAlignHost& host);

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_NListBox* GetAllList() const { return allList; }
    PWR_NListBox* GetSelectedList() const { return selectedList; }
    PWR_CButton* GetOkButton() const { return okButton; }

private:
    PWR_NListBox* BuildList(PWR_PShadowRect*& panel, UNITS left, const std::string& caption, long doubleCommand);
    void BuildButtons(const PWR_CRect& firstPanel);
    // A line of a list: the record's name and the record it stands for.
    struct Listed {
        std::string name;
        PSequence::Id id;
    };

    void FillLists();
    static void Show(PWR_NListBox& list, const std::vector<Listed>& lines);
    void ShowChosen();
    void AddChosen();
    void RemoveChosen();
    void UpdateOkButton();
    void OpenParameters();
    void Align();
    // The chosen open sequences, each once, in the order of the chosen list.
    std::vector<PAlignInputFile::Entry> GatherChosen() const;

    PSequenceDoc& doc;
    PAlignHost& host;
    PWR_NListBox* allList = nullptr;
    PWR_NListBox* selectedList = nullptr;
    PWR_CButton* okButton = nullptr;
    // What each list shows, line for line: every open record sorted by name, and those chosen in
    // the same order.
    std::vector<Listed> allLines;
    std::vector<Listed> chosenLines;
};
