#pragma once

#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeSites.h"
#include "enzyme/PEnzymeSites2.h"
#include "enzyme/PSiteSearchResult.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <memory>
#include <string>
#include <vector>

class PScrollPanel;
class PSiteAnalysisDoc;
class PSitesMapView;
class PSitesSequenceStrip;
class PSitesTableSource;
class PWR_CButton;
class PWR_CTable;
class PWR_NScrollText;

// "Restriction Sites" or "Motif Sites": the last search of the kind as a table of sites, the
// sequence with its site labels, a map along the whole sequence, and the items not found,
// chosen with the buttons along the bottom. A snapshot: it copies the search it shows, which the
// next search replaces in the document.
class PSitesWindow : public PWR_PCWindow {
public:
    PSitesWindow(PSiteAnalysisDoc& doc, PEnzymeList::Kind kind);
    ~PSitesWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    void HScroll(int event, UNITS position) override;
    // The opening size on a screen of that size: half of it each way, never below the content.
    static int OpeningWidth(int screenWidth);
    static int OpeningHeight(int screenHeight);
    void SizeWindow(int width, int height) override;
    void UpdateMenus() override;
    void Close() override;

    PEnzymeList::Kind GetKind() const { return kind; }
    long GetCurrentView() const { return currentView; }
    PWR_CTable* GetTable() const { return table; }
    PScrollPanel* GetLabelPanel() const { return labelPanel; }
    PSitesSequenceStrip* GetStrip() const { return strip; }
    PSitesMapView* GetMap() const { return map; }
    PWR_NScrollText* GetNotFoundText() const { return notFound; }
    PWR_CButton* GetViewButton(long command) const;
    const std::vector<PEnzymeSites2>& GetLabels() const { return labels; }
    // The search the window shows, which its report prints.
    const PSiteSearchResult& GetResult() const { return result; }

private:
    void BuildViews();
    void ArrangeLabels();
    void Layout();
    void ShowView(long command);
    void FillView();
    void SetButtons();

    PSiteAnalysisDoc& doc;
    PEnzymeList::Kind kind;
    const PSiteSearchResult result;
    std::vector<PEnzymeSites2> labels;
    const long sequenceLength;
    long currentView;
    long previousView;
    std::unique_ptr<PSitesTableSource> source;
    PWR_CTable* table = nullptr;
    PSitesSequenceStrip* strip = nullptr;
    PScrollPanel* labelPanel = nullptr;
    std::vector<PEnzymeSites2*> labelPointers;
    PSitesMapView* map = nullptr;
    PWR_NScrollText* notFound = nullptr;
    std::vector<PWR_CButton*> viewButtons;
};
