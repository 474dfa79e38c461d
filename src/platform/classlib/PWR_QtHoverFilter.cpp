#include "platform/classlib/PWR_QtHoverFilter.h"

#include "platform/classlib/PWR_CMenuButton.h"

#include <QEvent>

PWR_QtHoverFilter::PWR_QtHoverFilter(PWR_CMenuButton* button, QObject* parent) : QObject(parent), button(button)
{
}

bool PWR_QtHoverFilter::eventFilter(QObject*, QEvent* event)
{
    if (button != nullptr && event->type() == QEvent::Enter)
        button->PointerEntered();
    else if (button != nullptr && event->type() == QEvent::Leave)
        button->PointerLeft();
    return false;
}
