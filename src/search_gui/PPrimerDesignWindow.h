#pragma once
// The primer design window: the current pair of the design document shown as the sequence strip
// with the current primer on it, the product map, the primer information table and the
// structure panel, with the commands of the design menu bar that the window answers itself
// (the strand shown, Find and Find Next, copying a primer). Other windows hand it a pair
// through ShowPrimers; the window keeps no primers of its own.
#include "primer_gui/PDependentWindow.h"
#include "primer_gui/PPrimerPropertiesPanel.h"
#include "primer_gui/PStructurePanel.h"
#include "search_gui/PPrimerInfoTable.h"

#include <cstdint>
#include <string>

class PAlignmentRowsView;
class PCPrimer;
class PDesignStrip;
class PPair;
class PPrimerDesignDoc;
class PWR_CButton;
class PWR_CController;
class PWR_CText;
class PWR_CVariableGrid;
class PWR_PShadowRect;

class PPrimerDesignWindow : public PDependentWindow {
public:
    // The structure the panel shows: 0 to 2 the sense primer's hairpins, dimers, false priming
    // sites, 3 to 5 the anti-sense primer's, 6 the cross dimers.
    static constexpr int kCrossDimerSelection = 6;

    // document: the class-library document the window belongs to, which answers the design
    // menu's document commands; design: its records.
    PPrimerDesignWindow(PWR_CDocument* document, PPrimerDesignDoc& design);
    ~PPrimerDesignWindow() override;

    // Copies the pair's primers (either may be missing) into the document's current pair and
    // shows it under the analysis conditions in force, its cross dimers found again; with
    // scroll the strip moves to the current strand's primer.
    void ShowPrimers(const PPair& pair, bool scroll);
    // The count of the current pair's products in the In-silico PCR window's last background,
    // and that background's name; both empty hide the line.
    void ShowOffTargets(const std::string& count, const std::string& background);
    std::string GetOffTargetText() const;
    // The design's amino-acid line was made again.
    void ShowTranslation() { ShowStrip(false); }

    // The window follows the preferences posted through the controller: both primers are
    // analysed again under them.
    void ListenToPreferences(PWR_CController& controller);
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long item, bool shift = false, bool control = false) override;
    void Close() override;

    PPrimerDesignDoc& GetDesign() const { return design; }
    PDesignStrip& GetStrip() const { return *strip; }
    const PPrimerInfoTable::Cells& GetInfoCells() const { return infoCells; }
    PWR_CButton* GetSenseSwitch() const { return senseSwitch; }
    PWR_CButton* GetAntisenseSwitch() const { return antisenseSwitch; }
    // The structure buttons, sense row then anti-sense row, and the cross-dimer button.
    PWR_CButton* GetStructureButton(int selection) const;
    const PStructurePanel::Items& GetStructureItems() const { return structureItems; }
    static int GetStructureSelection() { return structureSelection; }
    const std::string& GetLastPattern() const { return lastPattern; }
    // "Minority" or "Majority" beside the strip of a consensus design; nullptr for one sequence.
    const PWR_CText* GetConsensusLabel() const { return consensusLabel; }
    bool IsMajorityShown() const { return majorityShown; }
    // The aligned sequences under the strip of a consensus design; nullptr for one sequence.
    PAlignmentRowsView* GetAlignmentRows() const { return alignmentRows; }
    // The window's title: what it designs on, "Primer Design - " and the name of the sequence,
    // or of the alignment with " (consensus)".
    static std::string TitleFor(const PPrimerDesignDoc& design);
    // The window's opening width on a screen of that width: five eighths of it, and never
    // narrower than its content.
    static UNITS OpeningWidth(UNITS screenWidth);
    void SizeWindow(int width, int height) override;
    // What Copy puts on the clipboard for a primer: its 5' to 3' letters between the end labels.
    static std::string ClipboardText(const PCPrimer& primer);

private:
    void BuildPrimerBox();
    void BuildToolButtons(UNITS left);
    void BuildDirectSelect(UNITS top);
    void BuildTable(UNITS top);
    void BuildStructurePanel(UNITS top);
    void SetUpMenus();
    void TakePrimer(PCPrimer* current, const PCPrimer* taken);
    void RefreshPair(bool scroll);
    void ShowPrimer(PCPrimer& primer);
    void ReplaceCrossDimerButton();
    void ShowStrip(bool moveBar);
    void ChooseStrand(bool antisense);
    void Find(bool next);
    void SwitchConsensus(bool majority);
    bool ConsensusGapUnderPrimer(bool majority) const;
    void CopyPrimer(bool sense);
    void StructureCommand(long command, PWR_CButton* button);
    void ShowStructure(int selection);
    void OpenStructureReport(int selection);
    void DirectSelect(int32_t boundary);
    int SelectionOf(const PWR_CButton* button) const;

    PPrimerDesignDoc& design;
    PWR_CButton* senseSwitch = nullptr;
    PWR_CButton* antisenseSwitch = nullptr;
    PWR_PShadowRect* productMap = nullptr;
    PDesignStrip* strip = nullptr;
    PWR_CText* consensusLabel = nullptr;
    PAlignmentRowsView* alignmentRows = nullptr;
    bool majorityShown = false;
    PWR_PShadowRect* tableBox = nullptr;
    PWR_CVariableGrid* infoGrid = nullptr;
    PWR_CText* offTargetLine = nullptr;
    PPrimerInfoTable::Cells infoCells{};
    PWR_PShadowRect* structurePanel = nullptr;
    PWR_CVariableGrid* structureGrid = nullptr;
    PWR_CVariableGrid* crossDimerGrid = nullptr;
    PPrimerPropertiesPanel::Marks structureButtons{};
    PWR_CButton* crossDimerButton = nullptr;
    PStructurePanel::Items structureItems{};
    // The button the user pressed last; -1 when the remembered selection stands.
    int pressedSelection = -1;
    std::string lastPattern;

    // One for all design windows; back to 0 whenever one is destroyed.
    static int structureSelection;
};
