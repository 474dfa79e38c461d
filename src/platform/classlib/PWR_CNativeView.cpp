#include "platform/classlib/PWR_CNativeView.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_QtNativeFilter.h"
#include "platform/toolkit/XvtQt.h"

#include <QAbstractButton>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace {

// The width that shows the whole text: a push button's text between its margins and frame, a
// check box's or radio button's beside its mark (the button's own size hint).
int WidthForText(const QAbstractButton& button)
{
    if (qobject_cast<const QPushButton*>(&button) == nullptr)
        return button.sizeHint().width();
    const QStyle* style = button.style();
    return button.fontMetrics().horizontalAdvance(button.text()) +
           2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

} // namespace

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
    ApplyEnvironment();
    ApplyTitle(GetTitle());
    WidenToText();
    PlacementChanged();
    ActivityChanged();
}

void PWR_CNativeView::WidenToText()
{
    // Fonts differ from machine to machine: a box or button laid out for a narrower font would
    // cut its text.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty())
        return;
    const auto needed = static_cast<UNITS>(WidthForText(*button));
    const PWR_CRect frame = GetFrame();
    if (frame.Width() < needed)
        Size(PWR_CRect(frame.left, frame.top, frame.left + needed, frame.bottom));
}

void PWR_CNativeView::SetEnvironment(const PWR_CEnvironment& newEnvironment)
{
    PWR_CView::SetEnvironment(newEnvironment);
    ApplyEnvironment();
    WidenToText();
}

void PWR_CNativeView::ApplyEnvironment()
{
    if (widget == nullptr)
        return;
    const PWR_CEnvironment& environment = GetEnvironment();
    widget->setFont(XvtToQFont(environment.GetFont()));
    QPalette palette = widget->palette();
    const QColor text = XvtToQColor(environment.GetForegroundColor());
    // The disabled group keeps its grey, so a disabled control looks disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (group != QPalette::Disabled || textColourWhenDisabled)
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    widget->setPalette(palette);
}

void PWR_CNativeView::KeepTextColourWhenDisabled()
{
    textColourWhenDisabled = true;
    ApplyEnvironment();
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
    WidenToText();
}

void PWR_CNativeView::SetFocusCommands(long gained, long lost)
{
    focusGainedCommand = gained;
    focusLostCommand = lost;
}

void PWR_CNativeView::SendCommand(long command)
{
    if (command != 0)
        DoCommand(command, this);
}
