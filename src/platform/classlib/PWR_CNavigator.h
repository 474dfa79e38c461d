#pragma once
// The tab stops of a window in the order Tab visits them; Shift+Tab (back-tab) goes the other
// way, and further keys may be given a direction. A window without stops visits its controls in
// the order they were made.
#include <map>
#include <vector>

class PWR_CSubview;
class PWR_CView;

class PWR_CNavigator {
public:
    enum Direction { FORWARD = 0, BACKWARD = 180 };

    PWR_CNavigator();

    void ClearTabStops() { stops.clear(); }
    // The key (a virtual key) moves the focus one stop in the direction.
    void DefineMovement(int virtualKey, Direction direction);
    // Whether the key moves the focus, and which way.
    bool FindMovement(int virtualKey, bool* forward) const;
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
    std::map<int, Direction> movements;
};
