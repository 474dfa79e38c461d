#include "platform/classlib/PWR_QtNativeFilter.h"

#include "platform/classlib/PWR_CNativeView.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_QtKeys.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

PWR_QtNativeFilter::PWR_QtNativeFilter(PWR_CNativeView* view, QObject* parent) : QObject(parent), view(view)
{
}

// A dialog that opens hands its focus widget a Tab's focus before the window is active.
bool PWR_QtNativeFilter::IsOpeningFocusKeptAsPlain(QObject* watched, QFocusEvent* focus)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (view->TakesOpeningFocusAsTab() || widget == nullptr || widget->isActiveWindow() ||
        focus->reason() != Qt::TabFocusReason)
        return false;
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    redelivering = true;
    QCoreApplication::sendEvent(watched, &plain);
    redelivering = false;
    return true;
}

bool PWR_QtNativeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (view == nullptr || redelivering)
        return false;
    PWR_CWindow* window = view->GetCWindow();
    if (window == nullptr)
        return false;
    if (event->type() == QEvent::FocusIn) {
        window->NoteKeyFocus(view);
        view->FocusGained();
        return IsOpeningFocusKeptAsPlain(watched, static_cast<QFocusEvent*>(event));
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            view->FocusLost();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && view->SendsMouseUp()) {
        redelivering = true;
        QCoreApplication::sendEvent(watched, event);
        redelivering = false;
        view->MouseReleased();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const PWR_CKey key = PWR_KeyFromQt(*keyEvent);
    if (view->RefusesKey(key))
        return true;
    const int virtualKey = key.GetVirtualKey();
    const bool windowKey = virtualKey == K_TAB || virtualKey == K_BTAB || virtualKey == K_ESC ||
                           (virtualKey == K_ENTER && !view->KeepsEnter()) || view->LeavesKeyToWindow(key);
    if (!windowKey) {
        // The control takes the key first, so the window sees the text with the key applied.
        redelivering = true;
        QCoreApplication::sendEvent(watched, event);
        redelivering = false;
    }
    window->Key(key);
    return true;
}
