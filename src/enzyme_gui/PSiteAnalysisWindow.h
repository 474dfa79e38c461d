#pragma once

#include "enzyme/PEnzymeList.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PCRadioGroup;
class PSiteAnalysisDoc;
class PWR_CButton;
class PWR_NCheckBox;
class PWR_NListBox;
class PWR_PNLineText;

// "Restriction Enzyme Analysis" or "Motif Analysis": the user picks the items to look for and,
// in the document's own window, the stretch of the sequence and how often an item may occur.
// OK stores the choice in the list and starts the search. The opener runs it modally.
class PSiteAnalysisWindow : public PWR_PCWindow {
public:
    struct EnzymeHelp {
        static constexpr long kHelpTopic = 26;
    };
    struct MotifHelp {
        static constexpr long kHelpTopic = 32;
    };
    static constexpr int occurrenceChoices = 6;

    // showRange: the document's own window, with the range and the occurrence filter, which
    // opens the sites window after the search; otherwise the stretch is start .. start + length.
    PSiteAnalysisWindow(PSiteAnalysisDoc& doc, bool showRange, PEnzymeList::Kind kind, std::int32_t start = 0,
                        std::int32_t length = 0);

    void DoCommand(long command, void* data = nullptr) override;
    // After an Edit that OK did not follow, puts the choice back first.
    void Close() override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    // Shows the list's items (with refillAll) and its chosen items.
    void FillLists(bool refillAll);

    PWR_NListBox* GetAllList() const { return allList; }
    PWR_NListBox* GetSelectedList() const { return selectedList; }
    PWR_PNLineText* GetFromField() const { return fromField; }
    PWR_PNLineText* GetToField() const { return toField; }
    PWR_NCheckBox* GetOccurrenceBox() const { return occurrenceBox; }
    PCRadioGroup* GetOccurrenceButtons() const { return occurrenceGroup; }
    long GetOccurrenceButtonId(int occurrences) const { return occurrenceIds[static_cast<std::size_t>(occurrences - 1)]; }
    PWR_CButton* GetOkButton() const { return okButton; }

private:
    void BuildRangeControls();
    void BuildLists(UNITS top, UNITS height);
    void BuildButtons(UNITS listsBottom);
    void SetOccurrenceButtonsEnabled(bool enabled);
    void AddHighlighted();
    void RemoveHighlighted();
    void UpdateOkButton();
    void Accept();
    // False, with the warning shown, when the range fields do not give a stretch.
    bool ReadRange(std::int32_t& first, std::int32_t& last) const;
    int OccurrenceLimit() const;
    void StoreChoice(int occurrenceLimit);
    void OpenFilter();
    // Stores the choice and runs the Edit Enzymes or Edit Motifs window on the list.
    void OpenEditor();
    // The list stays as edited; the choice goes back to the names chosen when Edit was
    // pressed that still exist.
    void RestoreChoiceBeforeEdit();

    PSiteAnalysisDoc& doc;
    PEnzymeList::Kind kind;
    bool showRange;
    std::int32_t start;
    std::int32_t length;
    PWR_NListBox* allList = nullptr;
    PWR_NListBox* selectedList = nullptr;
    PWR_PNLineText* fromField = nullptr;
    PWR_PNLineText* toField = nullptr;
    PWR_NCheckBox* occurrenceBox = nullptr;
    PCRadioGroup* occurrenceGroup = nullptr;
    std::array<long, occurrenceChoices> occurrenceIds{};
    PWR_CButton* okButton = nullptr;
    bool edited = false;
    std::vector<std::string> choiceBeforeEdit;
};
