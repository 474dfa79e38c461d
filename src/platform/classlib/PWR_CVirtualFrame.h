#pragma once
// A view whose subviews live on a virtual area larger than the view; the view shows the part
// of that area from the scroll origin on.
#include "platform/classlib/PWR_CSubview.h"

class PWR_CVirtualFrame : public PWR_CSubview {
public:
    PWR_CVirtualFrame(PWR_CSubview* enclosure, const PWR_CRect& region, UNITS virtualWidth, UNITS virtualHeight);

    UNITS GetVirtualWidth() const { return virtualWidth; }
    UNITS GetVirtualHeight() const { return virtualHeight; }
    void SetVirtualSize(UNITS width, UNITS height);
    // Grows the virtual area to hold the rectangle (virtual coordinates).
    void EnlargeToFit(const PWR_CRect& area);
    // Makes the virtual area just hold the subviews.
    void ShrinkToFit();
    PWR_CPoint GetOrigin() const { return origin; }
    // Shows the virtual area from that point on, kept inside the area.
    virtual void ScrollTo(const PWR_CPoint& point);

    PWR_CPoint GetContentOrigin() const override;
    bool GetContentClip(PWR_CRect* clip) const override;

protected:
    // The part of the view that shows the virtual area (window coordinates).
    virtual PWR_CRect GetViewArea() const { return GetGlobalFrame(); }
    virtual void VirtualSizeChanged() {}
    // Views that belong to the frame itself (scroll bars), not to the virtual area.
    virtual bool IsFrameControl(const PWR_CView*) const { return false; }

private:
    UNITS virtualWidth;
    UNITS virtualHeight;
    PWR_CPoint origin;
};
