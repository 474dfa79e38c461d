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
    for (auto* filter : widget->findChildren<PWR_QtNativeFilter*>(Qt::FindDirectChildrenOnly))
        filter->Release();
    widget->hide();
    widget->disconnect();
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
    PWR_CWindow* window = GetCWindow();
    if (window != nullptr)
        widget->setParent(window->GetCanvas());
    widget->installEventFilter(new PWR_QtNativeFilter(this, widget));
    for (QWidget* inner : widget->findChildren<QWidget*>())
        inner->installEventFilter(new PWR_QtNativeFilter(this, widget));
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
    widget->setGeometry(XvtToQRect(GetGlobalFrame().ToRCT()));
    widget->setVisible(IsShown());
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
