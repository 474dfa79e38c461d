#pragma once
// The "Edit Enzymes" or "Edit Motifs" window: lists every record of one list, shows the
// properties of the selected one, and adds, edits and deletes records on an editing copy. OK
// replaces the list with the copy in one change (300) through the list's controller; Cancel
// throws the copy away.

#include "enzyme/PEnzymeList.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <cstdint>
#include <memory>

class PEnzyme;
class PEnzymeListEdit;
class PWR_CButton;
class PWR_CDocument;
class PWR_CText;
class PWR_NListBox;
class PWR_NTextEdit;

class PEditEnzymesWindow : public PWR_PCWindow {
public:
    static constexpr long enzymeHelpTopic = 30;
    static constexpr long motifHelpTopic = 33;

    // Runs the window modally over a copy of `list` and returns when it has closed; OK posts
    // the edited copy to the controller with `controllerId`. Made with new, the class library
    // deletes it.
    PEditEnzymesWindow(PWR_CDocument* document, const PEnzymeList& list, long controllerId);
    ~PEditEnzymesWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_NListBox* GetItemList() const { return itemList; }
    const PWR_CText* GetNameText() const { return nameText; }
    const PWR_CText* GetTopStrand() const { return topStrand; }
    const PWR_CText* GetBottomStrand() const { return bottomStrand; }
    const PWR_CText* GetMotifText() const { return motifText; }
    const PWR_CText* GetHeatText() const { return heatText; }
    const PWR_CText* GetDegreeText() const { return degreeText; }
    PWR_NTextEdit* GetDescriptionBox() const { return descriptionBox; }
    PWR_CButton* GetDeleteButton() const { return deleteButton; }

private:
    void BuildControls();
    void BuildEnzymeProperties(PWR_CSubview& panel);
    void BuildMotifProperties(PWR_CSubview& panel);
    void FillList();
    void ShowSelected();
    void ShowSite();
    void SelectByName(const PEnzyme& record);
    void AddRecord();
    void EditRecord();
    void DeleteRecord();
    void Accept();

    std::unique_ptr<PEnzymeListEdit> workingCopy;
    PEnzymeList::Kind kind;
    long controllerId;
    PEnzyme* current = nullptr;
    int currentIndex = -1;
    std::uint16_t nameChanged = 0;
    PWR_NListBox* itemList = nullptr;
    PWR_CButton* deleteButton = nullptr;
    PWR_CText* nameText = nullptr;
    PWR_CText* topStrand = nullptr;
    PWR_CText* bottomStrand = nullptr;
    PWR_CText* heatText = nullptr;
    PWR_CText* degreeText = nullptr;
    PWR_CText* motifText = nullptr;
    PWR_NTextEdit* descriptionBox = nullptr;
};
