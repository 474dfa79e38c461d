#pragma once
// The "Graphical Sequence Analysis" window: the melting temperature or the GC% of every window
// of primer length, or the stability of every window of five letters, along the design's working
// sequence, as a graph whose cross-hair reads out the base number and the value. Three buttons
// switch between the profiles; a change of preferences computes the shown one again.
#include "primer_gui/PDependentWindow.h"

#include <vector>

class PGraph;
class PGraphOwner;
class PWR_CButton;
class PWR_CText;

class PGraphicalAnalysisWindow : public PDependentWindow {
public:
    // The profiles, by the commands of their buttons.
    static constexpr long kTmCommand = 272;
    static constexpr long kGcCommand = 273;
    static constexpr long kStabilityCommand = 274;
    static constexpr int kStabilityWindow = 5;

    // Shows no graph until one is selected.
    explicit PGraphicalAnalysisWindow(PGraphOwner& owner);

    // Kind 0 GC%, 1 melting temperature, 2 stability; other kinds do nothing.
    void SelectGraph(int kind);
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    void UpdateMenus() override;
    void SizeWindow(int width, int height) override;

    long GetCurrentKind() const { return currentKind; }
    PGraph* GetGraph() const { return graph; }
    PWR_CText* GetTitleText() const { return titleText; }
    PWR_CText* GetSubtitleText() const { return subtitleText; }
    PWR_CText* GetValueLabel() const { return valueLabel; }
    PWR_CText* GetPositionReadout() const { return positionReadout; }
    PWR_CText* GetValueReadout() const { return valueReadout; }
    const std::vector<float>& GetProfile() const { return profile; }

private:
    static PWR_CRect GraphRect(const PWR_CRect& frame);
    void BuildLegend(const PWR_CRect& graphArea);
    void BuildButtons(UNITS left, UNITS top);
    void DisableForeignItems();
    void ShowProfile(long command);

    PGraphOwner& owner;
    long currentKind = 0;
    std::vector<float> profile;
    PGraph* graph = nullptr;
    PWR_CRect graphRect;
    PWR_CText* titleText = nullptr;
    PWR_CText* subtitleText = nullptr;
    PWR_CText* valueLabel = nullptr;
    PWR_CText* positionReadout = nullptr;
    PWR_CText* valueReadout = nullptr;
    PWR_CButton* gcButton = nullptr;
    PWR_CButton* tmButton = nullptr;
    PWR_CButton* stabilityButton = nullptr;
};
