#include "WindowProbe.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CNativeView.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NLineText.h"

#include <QApplication>
#include <QWheelEvent>
#include <QFontInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace WindowProbe {

PWR_CButton* ButtonWithCommand(PWR_CSubview& holder, long command)
{
    for (PWR_CButton* button : FindAll<PWR_CButton>(holder)) {
        if (button->GetCommand() == command)
            return button;
    }
    ADD_FAILURE() << "No button sends command " << command;
    return nullptr;
}

PWR_CButton* ButtonWithImage(PWR_CSubview& holder, long imageId)
{
    for (PWR_CButton* button : FindAll<PWR_CButton>(holder)) {
        if (button->GetImageId() == imageId)
            return button;
    }
    ADD_FAILURE() << "No button shows image " << imageId;
    return nullptr;
}

void Click(PWR_CButton& button)
{
    QTest::mouseClick(button.GetWidget(), Qt::LeftButton);
}

void ClickImage(PWR_CSubview& holder, long imageId)
{
    if (PWR_CButton* button = ButtonWithImage(holder, imageId))
        Click(*button);
}

void PressKey(PWR_CWindow& window, int qtKey)
{
    auto* focus = dynamic_cast<PWR_CNativeView*>(window.GetDeepKeyFocus());
    QWidget* target = focus != nullptr ? focus->GetWidget() : window.GetCanvas();
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
}

void Type(PWR_NLineText& field, const std::string& text)
{
    field.GetWidget()->setFocus();
    QTest::keyClicks(field.GetWidget(), QString::fromStdString(text));
}

void ClearField(PWR_NLineText& field)
{
    static_cast<QLineEdit*>(field.GetWidget())->clear();
}

namespace {

QWidget* KeyTarget(PWR_CView& view)
{
    if (auto* native = dynamic_cast<PWR_CNativeView*>(&view))
        return native->GetWidget();
    return view.GetCWindow()->GetCanvas();
}

QString TextOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::ControlModifier) != 0 && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    const char ascii = QTest::keyToAscii(key);
    return ascii != 0 ? QString(QChar::fromLatin1(ascii)) : QString();
}

} // namespace

void PressKey(PWR_CView& view, const std::string& keys)
{
    QWidget* target = KeyTarget(view);
    // Controls added to a shown window, the menu bar among them, show once events run.
    QApplication::processEvents();
    target->window()->activateWindow();
    QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::OtherFocusReason);
    const QKeyCombination combination = QKeySequence(QString::fromStdString(keys))[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QTest::sendKeyEvent(QTest::Click, target, key, TextOf(key, modifiers), modifiers);
}

bool DrawsFixedPitch(PWR_CNativeView& control)
{
    return QFontInfo(control.GetWidget()->font()).fixedPitch();
}

unsigned GroundColour(PWR_CNativeView& control)
{
    return control.GetWidget()->palette().color(QPalette::Active, QPalette::Base).rgb() & 0xFFFFFFu;
}

void TurnWheel(PWR_CView& view, int notches)
{
    const PWR_CRect frame = view.GetGlobalFrame();
    const QPointF middle((frame.Left() + frame.Right()) / 2.0, (frame.Top() + frame.Bottom()) / 2.0);
    QWidget* canvas = view.GetCWindow()->GetCanvas();
    QWheelEvent event(middle, canvas->mapToGlobal(middle), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

void Settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace WindowProbe
