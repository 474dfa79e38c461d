#pragma once
// The "Add Enzyme", "Edit Enzyme", "Add Motif" or "Edit Motif" dialog: one record's name, its
// recognition site or motif and, for an enzyme, its heat inactivation, for a motif, its
// description. OK checks the name and the site and writes them into the record; a new record
// then joins the editing copy, selected for analysis.

#include "enzyme/PEnzymeList.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <cstdint>
#include <memory>

class PEnzyme;
class PEnzymeEntryLineText;
class PEnzymeListEdit;
class PWR_NCheckBox;

class PEditEnzymeDialog : public PWR_PCWindow {
public:
    static constexpr const char* heatText = "Heat inactivated by 20' at 65 ";
    static constexpr const char* degreeText = "\u00B0C";

    // Add: runs the dialog for the new record, which joins `list` on OK and is destroyed
    // otherwise. Made with new, the class library deletes it.
    PEditEnzymeDialog(PEnzymeListEdit& list, std::unique_ptr<PEnzyme> newRecord, std::uint16_t& nameChanged);
    // Edit: runs the dialog for a record of `list`; OK sets `nameChanged` when it renamed it.
    PEditEnzymeDialog(PEnzymeListEdit& list, PEnzyme& record, std::uint16_t& nameChanged);
    ~PEditEnzymeDialog() override;

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PEnzymeEntryLineText* GetNameField() const { return nameField; }
    PEnzymeEntryLineText* GetSiteField() const { return siteField; }
    PEnzymeEntryLineText* GetDescriptionField() const { return descriptionField; }
    PWR_NCheckBox* GetHeatBox() const { return heatBox; }

private:
    // The record is `existing`, or the new record when there is none.
    PEditEnzymeDialog(PEnzymeListEdit& list, PEnzyme* existing, std::unique_ptr<PEnzyme> newRecord,
                      std::uint16_t& nameChanged);
    void BuildControls();
    void ShowRecord();
    // Each shows its notes and answers whether it refused the entry.
    bool CheckName() const;
    bool CheckSite() const;
    void Accept();
    PEnzymeEntryLineText* FocusedField() const;
    void CopyOrCut(PEnzymeEntryLineText& field, bool cut);
    void Paste(PEnzymeEntryLineText& field);

    PEnzymeListEdit& list;
    std::unique_ptr<PEnzyme> newRecord;
    PEnzyme& record;
    std::uint16_t& nameChanged;
    PEnzymeList::Kind kind;
    PEnzymeEntryLineText* nameField = nullptr;
    PEnzymeEntryLineText* siteField = nullptr;
    PEnzymeEntryLineText* descriptionField = nullptr;
    PWR_NCheckBox* heatBox = nullptr;
};
