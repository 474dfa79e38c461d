#include "platform/classlib/PWR_CScroller.h"

#include "platform/classlib/PWR_NScrollBar.h"

#include <algorithm>

PWR_CScroller::PWR_CScroller(PWR_CSubview* enclosure, const PWR_CRect& region, UNITS virtualWidth,
                             UNITS virtualHeight)
    : PWR_CVirtualFrame(enclosure, region, virtualWidth, virtualHeight)
{
    IScroller(true, true, true, lineStep, pageStep);
}

void PWR_CScroller::IScroller(bool horizontalBar, bool verticalBar, bool track, UNITS line, UNITS page, bool, bool)
{
    trackThumb = track;
    lineStep = line > 0 ? line : 1;
    pageStep = page > 0 ? page : lineStep;
    if (horizontalBar && horizontal == nullptr)
        horizontal = new PWR_NScrollBar(this, PWR_CRect(0, 0, 1, 1), PWR_NScrollBar::HORIZONTAL);
    if (verticalBar && vertical == nullptr)
        vertical = new PWR_NScrollBar(this, PWR_CRect(0, 0, 1, 1), PWR_NScrollBar::VERTICAL);
    if (!horizontalBar && horizontal != nullptr) {
        delete horizontal;
        horizontal = nullptr;
    }
    if (!verticalBar && vertical != nullptr) {
        delete vertical;
        vertical = nullptr;
    }
    PlaceBars();
}

PWR_CRect PWR_CScroller::GetViewArea() const
{
    PWR_CRect area = GetGlobalFrame();
    if (vertical != nullptr)
        area.right -= barSize;
    if (horizontal != nullptr)
        area.bottom -= barSize;
    return area;
}

void PWR_CScroller::PlaceBars()
{
    // The bars sit at the edges of the view, not on the scrolled area.
    const PWR_CRect local = GetLocalFrame();
    const PWR_CRect area = GetViewArea();
    const PWR_CPoint origin = GetOrigin();
    if (vertical != nullptr) {
        vertical->SetRange(0, static_cast<int>(std::max<UNITS>(0, GetVirtualHeight() - area.Height())));
        vertical->SetLineStep(static_cast<int>(lineStep));
        vertical->SetPageStep(static_cast<int>(pageStep));
        vertical->SetPosition(static_cast<int>(origin.y));
        vertical->Size(PWR_CRect(origin.x + local.right - barSize, origin.y, origin.x + local.right,
                                 origin.y + area.Height()));
    }
    if (horizontal != nullptr) {
        horizontal->SetRange(0, static_cast<int>(std::max<UNITS>(0, GetVirtualWidth() - area.Width())));
        horizontal->SetLineStep(static_cast<int>(lineStep));
        horizontal->SetPageStep(static_cast<int>(pageStep));
        horizontal->SetPosition(static_cast<int>(origin.x));
        horizontal->Size(PWR_CRect(origin.x, origin.y + local.bottom - barSize, origin.x + area.Width(),
                                   origin.y + local.bottom));
    }
}

UNITS PWR_CScroller::Step(int event, UNITS position, UNITS current, UNITS page) const
{
    switch (event) {
    case SC_LINE_UP:
        return current - lineStep;
    case SC_LINE_DOWN:
        return current + lineStep;
    case SC_PAGE_UP:
        return current - page;
    case SC_PAGE_DOWN:
        return current + page;
    default:
        return position;
    }
}

void PWR_CScroller::VScroll(int event, UNITS position)
{
    if (event == SC_THUMBTRACK && !trackThumb)
        return;
    const PWR_CPoint origin = GetOrigin();
    ScrollTo(PWR_CPoint(origin.x, Step(event, position, origin.y, pageStep)));
}

void PWR_CScroller::HScroll(int event, UNITS position)
{
    if (event == SC_THUMBTRACK && !trackThumb)
        return;
    const PWR_CPoint origin = GetOrigin();
    ScrollTo(PWR_CPoint(Step(event, position, origin.x, pageStep), origin.y));
}

void PWR_CScroller::ScrollTo(const PWR_CPoint& point)
{
    PWR_CVirtualFrame::ScrollTo(point);
    PlaceBars();
}

void PWR_CScroller::Size(const PWR_CRect& newFrame)
{
    PWR_CVirtualFrame::Size(newFrame);
    PlaceBars();
}

void PWR_CScroller::VirtualSizeChanged()
{
    PlaceBars();
}

bool PWR_CScroller::GetContentClip(PWR_CRect* clip) const
{
    if (clip != nullptr)
        *clip = GetGlobalFrame();
    return true;
}

bool PWR_CScroller::IsFrameControl(const PWR_CView* view) const
{
    return view != nullptr && (view == horizontal || view == vertical);
}
