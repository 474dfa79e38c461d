#pragma once
// The Multiplex/Nested Primers window of a design document: primers of the last search's
// locations, clicked on the map, and primers typed through Add Primer form one set; the table
// lists it (sense rows in navy, anti-sense rows in maroon) and the most stable of the cross
// dimers among its primers shows under it, kept up to date as primers come and go. One window
// per document; a new search's results close it. File > Export Multiplex Set writes a row a
// member with the command line's figures.
#include "primer_gui/PDependentWindow.h"
#include "primer/AnalysisConditions.h"
#include "primer_gui/PStructurePanel.h"
#include "search_gui/PMultiplexMap.h"
#include "widgets/PExportFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PCaptionBox;
class PMultiplexOverview;
class PMultiplexSet;
class PMultiplexTableSource;
class PPrimerDesignDoc;
class PPrimerDesignDocument;
class PWR_CButton;
class PWR_CMenuButton;
class PWR_CScroller;
class PWR_CTable;
class PWR_CText;

class PMultiplexWindow : public PDependentWindow {
public:
    static constexpr long kHelpTopic = 17;
    static constexpr int kWidth = 602;
    static constexpr int kHeight = 430;

    // The window's opening height on a screen of that height: seven tenths of it, so that the
    // table shows many rows, and never less than its content.
    static UNITS OpeningHeight(UNITS screenHeight);

    explicit PMultiplexWindow(PPrimerDesignDocument& owner);
    ~PMultiplexWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long item, bool shift = false, bool control = false) override;
    // A change of the preferences that changes the analysis conditions figures the set anew
    // under them; the title names the model in force.
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    // Delete Primer follows the table's chosen rows, Print the set; the buttons follow both.
    void UpdateMenus() override;

    // A click on the map named a base of a lane: the location there enters or leaves the set.
    void ClickLocation(PMultiplexMap::Lane lane, std::int32_t index);

    const PMultiplexSet& GetSet() const { return *set; }
    PPrimerDesignDocument& GetOwner() const { return owner; }
    PWR_CTable* GetTable() const { return table; }
    PMultiplexMap& GetMap() const { return *map; }
    PMultiplexOverview& GetOverview() const { return *overview; }
    PCaptionBox& GetOverviewBox() const { return *overviewBox; }
    const PStructurePanel::Items& GetStructureItems() const { return structureItems; }
    // Which members' cross dimers were not looked for, and why; empty when every member's were.
    const std::string& GetUncheckedNote() const;
    // The note's text: the first of the set's notes, with a count of any others.
    static std::string UncheckedNoteText(const std::vector<std::string>& notes);

private:
    void BuildOverview();
    void BuildMap();
    void BuildLowerPanel();
    void BuildButtons();
    // The table, the cross-dimer display and the map show the set as it is now.
    void UpdateSet();
    void MoveOverviewMark();
    void AddPrimer();
    void DeleteChosenRows();
    void Export(PExportFile::Kind kind) const;
    // False when the set's figures are already those of the conditions in force.
    bool FollowTheConditionsInForce();

    PPrimerDesignDocument& owner;
    PPrimerDesignDoc& design;
    std::unique_ptr<PMultiplexSet> set;
    std::unique_ptr<PMultiplexTableSource> source;
    PCaptionBox* overviewBox = nullptr;
    PMultiplexOverview* overview = nullptr;
    PMultiplexMap* map = nullptr;
    PCaptionBox* tableBox = nullptr;
    PWR_CTable* table = nullptr;
    PCaptionBox* crossDimerBox = nullptr;
    PWR_CScroller* scroller = nullptr;
    PStructurePanel::Items structureItems{};
    PWR_CText* uncheckedNote = nullptr;
    PWR_CMenuButton* addButton = nullptr;
    PWR_CMenuButton* deleteButton = nullptr;
    PWR_CMenuButton* printButton = nullptr;
    bool constructing = true;
    AnalysisConditions figuredUnder;
};
