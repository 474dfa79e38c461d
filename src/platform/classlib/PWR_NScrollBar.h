#pragma once
// A native scroll bar. Its moves reach the enclosure's VScroll or HScroll with the event code
// (SC_LINE_UP ... SC_THUMBTRACK) and the new position.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_NScrollBar : public PWR_CNativeView {
public:
    enum Direction { VERTICAL, HORIZONTAL };
    PWR_NScrollBar(PWR_CSubview* enclosure, const PWR_CRect& region, Direction direction = VERTICAL);

    bool ClassCanGetKeyFocus() const override { return false; }
    void SetRange(int low, int high);
    int GetLow() const;
    int GetHigh() const;
    void SetPosition(int position);
    int GetPosition() const;
    void SetLineStep(int step);
    void SetPageStep(int step);
    // Acts as the user's scroll action with that event code.
    void Scroll(int event);
    // Scrolls as the wheel turned over the bar would (120 a notch, positive upwards).
    void Wheel(int delta);

private:
    void Report(int event);

    Direction direction;
    int lastEvent = SC_THUMB;
};
