/*
 * Keeps a scroll origin inside a virtual area and turns it into the offset at which the subviews
 * stand in the window. Each change of the virtual size ends in ScrollTo, which corrects the origin
 * and announces the move.
 */
#include "platform/classlib/PWR_CVirtualFrame.h"

#include <algorithm>

PWR_CVirtualFrame::PWR_CVirtualFrame(PWR_CSubview* enclosure, const PWR_CRect& region, UNITS virtualWidth,
                                     UNITS virtualHeight)
    : PWR_CSubview(enclosure, region), virtualWidth(virtualWidth), virtualHeight(virtualHeight)
{
}

void PWR_CVirtualFrame::SetVirtualSize(UNITS width, UNITS height)
{
    virtualWidth = std::max<UNITS>(width, 0);
    virtualHeight = std::max<UNITS>(height, 0);
    VirtualSizeChanged();
    // A smaller area can leave the old origin out of range; ScrollTo brings it back.
    ScrollTo(origin);
}

void PWR_CVirtualFrame::EnlargeToFit(const PWR_CRect& area)
{
    SetVirtualSize(std::max(virtualWidth, area.right), std::max(virtualHeight, area.bottom));
}

void PWR_CVirtualFrame::ShrinkToFit()
{
    UNITS width = 0;
    UNITS height = 0;
    for (const PWR_CView* view : GetSubviews()) {
        if (IsFrameControl(view))
            continue;
        width = std::max(width, view->GetFrame().right);
        height = std::max(height, view->GetFrame().bottom);
    }
    SetVirtualSize(width, height);
}

void PWR_CVirtualFrame::ScrollTo(const PWR_CPoint& point)
{
    const PWR_CRect area = GetViewArea();
    // An area 500 wide in a view of 200 scrolls up to 300; one narrower than the view stays at 0.
    const UNITS maxX = std::max<UNITS>(0, virtualWidth - area.Width());
    const UNITS maxY = std::max<UNITS>(0, virtualHeight - area.Height());
    const PWR_CPoint wanted(std::clamp<UNITS>(point.x, 0, maxX), std::clamp<UNITS>(point.y, 0, maxY));
    if (wanted == origin)
        return;
    origin = wanted;
    PlacementChanged();
    Invalidate();
}

PWR_CPoint PWR_CVirtualFrame::GetContentOrigin() const
{
    const PWR_CRect area = GetViewArea();
    // With the view at 10 and the origin at 30, content starts at -20, so a subview at 50 shows at
    // 30.
    return {area.left - origin.x, area.top - origin.y};
}

bool PWR_CVirtualFrame::GetContentClip(PWR_CRect* clip) const
{
    if (clip != nullptr)
        *clip = GetViewArea();
    return true;
}
