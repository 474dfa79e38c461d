#pragma once
// The "Activity" window: the molecular weight and the activity per OD of the two primers of
// the current pair, read-only. It runs modally inside its constructor.
#include "platform/classlib/PWR_PCWindow.h"

#include <string>

class PCPrimer;
class PPair;
class PWR_CVariableGrid;

class POpticalActivityWindow : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 19;

    // The pair must hold both primers; made with new, the class library deletes it.
    explicit POpticalActivityWindow(const PPair& pair);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    // A figure as the window shows it.
    static std::string Figure(float value);

private:
    void AddLabels(PWR_CVariableGrid& grid);
    void AddFigures(PWR_CVariableGrid& grid, const PCPrimer& primer, int column);
};
