/*
 * Makes a scroller that starts at zero extents and, on a press, has its Primer Database window
 * close the list before the scrolling itself is handled.
 */
#include "database_gui/PPrimerDatabaseScroller.h"

#include "database_gui/PPrimerDatabaseWindow.h"

PPrimerDatabaseScroller::PPrimerDatabaseScroller(PWR_CSubview* enclosure, const PWR_CRect& region)
    : PWR_CScroller(enclosure, region, 0, 0)
{
}

void PPrimerDatabaseScroller::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    if (auto* window = dynamic_cast<PPrimerDatabaseWindow*>(GetCWindow()))
        window->CloseDatabaseList();
    PWR_CScroller::MouseDown(point, button, shift, control);
}
