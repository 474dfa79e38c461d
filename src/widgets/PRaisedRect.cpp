#include "widgets/PRaisedRect.h"

#include "platform/toolkit/xvt_dwin.h"

namespace {

RCT Shrink(const RCT& r, int by)
{
    return RCT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void Box(WINDOW win, const RCT& r, COLOR pen, COLOR brush)
{
    const CPEN outline{1, PAT_SOLID, P_SOLID, pen};
    const CBRUSH fill{PAT_SOLID, brush};
    xvt_dwin_set_cpen(win, &outline);
    xvt_dwin_set_cbrush(win, &fill);
    xvt_dwin_draw_rect(win, &r);
}

void Corner(WINDOW win, PNT from, PNT corner, PNT to, COLOR color)
{
    const CPEN pen{1, PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_draw_set_pos(win, from);
    xvt_dwin_draw_line(win, corner);
    xvt_dwin_draw_line(win, to);
}

} // namespace

PRaisedRect::PRaisedRect(PWR_CSubview* enclosure, const PWR_CRect& region, float bevelWidth, COLOR wellColor)
    : PWR_CView(enclosure, region), bevel(bevelWidth), color(wellColor)
{
}

PRaisedRect::PRaisedRect(PWR_CSubview* enclosure, const PWR_CPoint& point, COLOR wellColor)
    : PRaisedRect(enclosure, PWR_CRect(point.x, point.y, point.x + 16, point.y + 16), 1.0f, wellColor)
{
}

const PWR_CTypeInfo& PRaisedRect::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20619, "PRaisedRect", {&PWR_CView::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PRaisedRect::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PRaisedRect::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    RCT r = GetGlobalFrame().ToRCT();
    Box(win, r, COLOR_BLACK, COLOR_GRAY);
    r = Shrink(r, 1);
    Corner(win, PNT{r.right - 1, r.top}, PNT{r.left, r.top}, PNT{r.left, r.bottom}, COLOR_WHITE);
    r = Shrink(r, 1);
    Box(win, r, COLOR_LTGRAY, COLOR_LTGRAY);
    r = Shrink(r, static_cast<int>(bevel));
    Box(win, r, COLOR_BLACK, COLOR_WHITE);
    r = Shrink(r, 1);
    Corner(win, PNT{r.left, r.bottom - 1}, PNT{r.left, r.top}, PNT{r.right - 1, r.top}, COLOR_GRAY);
    PaintWell();
}

RCT PRaisedRect::GetWellRect() const
{
    return Shrink(GetGlobalFrame().ToRCT(), 4 + static_cast<int>(bevel));
}

void PRaisedRect::PaintWell() const
{
    const RCT well = GetWellRect();
    Box(GetXVTWindow(), well, color, color);
}

void PRaisedRect::DrawColor()
{
    // Drawing happens in the paint event; only the well is asked for again.
    const RCT well = GetWellRect();
    if (WINDOW win = GetXVTWindow())
        xvt_dwin_invalidate_rect(win, &well);
}

void PRaisedRect::SetColor(COLOR newColor)
{
    color = newColor;
    DrawColor();
}
