#include "platform/classlib/PWR_CToolBar.h"

#include "platform/classlib/PWR_CMenuButton.h"

void PWR_CToolBar::UpdateMenuButtons()
{
    for (PWR_CView* view : GetSubviews()) {
        if (auto* button = dynamic_cast<PWR_CMenuButton*>(view))
            button->SyncWithMenu();
    }
}
