#pragma once
// The raised panel of the primer windows, with an optional caption and a movable mark: a frame
// about 3 units wide around a rectangle of its window, with which the window points at a
// stretch of what the panel shows. The mark is state, drawn over the window last in every
// paint; DrawMark shows or hides it, so calling it twice leaves the window as it was. A new box
// counts its mark as shown, at the empty rectangle, which marks nothing: to move the mark its
// owner calls DrawMark, SetMarkRect, DrawMark.
#include "platform/classlib/PWR_PShadowRect.h"

class PWR_CWindow;

class PCaptionBox : public PWR_PShadowRect {
public:
    // The band of the mark lies between the mark rectangle and this much outside it.
    static constexpr UNITS kMarkBand = 3;

    // window: where the mark is drawn (the window that holds the panel). An empty caption
    // leaves the panel covering the whole frame.
    PCaptionBox(PWR_CWindow* window, PWR_CSubview* parent, const PWR_CRect& frame, const std::string& caption = "");
    ~PCaptionBox() override;

    // In the drawing window's coordinates; draws nothing.
    void SetMarkRect(const PWR_CRect& rect) { markRect = rect; }
    // Shows the mark at the mark rectangle, or takes it away when it shows.
    void DrawMark();
    bool IsMarkShown() const { return markShown; }
    // The mark's owner among the window's overlay marks.
    long MarkOwner() const;

private:
    PWR_CWindow* drawingWindow;
    PWR_CRect markRect;
    bool markShown = true;
};
