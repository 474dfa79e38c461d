/*
 * Serves application-wide calls on top of Qt: running events, waiting, timers, cursors, the caret,
 * mouse capture and screen measures. Timer calls pass straight to the one XvtTimerHub, and caret
 * calls to the WINDOW itself. Two pieces of state live here: the flag that stops nested event
 * processing and the widget that holds the mouse. Cursor and caret calls accept a null WINDOW and
 * then do nothing or report the arrow.
 */
#include "platform/toolkit/xvt_app.h"

#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtModalScope.h"
#include "platform/toolkit/XvtTimerHub.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QPointer>
#include <QWidget>

namespace {
bool processingEvents = false;
// A QPointer becomes null when its widget is deleted, so a later release does not touch a widget
// that is gone.
QPointer<QWidget> pointerHolder;
constexpr const char* cursorProperty = "xvtCursor";
// A program cursor by resource number: res/cursors/<number>.png, its hot spot in the file's
// text "HotSpot" as "x,y" (the centre when the file has none).
void SetResourceCursor(QWidget* widget, int cursor)
{
    const QImage image(QString(":/res/cursors/%1.png").arg(cursor));
    if (image.isNull()) {
        widget->unsetCursor();
        return;
    }
    // Splitting a missing text yields one empty part, not an empty list, so only exactly two parts
    // count as a hot spot.
    const QStringList hotSpot = image.text("HotSpot").split(',');
    if (hotSpot.size() == 2)
        widget->setCursor(QCursor(QPixmap::fromImage(image), hotSpot[0].toInt(), hotSpot[1].toInt()));
    else
        widget->setCursor(QCursor(QPixmap::fromImage(image)));
}

} // namespace

void xvt_app_process_pending_events()
{
    // Handlers run by processEvents can call back into this function; without the flag they would
    // nest event processing ever deeper.
    if (processingEvents)
        return;
    processingEvents = true;
    QApplication::processEvents(QEventLoop::AllEvents);
    processingEvents = false;
}

bool xvt_app_is_modal_open()
{
    return XvtModalScope::IsAnyOpen();
}

void xvt_app_wait(long milliseconds)
{
    if (milliseconds <= 0)
        return;
    // Handlers run while the caller is held here, so state the caller relies on may have changed
    // by the time the wait returns.
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

long xvt_timer_create(WINDOW win, long intervalMs)
{
    return XvtTimerHub::Instance().Create(win, intervalMs);
}

long xvt_timer_create_action(long intervalMs, std::function<void()> action)
{
    return XvtTimerHub::Instance().CreateAction(intervalMs, std::move(action));
}

void xvt_timer_destroy(long timerId)
{
    XvtTimerHub::Instance().Destroy(timerId);
}

void xvt_timer_destroy_all(WINDOW win)
{
    XvtTimerHub::Instance().DestroyAll(win);
}

void xvt_win_set_cursor(WINDOW win, int cursor)
{
    QWidget* widget = win != nullptr ? win->GetWidget() : nullptr;
    if (widget == nullptr)
        return;
    // The number is kept beside the Qt cursor because the shape alone cannot give it back:
    // CURSOR_CROSS and CURSOR_PLUS both show Qt::CrossCursor.
    widget->setProperty(cursorProperty, cursor);
    switch (cursor) {
    case CURSOR_WAIT:
        widget->setCursor(Qt::WaitCursor);
        break;
    case CURSOR_CROSS:
    case CURSOR_PLUS:
        widget->setCursor(Qt::CrossCursor);
        break;
    case CURSOR_HAND:
        widget->setCursor(Qt::PointingHandCursor);
        break;
    case CURSOR_IBEAM:
        widget->setCursor(Qt::IBeamCursor);
        break;
    case CURSOR_ARROW:
        widget->unsetCursor();
        break;
    default:
        SetResourceCursor(widget, cursor);
        break;
    }
}

int xvt_win_get_cursor(WINDOW win)
{
    QWidget* widget = win != nullptr ? win->GetWidget() : nullptr;
    // A widget whose cursor was not set through xvt_win_set_cursor has no such property; toInt
    // then gives 0, which is CURSOR_ARROW.
    return widget != nullptr ? widget->property(cursorProperty).toInt() : CURSOR_ARROW;
}

void xvt_win_set_caret_pos(WINDOW win, PNT topLeft)
{
    if (win != nullptr) {
        // SetCaret takes place and size together, so the size is worked out from the present
        // rectangle: left 10 and right 12 keep a width of 2.
        const RCT current = win->GetCaretRect();
        win->SetCaret(topLeft, current.right - current.left, current.bottom - current.top);
    }
}

void xvt_win_set_caret_size(WINDOW win, int width, int height)
{
    if (win != nullptr) {
        const RCT current = win->GetCaretRect();
        win->SetCaret(PNT{current.left, current.top}, width, height);
    }
}

void xvt_win_set_caret_visible(WINDOW win, bool visible)
{
    if (win != nullptr)
        win->SetCaretVisible(visible);
}

void xvt_win_trap_pointer(WINDOW win)
{
    // An earlier capture ends first, even when the new win is null or hidden, so at most one
    // widget is held at a time.
    xvt_win_release_pointer();
    if (win != nullptr && win->GetWidget() != nullptr && win->GetWidget()->isVisible()) {
        pointerHolder = win->GetWidget();
        pointerHolder->grabMouse();
    }
}

void xvt_win_release_pointer()
{
    if (pointerHolder != nullptr)
        pointerHolder->releaseMouse();
    pointerHolder = nullptr;
}

long xvt_vobj_get_attr(WINDOW, XvtScreenAttr attr)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 1024 by 768 stands in, so callers still get usable numbers.
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    switch (attr) {
    case ATTR_SCREEN_WIDTH:
        return area.width();
    case ATTR_SCREEN_HEIGHT:
        return area.height();
    case ATTR_CTL_RADIO_SIZE:
        return QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    }
    return 0;
}
