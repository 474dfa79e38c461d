/*
 * Closes the window's database list on a press, then leaves the press to the shadowed panel's own
 * handling.
 */
#include "database_gui/PPrimerDatabasePanel.h"

#include "database_gui/PPrimerDatabaseWindow.h"

void PPrimerDatabasePanel::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    if (auto* window = dynamic_cast<PPrimerDatabaseWindow*>(GetCWindow()))
        window->CloseDatabaseList();
    PWR_PShadowRect::MouseDown(point, button, shift, control);
}
