#pragma once

#include "platform/classlib/PWR_PCWindow.h"
#include "store/POffTargetSettings.h"
#include "store/PPreferences.h"

#include <array>
#include <initializer_list>

class PSequenceDocument;
class PWR_CText;
class PWR_NListButton;
class PWR_PNLineText;

// The "Preferences" window: the primer-search defaults and reaction conditions of the
// program-wide preferences, with the ion figure that the chosen model reads (named by its
// formula) worked out as the user types or chooses.
class PPreferencesDialog : public PWR_PCWindow {
public:
    enum Field { PrimerLength, MaxPairs, NucleicAcid, Monovalent, Magnesium, Temperature, Dntp, FieldCount };
    // Sent by the model and salt correction lists.
    static constexpr long kModelChosenCommand = 10128;

    explicit PPreferencesDialog(PSequenceDocument& document);

    void DoCommand(long command, void* data = nullptr) override;
    void Key(const PWR_CKey& key) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_PNLineText* GetField(Field field) const { return fields[field]; }
    PWR_CText* GetTotalText() const { return total; }
    PWR_CText* GetTotalLabel() const { return totalLabel; }
    // What the Background... button has chosen.
    PWR_CText* GetBackgroundSummary() const { return backgroundSummary; }
    // "Thermodynamic model": Classic, Unified; "Salt correction": the three forms, in the
    // order of the preferences' codes.
    PWR_NListButton* GetModelList() const { return modelList; }
    PWR_NListButton* GetSaltList() const { return saltList; }
    // monovalent + 4 x sqrt(1000 x Mg), in mM.
    static float TotalNaEquivalent(float monovalent, float magnesium);

private:
    void BuildRows(PWR_CSubview* panel);
    void BuildModelRows(PWR_CSubview* panel);
    PWR_NListButton* BuildList(PWR_CSubview* panel, UNITS y, const char* label,
                               std::initializer_list<const char*> items);
    void BuildButtons(const PWR_CRect& panelFrame);
    void FillFromPreferences();
    void ShowValues(const PPreferences& preferences);
    void ShowTotal();
    // The preferences as the fields and lists stand, the rest taken from base.
    PPreferences Edited(const PPreferences& base) const;
    void SetDefaults();
    void OpenBackground();
    void Store();

    PSequenceDocument& sequenceDocument;
    std::array<PWR_PNLineText*, FieldCount> fields{};
    PWR_CText* totalLabel = nullptr;
    PWR_CText* total = nullptr;
    PWR_NListButton* modelList = nullptr;
    PWR_NListButton* saltList = nullptr;
    PWR_CText* backgroundSummary = nullptr;
    POffTargetSettings offTarget;
};
