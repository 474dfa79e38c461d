#include "platform/classlib/PWR_CFileDrops.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_QtFileDrops.h"

#include <QWidget>

void PWR_CFileDrops::Accept(PWR_CWindow& window, Receiver receiver)
{
    QWidget* frame = window.GetFrameWidget();
    frame->setAcceptDrops(true);
    frame->installEventFilter(new PWR_QtFileDrops(std::move(receiver), frame));
}
