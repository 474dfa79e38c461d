#pragma once
// The "Search Results" window: the sense primers, the anti-sense primers or the pairs that the
// design document's last search found, one list at a time, in a PSearchResultGrid. A header
// click sorts the shown list, a Mark box ticks its item for printing and a row click loads the
// item into the primer design window. File > Export Search Results writes the lists, in their
// shown order, as the command line's rows. At most one exists; the design document records it.
#include "primer_gui/PDependentWindow.h"
#include "widgets/PExportFile.h"

#include <array>
#include <cstddef>
#include <string>

class PPrimerDesignDoc;
class PPrimerDesignWindow;
class PSearchResultGrid;
class PWR_CController;
class PWR_CRadioGroup;
class PWR_CText;
class PWR_CVariableGrid;
class PWR_PShadowRect;
class RWSortedVector;

class PSearchResultsWindow : public PDependentWindow {
public:
    enum View { kPairsView = 0, kSenseView = 1, kAntisenseView = 2, kNoView = 3 };
    // The view on show, read by the row fillers.
    static int itsShownView;

    // The window's rectangle for a screen of that size, in logical units: right of the screen,
    // three quarters of its height, so that the grid shows many rows at once.
    static PWR_CRect DefaultRect(UNITS screenWidth, UNITS screenHeight);

    // The window follows the preferences through their controller, when there is one.
    PSearchResultsWindow(PWR_CDocument* document, PPrimerDesignDoc& design, const PWR_CRect& region,
                         PWR_CController* preferences);
    ~PSearchResultsWindow() override;
    // Every list goes back to rating order.
    void Close() override;

    // The view buttons and the first view follow the document's lists; the view is built anew.
    void ResetView();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long item, bool shift = false, bool control = false) override;
    void UpdateMenus() override;
    // A change of the preferences may leave the lists with figures of earlier ones.
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;

    // The row callbacks of the grid: the primer rows of the Sense and Anti-sense views and the
    // pair rows of the Pairs view. The fillers take the design document as their context.
    static void BuildPrimerRow(PWR_CVariableGrid* grid, PWR_CView** cells);
    static int FillPrimerRow(void* context, long item, PWR_CView** cells);
    static void BuildPairRow(PWR_CVariableGrid* grid, PWR_CView** cells);
    static int FillPairRow(void* context, long item, PWR_CView** cells);

    PSearchResultGrid* GetGrid() const { return grid; }
    PWR_CRadioGroup* GetViewButtons() const { return viewButtons; }
    long GetViewButton(View view) const { return buttonIds[std::size_t(view)]; }
    std::string GetCountsText() const;
    PWR_CVariableGrid* GetHeader(View view) const { return view == kPairsView ? pairsHeader : primersHeader; }

private:
    void BuildViewButtons();
    void BuildPanel();
    PWR_CVariableGrid* BuildHeader(bool pairs);
    void ShowView(View view);
    void BuildGrid(View view);
    void Sort(int criterion);
    void LoadClickedItem();
    void Mark(PWR_CView* box, bool marked);
    void ChooseFromMenu(View view);
    void CoupleStrand();
    void Export(PExportFile::Kind kind);
    // The title says when the lists were found under earlier preferences.
    void ShowWhenFound();
    RWSortedVector* ListOf(int view) const;
    PPrimerDesignWindow* DesignWindow() const;

    PPrimerDesignDoc& design;
    PWR_CRadioGroup* viewButtons = nullptr;
    std::array<long, 3> buttonIds{};
    PWR_PShadowRect* countsStrip = nullptr;
    PWR_CText* countsLine = nullptr;
    PWR_PShadowRect* panel = nullptr;
    UNITS panelTop = 0;
    PWR_CVariableGrid* pairsHeader = nullptr;
    PWR_CVariableGrid* primersHeader = nullptr;
    PSearchResultGrid* grid = nullptr;
    // The criterion each view's list was last sorted by here: Pairs, Sense, Anti-sense.
    std::array<int, 3> remembered{1, 1, 1};
};
