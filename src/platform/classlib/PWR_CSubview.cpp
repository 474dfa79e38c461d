#include "platform/classlib/PWR_CSubview.h"

#include "platform/classlib/PWR_PNLineText.h"

#include <algorithm>

PWR_CSubview::PWR_CSubview(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CView(enclosure, region)
{
}

PWR_CSubview::~PWR_CSubview()
{
    DeleteSubviews();
}

void PWR_CSubview::DeleteSubviews()
{
    while (!subviews.empty())
        delete subviews.back();
}

const PWR_CTypeInfo& PWR_CSubview::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20001, "CSubview", {&PWR_CView::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_CSubview::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PWR_CSubview::AddSubview(PWR_CView* view)
{
    subviews.push_back(view);
}

void PWR_CSubview::RemoveSubview(PWR_CView* view)
{
    subviews.erase(std::remove(subviews.begin(), subviews.end(), view), subviews.end());
}

PWR_CView* PWR_CSubview::FindSubview(long viewId) const
{
    for (PWR_CView* view : subviews) {
        if (view->GetId() == viewId)
            return view;
    }
    return nullptr;
}

PWR_CView* PWR_CSubview::FindHitView(const PWR_CPoint& point)
{
    if (!IsVisible() || !GetGlobalFrame().IsPointInRect(point))
        return nullptr;
    for (auto view = subviews.rbegin(); view != subviews.rend(); ++view) {
        if (!(*view)->IsVisible() || !(*view)->GetGlobalFrame().IsPointInRect(point))
            continue;
        if (auto* holder = dynamic_cast<PWR_CSubview*>(*view))
            return holder->FindHitView(point);
        return *view;
    }
    return this;
}

void PWR_CSubview::Size(const PWR_CRect& newFrame)
{
    const PWR_CRect oldFrame = GetFrame();
    PWR_CView::Size(newFrame);
    GlueSubviews(oldFrame, newFrame);
}

void PWR_CSubview::GlueSubviews(const PWR_CRect& oldFrame, const PWR_CRect& newFrame)
{
    const UNITS dw = newFrame.Width() - oldFrame.Width();
    const UNITS dh = newFrame.Height() - oldFrame.Height();
    if (dw == 0 && dh == 0)
        return;
    for (PWR_CView* view : std::vector<PWR_CView*>(subviews)) {
        const GLUETYPE glue = view->GetGlue();
        PWR_CRect frame = view->GetFrame();
        if ((glue & RIGHTSTICKY) != 0) {
            frame.right += dw;
            if ((glue & LEFTSTICKY) == 0)
                frame.left += dw;
        }
        if ((glue & BOTTOMSTICKY) != 0) {
            frame.bottom += dh;
            if ((glue & TOPSTICKY) == 0)
                frame.top += dh;
        }
        if (!(frame == view->GetFrame()))
            view->DoSize(frame);
    }
}

void PWR_CSubview::SizeToFit()
{
    if (subviews.empty())
        return;
    PWR_CRect bounds = subviews.front()->GetFrame();
    for (const PWR_CView* view : subviews)
        bounds = bounds.Union(view->GetFrame());
    const PWR_CRect frame = GetFrame();
    PWR_CView::Size(PWR_CRect(frame.left, frame.top, frame.left + bounds.right, frame.top + bounds.bottom));
}

void PWR_CSubview::PlacementChanged()
{
    for (PWR_CView* view : subviews)
        view->PlacementChanged();
}

void PWR_CSubview::ActivityChanged()
{
    for (PWR_CView* view : subviews)
        view->ActivityChanged();
}

bool PWR_CSubview::CheckValidEntry()
{
    for (PWR_CView* view : std::vector<PWR_CView*>(subviews)) {
        if (auto* field = dynamic_cast<PWR_PNLineText*>(view)) {
            if (field->IsShown() && !field->CheckValid())
                return false;
        } else if (auto* holder = dynamic_cast<PWR_CSubview*>(view)) {
            if (holder->IsShown() && !holder->CheckValidEntry())
                return false;
        }
    }
    return true;
}

bool PWR_CSubview::GetContentClip(PWR_CRect*) const
{
    return false;
}
