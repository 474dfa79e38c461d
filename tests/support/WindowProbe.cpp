#include "WindowProbe.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CNativeView.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NLineText.h"

#include <QApplication>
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

void Settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace WindowProbe
