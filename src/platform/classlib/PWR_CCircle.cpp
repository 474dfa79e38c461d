#include "platform/classlib/PWR_CCircle.h"

#include "platform/toolkit/xvt_dwin.h"

PWR_CCircle::PWR_CCircle(PWR_CSubview* enclosure, const PWR_CPoint& centre, UNITS radius)
    : PWR_CView(enclosure, PWR_CRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius))
{
}

void PWR_CCircle::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    GetEnvironment().SetDrawingEnv(win);
    const RCT area = GetGlobalFrame().ToRCT();
    xvt_dwin_draw_oval(win, &area);
}
