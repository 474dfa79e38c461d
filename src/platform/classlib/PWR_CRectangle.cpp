#include "platform/classlib/PWR_CRectangle.h"

#include "platform/toolkit/xvt_dwin.h"

PWR_CRectangle::PWR_CRectangle(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CSubview(enclosure, region)
{
}

void PWR_CRectangle::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    GetEnvironment().SetDrawingEnv(win);
    const RCT area = GetGlobalFrame().ToRCT();
    xvt_dwin_draw_rect(win, &area);
}
