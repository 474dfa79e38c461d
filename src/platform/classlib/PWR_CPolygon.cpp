#include "platform/classlib/PWR_CPolygon.h"

#include "platform/toolkit/xvt_dwin.h"

#include <algorithm>

namespace {
// The points' bounding box, one unit wider and higher so that the pixels on its right and
// bottom edges belong to the view.
PWR_CRect Bounds(const std::vector<PWR_CPoint>& points)
{
    if (points.empty())
        return {};
    PWR_CRect bounds(points.front(), points.front());
    for (const PWR_CPoint& p : points)
        bounds = PWR_CRect(std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                           std::max(bounds.bottom, p.y));
    return {bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
}
} // namespace

PWR_CPolygon::PWR_CPolygon(PWR_CSubview* enclosure, const std::vector<PWR_CPoint>& points)
    : PWR_CView(enclosure, Bounds(points)), points(points)
{
}

void PWR_CPolygon::SetFilled(bool fill)
{
    filled = fill;
    Invalidate();
}

void PWR_CPolygon::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    GetEnvironment().SetDrawingEnv(win);
    const PWR_CRect global = GetGlobalFrame();
    const PWR_CRect local = GetFrame();
    std::vector<PNT> shown;
    for (const PWR_CPoint& p : points)
        shown.push_back(PNT{static_cast<int>(p.x - local.left + global.left), static_cast<int>(p.y - local.top + global.top)});
    if (filled)
        xvt_dwin_draw_polygon(win, shown.data(), static_cast<int>(shown.size()));
    else
        xvt_dwin_draw_polyline(win, shown.data(), static_cast<int>(shown.size()));
}
