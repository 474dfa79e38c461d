#pragma once
// The "Internal Stability" window: the stability of every 5-letter window along one primer
// (the free energy of its pairs with the sign reversed), graphed above the primer's letters.
// It shows the primer as it was when the window opened (a new primer needs a new window)
// under the conditions of then, except that a change of the thermodynamic model graphs it anew
// under the model named in its title.
#include "primer_gui/PDependentWindow.h"

#include "platform/classlib/PWR_CRect.h"

#include <string>
#include <vector>

class PCPrimer;
class PGraph;
class PGraphOwner;
class PWR_CText;

class PInternalStabilityWindow : public PDependentWindow {
public:
    static constexpr int kWindowLength = 5;

    PInternalStabilityWindow(PGraphOwner& owner, const PCPrimer& primer);

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    void UpdateMenus() override;

    PGraph* GetGraph() const { return graph; }
    PWR_CText* GetTitleText() const { return titleText; }
    PWR_CText* GetPositionReadout() const { return positionReadout; }
    PWR_CText* GetValueReadout() const { return valueReadout; }
    const std::vector<float>& GetProfile() const { return profile; }

private:
    void BuildTexts(const PWR_CRect& graphRect, bool sense);
    void BuildReadoutPanel(const PWR_CRect& graphRect);
    void DisableForeignItems(bool alignmentDesign);
    // The graph of the stabilities under the preferences in force.
    void ShowStability();

    PGraphOwner& owner;
    const std::string letters;
    const bool sense;
    PWR_CRect graphRect;
    std::vector<float> profile;
    PGraph* graph = nullptr;
    PWR_CText* titleText = nullptr;
    PWR_CText* positionReadout = nullptr;
    PWR_CText* valueReadout = nullptr;
};
