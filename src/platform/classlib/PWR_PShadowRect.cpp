#include "platform/classlib/PWR_PShadowRect.h"

#include "platform/toolkit/xvt_dwin.h"

PWR_PShadowRect::PWR_PShadowRect(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& caption)
    : PWR_CSubview(enclosure, region)
{
    PWR_CView::SetTitle(caption);
}

void PWR_PShadowRect::FitAround(const PWR_CView& last)
{
    const PWR_CRect frame = GetFrame();
    const PWR_CRect extent = last.GetFrame();
    Size(PWR_CRect(frame.left, frame.top, frame.left + extent.right + 6, frame.top + extent.bottom + 4));
}

void PWR_PShadowRect::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    const RCT r = GetGlobalFrame().ToRCT();
    const CBRUSH face{PAT_SOLID, GetEnvironment().GetBackgroundColor()};
    const CPEN none{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cbrush(win, &face);
    xvt_dwin_set_cpen(win, &none);
    xvt_dwin_draw_rect(win, &r);
    const CPEN light{1, PAT_SOLID, P_SOLID, COLOR_WHITE};
    const CPEN shadow{1, PAT_SOLID, P_SOLID, COLOR_GRAY};
    xvt_dwin_set_cpen(win, &light);
    xvt_dwin_draw_set_pos(win, PNT{r.left, r.bottom - 1});
    xvt_dwin_draw_line(win, PNT{r.left, r.top});
    xvt_dwin_draw_line(win, PNT{r.right - 1, r.top});
    xvt_dwin_set_cpen(win, &shadow);
    xvt_dwin_draw_line(win, PNT{r.right - 1, r.bottom - 1});
    xvt_dwin_draw_line(win, PNT{r.left, r.bottom - 1});
    DrawCaption(win, r);
    if (drawCommand != 0)
        DoCommand(drawCommand, this);
}

void PWR_PShadowRect::DrawCaption(WINDOW win, const RCT& r) const
{
    const std::string caption = GetTitle();
    if (caption.empty())
        return;
    int ascent = 0;
    GetEnvironment().GetFont().GetMetrics(nullptr, &ascent, nullptr);
    xvt_dwin_draw_text(win, r.left + 5, r.top + 2 + ascent, caption);
}
