#include "WindowProbe.h"

#include "platform/classlib/PWR_CButton.h"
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

void Click(PWR_CButton& button)
{
    QTest::mouseClick(button.GetWidget(), Qt::LeftButton);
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
