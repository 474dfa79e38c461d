#include "platform/classlib/PWR_NScrollBar.h"

#include "platform/classlib/PWR_CSubview.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

QScrollBar* Bar(QWidget* widget)
{
    return static_cast<QScrollBar*>(widget);
}

int EventOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SC_LINE_UP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SC_LINE_DOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SC_PAGE_UP;
    case QAbstractSlider::SliderPageStepAdd:
        return SC_PAGE_DOWN;
    case QAbstractSlider::SliderMove:
        return SC_THUMBTRACK;
    default:
        return SC_THUMB;
    }
}

int ActionOf(int event)
{
    switch (event) {
    case SC_LINE_UP:
        return QAbstractSlider::SliderSingleStepSub;
    case SC_LINE_DOWN:
        return QAbstractSlider::SliderSingleStepAdd;
    case SC_PAGE_UP:
        return QAbstractSlider::SliderPageStepSub;
    case SC_PAGE_DOWN:
        return QAbstractSlider::SliderPageStepAdd;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

} // namespace

PWR_NScrollBar::PWR_NScrollBar(PWR_CSubview* enclosure, const PWR_CRect& region, Direction direction)
    : PWR_CNativeView(enclosure, region), direction(direction)
{
    auto* bar = new QScrollBar(direction == VERTICAL ? Qt::Vertical : Qt::Horizontal);
    bar->setRange(0, 0);
    AttachWidget(bar);
    // The wheel moves the slider without a drag: owners that wait for the thumb's release
    // must hear it as a finished move.
    QObject::connect(bar, &QScrollBar::actionTriggered, GetContext(), [this, bar](int action) {
        lastEvent = action == QAbstractSlider::SliderMove && !bar->isSliderDown() ? SC_THUMB : EventOf(action);
    });
    QObject::connect(bar, &QScrollBar::valueChanged, GetContext(), [this, bar] {
        Report(bar->isSliderDown() ? SC_THUMBTRACK : lastEvent);
    });
    QObject::connect(bar, &QScrollBar::sliderReleased, GetContext(), [this] { Report(SC_THUMB); });
}

void PWR_NScrollBar::Report(int event)
{
    lastEvent = SC_THUMB;
    PWR_CSubview* target = GetEnclosure();
    if (target == nullptr)
        return;
    if (direction == VERTICAL)
        target->VScroll(event, static_cast<UNITS>(GetPosition()));
    else
        target->HScroll(event, static_cast<UNITS>(GetPosition()));
}

void PWR_NScrollBar::SetRange(int low, int high)
{
    Bar(GetWidget())->blockSignals(true);
    Bar(GetWidget())->setRange(low, std::max(low, high));
    Bar(GetWidget())->blockSignals(false);
}

int PWR_NScrollBar::GetLow() const
{
    return Bar(GetWidget())->minimum();
}

int PWR_NScrollBar::GetHigh() const
{
    return Bar(GetWidget())->maximum();
}

void PWR_NScrollBar::SetPosition(int position)
{
    Bar(GetWidget())->blockSignals(true);
    Bar(GetWidget())->setValue(position);
    Bar(GetWidget())->blockSignals(false);
}

int PWR_NScrollBar::GetPosition() const
{
    return Bar(GetWidget())->value();
}

void PWR_NScrollBar::SetLineStep(int step)
{
    Bar(GetWidget())->setSingleStep(step);
}

void PWR_NScrollBar::SetPageStep(int step)
{
    Bar(GetWidget())->setPageStep(step);
}

void PWR_NScrollBar::Wheel(int delta)
{
    QWheelEvent event(QPointF(), QPointF(), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(GetWidget(), &event);
}

void PWR_NScrollBar::Scroll(int event)
{
    const int action = ActionOf(event);
    if (action == QAbstractSlider::SliderNoAction) {
        Report(event);
        return;
    }
    const int before = GetPosition();
    Bar(GetWidget())->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    if (GetPosition() == before)
        Report(event);
}
