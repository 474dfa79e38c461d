#include "platform/classlib/PWR_CNativeView.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_QtNativeFilter.h"
#include "platform/toolkit/XvtQt.h"

#include <QWidget>

PWR_CNativeView::PWR_CNativeView(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CView(enclosure, region)
{
}

PWR_CNativeView::~PWR_CNativeView()
{
    if (widget == nullptr)
        return;
    filter->Release();
    delete context;
    widget->hide();
    widget->deleteLater();
}

const PWR_CTypeInfo& PWR_CNativeView::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20030, "CNativeView", {&PWR_CView::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_CNativeView::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PWR_CNativeView::AttachWidget(QWidget* control)
{
    widget = control;
    context = new QObject(widget);
    PWR_CWindow* window = GetCWindow();
    if (window != nullptr)
        widget->setParent(window->GetCanvas());
    filter = new PWR_QtNativeFilter(this, widget);
    widget->installEventFilter(filter);
    widget->setFont(XvtToQFont(GetEnvironment().GetFont()));
    ApplyTitle(GetTitle());
    PlacementChanged();
    ActivityChanged();
}

void PWR_CNativeView::TakeFocus()
{
    if (widget != nullptr)
        widget->setFocus(Qt::OtherFocusReason);
}

void PWR_CNativeView::PlacementChanged()
{
    if (widget == nullptr)
        return;
    const PWR_CRect frame = GetGlobalFrame();
    widget->setGeometry(XvtToQRect(frame.ToRCT()));
    widget->setVisible(IsShown() && IsInsideClips(frame));
}

bool PWR_CNativeView::IsInsideClips(const PWR_CRect& frame) const
{
    for (const PWR_CSubview* holder = GetEnclosure(); holder != nullptr; holder = holder->GetEnclosure()) {
        PWR_CRect limit;
        if (holder->GetContentClip(&limit) && frame.Intersection(limit).IsEmpty())
            return false;
    }
    return true;
}

void PWR_CNativeView::ActivityChanged()
{
    if (widget != nullptr)
        widget->setEnabled(IsActive());
}

void PWR_CNativeView::SetTitle(const std::string& newTitle)
{
    PWR_CView::SetTitle(newTitle);
    ApplyTitle(newTitle);
}

void PWR_CNativeView::SendCommand(long command)
{
    if (command != 0)
        DoCommand(command, this);
}
