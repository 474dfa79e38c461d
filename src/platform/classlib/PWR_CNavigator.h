#pragma once
// The tab stops of a window in the order Tab visits them; Shift+Tab (back-tab) goes the other
// way. A window without stops visits its controls in the order they were made.
#include <vector>

class PWR_CSubview;
class PWR_CView;

class PWR_CNavigator {
public:
    void ClearTabStops() { stops.clear(); }
    void InsertTabStop(PWR_CView* view);
    // Adds every control in the holder that takes the focus, in creation order.
    void AppendSubviews(PWR_CSubview* holder);
    void RemoveTabStop(PWR_CView* view);
    int TabStopCount() const { return static_cast<int>(stops.size()); }
    // The stop after (or before) the current one among those that can take the focus now;
    // null when none can.
    PWR_CView* Next(const PWR_CView* current, bool forward) const;
    // Gives the focus to the first stop that can take it.
    void InitFocus() const;

private:
    std::vector<PWR_CView*> stops;
};
