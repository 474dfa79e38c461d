#include "platform/classlib/PWR_CLine.h"

#include "platform/toolkit/xvt_dwin.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double arrowLength = 7.0;
constexpr double arrowHalfWidth = 3.5;

PWR_CRect Bounds(const PWR_CPoint& from, const PWR_CPoint& to)
{
    const UNITS margin = 4;
    return {std::min(from.x, to.x) - margin, std::min(from.y, to.y) - margin, std::max(from.x, to.x) + margin + 1,
            std::max(from.y, to.y) + margin + 1};
}
} // namespace

PWR_CLine::PWR_CLine(PWR_CSubview* enclosure, const PWR_CPoint& from, const PWR_CPoint& to)
    : PWR_CView(enclosure, Bounds(from, to)), from(from), to(to)
{
}

void PWR_CLine::SetArrows(bool atStart, bool atEnd)
{
    arrowAtStart = atStart;
    arrowAtEnd = atEnd;
    Invalidate();
}

void PWR_CLine::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    const PWR_CRect frame = GetGlobalFrame();
    const PWR_CRect local = GetFrame();
    const auto toWindow = [&](const PWR_CPoint& p) {
        return PNT{static_cast<int>(p.x - local.left + frame.left), static_cast<int>(p.y - local.top + frame.top)};
    };
    const PNT start = toWindow(from);
    const PNT end = toWindow(to);
    const CPEN pen{1, PAT_SOLID, GetEnvironment().GetPen().style, GetEnvironment().GetPenColor()};
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_draw_set_pos(win, start);
    xvt_dwin_draw_line(win, end);
    if (arrowAtEnd)
        DrawArrowhead(win, end, start);
    if (arrowAtStart)
        DrawArrowhead(win, start, end);
}

void PWR_CLine::DrawArrowhead(WINDOW win, PNT tip, PNT tail) const
{
    const double dx = tip.h - tail.h;
    const double dy = tip.v - tail.v;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return;
    const double ux = dx / length;
    const double uy = dy / length;
    const double baseX = tip.h - ux * arrowLength;
    const double baseY = tip.v - uy * arrowLength;
    const PNT head[3] = {tip, PNT{static_cast<int>(baseX - uy * arrowHalfWidth), static_cast<int>(baseY + ux * arrowHalfWidth)},
                         PNT{static_cast<int>(baseX + uy * arrowHalfWidth), static_cast<int>(baseY - ux * arrowHalfWidth)}};
    const CBRUSH fill{PAT_SOLID, GetEnvironment().GetPenColor()};
    xvt_dwin_set_cbrush(win, &fill);
    xvt_dwin_draw_polygon(win, head, 3);
}
