#include "shell/PPreferencesDialog.h"

#include "common/PNumberText.h"
#include "primer/IonEquivalent.h"
#include "primer/PAnalysisSettings.h"
#include "store/PPreferences.h"
#include "shell/PRatingParametersWindow.h"
#include "search_gui/PBackgroundDialog.h"
#include "shell/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr long kPreferencesHelpTopic = 11;

struct Row {
    UNITS y;
    const char* label;
    int maxChars;
    const char* pattern;
    double low;
    double high;
    bool real;
    const char* unit;
};

constexpr const char* kWhole = "[0-9]*";
constexpr const char* kReal = "[0-9]*[.]?[0-9]*";
constexpr Row kRows[] = {
    {7, "Default Primer Length: ", 16, kWhole, 10, 70, false, "bp"},
    {37, "Maximum Number of Pairs Searched: ", 16, kWhole, 10, 1000, false, ""},
    {67, "Nucleic Acid Concentration: ", 24, kReal, PPreferences::kNucleicAcidLimits.lowest,
     PPreferences::kNucleicAcidLimits.highest, true, "pM"},
    {97, "Monovalent Ion Concentration: ", 24, kReal, PPreferences::kMonovalentLimits.lowest,
     PPreferences::kMonovalentLimits.highest, true, "mM"},
    {127, "Free Mg\u00B2\u207A Concentration: ", 16, kReal, PPreferences::kMagnesiumLimits.lowest,
     PPreferences::kMagnesiumLimits.highest, true, "mM"},
    {187, "Temperature for Free Energy Calculation: ", 16, kReal, 0.0, 100.0, true, "\u00B0C"},
    {217, "dNTP Concentration: ", 16, kReal, PPreferences::kDntpLimits.lowest, PPreferences::kDntpLimits.highest, true,
     "mM"},
};
constexpr UNITS kTotalRow = 157;
constexpr UNITS kModelRow = 250;
constexpr UNITS kSaltRow = 282;
constexpr UNITS kRatingRow = 312;
constexpr UNITS kBackgroundRow = 342;
constexpr UNITS kPanelBottom = 370;

} // namespace

float PPreferencesDialog::TotalNaEquivalent(float monovalent, float magnesium)
{
    return PPreferences::TotalNaEquivalent(monovalent, magnesium);
}

PPreferencesDialog::PPreferencesDialog(PSequenceDocument& document)
    : PWR_PCWindow(&document, MakeScreenRect(440, kPanelBottom + 40), "Preferences", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow()),
      sequenceDocument(document)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CRect local = GetLocalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 10, local.right - 10, kPanelBottom));
    BuildRows(panel);
    BuildButtons(panel->GetFrame());
    FillFromPreferences();
    fields[PrimerLength]->SetKeyFocus();
    DrawNow();
    DoModal();
}

void PPreferencesDialog::BuildRows(PWR_CSubview* panel)
{
    int field = 0;
    for (const Row& row : kRows) {
        if (row.y > kTotalRow && total == nullptr) {
            totalLabel = new PWR_CText(panel, PWR_CPoint(5, kTotalRow), "");
            total = new PWR_CText(panel, PWR_CPoint(270, kTotalRow), "");
            new PWR_CText(panel, PWR_CPoint(340, kTotalRow), "mM");
        }
        new PWR_CText(panel, PWR_CPoint(5, row.y), row.label);
        auto* entry = new PWR_PNLineText(panel, PWR_CRect(270, row.y - 2, 335, row.y + 18), "", row.maxChars);
        entry->SetValidation(row.pattern, row.low, row.high, row.real);
        fields[static_cast<std::size_t>(field++)] = entry;
        if (row.unit[0] != '\0')
            new PWR_CText(panel, PWR_CPoint(340, row.y + (row.y == 187 ? 1 : 0)), row.unit);
    }
    BuildModelRows(panel);
    new PWR_CButton(panel, PWR_CRect(30, kRatingRow, 170, kRatingRow + 24), "Rating Parameters",
                    CommandIds::kRatingParametersCommand);
    new PWR_CButton(panel, PWR_CRect(190, kRatingRow, 330, kRatingRow + 24), "Background...",
                    PBackgroundDialog::kOpenCommand);
    backgroundSummary = new PWR_CText(panel, PWR_CPoint(30, kBackgroundRow), "");
}

void PPreferencesDialog::BuildModelRows(PWR_CSubview* panel)
{
    modelList = BuildList(panel, kModelRow, "Thermodynamic model: ", {"Classic", "Unified"});
    saltList = BuildList(panel, kSaltRow, "Salt correction: ",
                         {"SantaLucia 1998 + von Ahsen", "Owczarzy 2004 + von Ahsen", "Owczarzy 2008 (Mg\u00B2\u207A, dNTP)"});
    for (PWR_NListButton* list : {modelList, saltList})
        list->SetCommand(kModelChosenCommand);
}

PWR_NListButton* PPreferencesDialog::BuildList(PWR_CSubview* panel, UNITS y, const char* label,
                                                std::initializer_list<const char*> items)
{
    new PWR_CText(panel, PWR_CPoint(5, y + 3), label);
    // Wide enough for "Owczarzy 2008 (Mg²⁺, dNTP)" beside the arrow.
    auto* list = new PWR_NListButton(panel, PWR_CRect(170, y, 410, y + 24));
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetBackgroundColor(COLOR_WHITE);
    list->SetEnvironment(environment);
    for (const char* item : items)
        list->Add(item);
    return list;
}

