#include "platform/classlib/PWR_QtCanvas.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_QtKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
PWR_CPoint PointOf(const QMouseEvent& event)
{
    return {static_cast<UNITS>(event.position().x()), static_cast<UNITS>(event.position().y())};
}
bool Shift(const QMouseEvent& event)
{
    return (event.modifiers() & Qt::ShiftModifier) != 0;
}
bool Control(const QMouseEvent& event)
{
    return (event.modifiers() & Qt::ControlModifier) != 0;
}
} // namespace

PWR_QtCanvas::PWR_QtCanvas(PWR_CWindow* owner, QSize preferred) : owner(owner), preferred(preferred)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PWR_QtCanvas::paintEvent(QPaintEvent* event)
{
    if (owner == nullptr)
        return;
    QPainter painter(this);
    owner->PaintCanvas(painter, event->rect());
}

void PWR_QtCanvas::mousePressEvent(QMouseEvent* event)
{
    if (owner == nullptr)
        return;
    setFocus(Qt::MouseFocusReason);
    owner->CanvasMouse(PWR_CWindow::MouseKind::Down, PointOf(*event), PWR_ButtonFromQt(*event), Shift(*event),
                       Control(*event));
}

void PWR_QtCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (owner == nullptr)
        return;
    owner->CanvasMouse(PWR_CWindow::MouseKind::Move, PointOf(*event), PWR_ButtonFromQt(*event), Shift(*event),
                       Control(*event));
}

void PWR_QtCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (owner == nullptr)
        return;
    owner->CanvasMouse(PWR_CWindow::MouseKind::Up, PointOf(*event), PWR_ButtonFromQt(*event), Shift(*event),
                       Control(*event));
}

void PWR_QtCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (owner == nullptr)
        return;
    owner->CanvasMouse(PWR_CWindow::MouseKind::Double, PointOf(*event), PWR_ButtonFromQt(*event), Shift(*event),
                       Control(*event));
}

void PWR_QtCanvas::wheelEvent(QWheelEvent* event)
{
    if (owner == nullptr)
        return;
    const PWR_CPoint point(static_cast<UNITS>(event->position().x()), static_cast<UNITS>(event->position().y()));
    owner->CanvasWheel(point, event->angleDelta().y());
}

void PWR_QtCanvas::keyPressEvent(QKeyEvent* event)
{
    if (owner == nullptr)
        return;
    owner->Key(PWR_KeyFromQt(*event));
}

void PWR_QtCanvas::resizeEvent(QResizeEvent*)
{
    if (owner == nullptr)
        return;
    owner->CanvasResized(width(), height());
}
