/*
 * Lets a press on the primer grid close the window's database list before the base grid handles
 * it; in another kind of window the cast gives null and this step drops out.
 */
#include "database_gui/PPrimerDatabaseGrid.h"

#include "database_gui/PPrimerDatabaseWindow.h"

PPrimerDatabaseGrid::PPrimerDatabaseGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns,
                                         long selectionMode)
    : PVariableGrid(enclosure, region, rows, columns, selectionMode, -1)
{
}

void PPrimerDatabaseGrid::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    if (auto* window = dynamic_cast<PPrimerDatabaseWindow*>(GetCWindow()))
        window->CloseDatabaseList();
    PVariableGrid::MouseDown(point, button, shift, control);
}