void PPreferencesDialog::BuildButtons(const PWR_CRect& panelFrame)
{
    UNITS x = 25;
    for (const auto& [image, command] :
         {std::pair{2005L, CommandIds::kDefaultsCommand}, std::pair{900L, CommandIds::kOkCommand},
          std::pair{901L, CommandIds::kCancelCommand}, std::pair{902L, CommandIds::kHelpCommand}}) {
        auto* button = new PWR_CButton(this, PWR_CPoint(x, panelFrame.bottom + 2), image, command);
        x = button->GetFrame().right + 30;
    }
}

void PPreferencesDialog::FillFromPreferences()
{
    if (const PPreferences* preferences = PPreferences::GetCurrent()) {
        ShowValues(*preferences);
        offTarget = preferences->offTargetDefault;
    }
    PBackgroundDialog::ShowSummary(*backgroundSummary, offTarget);
}

void PPreferencesDialog::ShowValues(const PPreferences& preferences)
{
    fields[PrimerLength]->SetText(std::to_string(preferences.defaultPrimerLength));
    fields[MaxPairs]->SetText(std::to_string(preferences.maxPairsSearched));
    fields[NucleicAcid]->SetText(PNumberText::Of("%.1f", preferences.nucleicAcidConcentration));
    fields[Monovalent]->SetText(PNumberText::Of("%.1f", preferences.monovalentIonConcentration));
    fields[Magnesium]->SetText(PNumberText::Of("%.1f", preferences.freeMgConcentration));
    fields[Temperature]->SetText(PNumberText::Of("%.1f", preferences.freeEnergyTemperature));
    fields[Dntp]->SetText(PNumberText::Of("%.2f", preferences.dntpConcentration));
    modelList->SelectItem(preferences.thermodynamicModel);
    saltList->SelectItem(preferences.saltCorrection);
    ShowTotal();
}

// The figure the chosen model reads, as the fields and lists stand now.
void PPreferencesDialog::ShowTotal()
{
    const PPreferences* current = PPreferences::GetCurrent();
    const PPreferences edited = Edited(current != nullptr ? *current : PPreferences::MakeDefaults());
    const IonEquivalent::Shown shown =
        IonEquivalent::Of(edited.AnalysisConditionsFrom(PAnalysisSettings::Current().GetConditions()));
    totalLabel->SetText(shown.label);
    total->SetText(PNumberText::Of("%.1f", shown.millimolar));
}

void PPreferencesDialog::SetDefaults()
{
    ShowValues(PPreferences::MakeDefaults());
}

void PPreferencesDialog::OpenBackground()
{
    new PBackgroundDialog(offTarget);
    PBackgroundDialog::ShowSummary(*backgroundSummary, offTarget);
}

PPreferences PPreferencesDialog::Edited(const PPreferences& base) const
{
    PPreferences edited(base);
    edited.defaultPrimerLength = std::atoi(fields[PrimerLength]->GetText().c_str());
    edited.maxPairsSearched = std::atoi(fields[MaxPairs]->GetText().c_str());
    edited.nucleicAcidConcentration = std::atof(fields[NucleicAcid]->GetText().c_str());
    edited.monovalentIonConcentration = static_cast<float>(std::atof(fields[Monovalent]->GetText().c_str()));
    edited.freeMgConcentration = static_cast<float>(std::atof(fields[Magnesium]->GetText().c_str()));
    edited.totalNaEquivalent = TotalNaEquivalent(edited.monovalentIonConcentration, edited.freeMgConcentration);
    edited.freeEnergyTemperature = static_cast<float>(std::atof(fields[Temperature]->GetText().c_str()));
    edited.dntpConcentration = static_cast<float>(std::atof(fields[Dntp]->GetText().c_str()));
    edited.thermodynamicModel = std::max(modelList->GetSelectPosition(), 0);
    edited.saltCorrection = std::max(saltList->GetSelectPosition(), 0);
    edited.offTargetDefault = offTarget;
    return edited;
}

void PPreferencesDialog::Store()
{
    PPreferences* preferences = PPreferences::GetCurrent();
    if (preferences == nullptr)
        return;
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    PPreferences edited = Edited(*preferences);
    DoChangeModel(sequenceDocument.GetPreferencesController().GetId(), this, CommandIds::kPreferencesChanged, &edited);
    // Written at once: a program that ends without its windows must not start again with the old settings.
    sequenceDocument.GetDoc().StorePreferences();
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
}

void PPreferencesDialog::DoCommand(long command, void* data)
{
    if (DialogDoCancelOrHelp(*this, command, kPreferencesHelpTopic))
        return;
    switch (command) {
    case CommandIds::kDefaultsCommand:
        SetDefaults();
        return;
    case CommandIds::kOkCommand:
        if (!CheckValidEntry())
            return;
        Store();
        Close();
        return;
    case CommandIds::kRatingParametersCommand:
        new PRatingParametersWindow(sequenceDocument);
        return;
    case PBackgroundDialog::kOpenCommand:
        OpenBackground();
        return;
    case kModelChosenCommand:
        ShowTotal();
        return;
    case NULLcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PPreferencesDialog::Key(const PWR_CKey& key)
{
    const PWR_CView* focus = GetDeepKeyFocus();
    if (focus == fields[Monovalent] || focus == fields[Magnesium] || focus == fields[Dntp])
        ShowTotal();
    PWR_PCWindow::Key(key);
}

void PPreferencesDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
