#include "platform/classlib/PWR_COverlay.h"

#include "platform/toolkit/xvt_dwin.h"

#include <algorithm>

PWR_COverlay::Mark PWR_COverlay::Line(PNT from, PNT to, int penWidth, XvtPenStyle style)
{
    return Mark{Mark::Kind::Line, RCT{from.h, from.v, to.h, to.v}, penWidth, style};
}

PWR_COverlay::Mark PWR_COverlay::Frame(const RCT& rect, int penWidth)
{
    return Mark{Mark::Kind::Frame, rect, penWidth, P_SOLID};
}

PWR_COverlay::Mark PWR_COverlay::Fill(const RCT& rect)
{
    return Mark{Mark::Kind::Fill, rect, 1, P_SOLID};
}

RCT PWR_COverlay::Bounds(const Mark& mark)
{
    const RCT& a = mark.area;
    if (mark.kind == Mark::Kind::Fill)
        return a;
    // A wide pen spreads to both sides of its line.
    const int spread = mark.penWidth;
    return RCT{std::min(a.left, a.right) - spread, std::min(a.top, a.bottom) - spread,
               std::max(a.left, a.right) + spread + 1, std::max(a.top, a.bottom) + spread + 1};
}

void PWR_COverlay::Show(long owner, std::vector<Mark> shown)
{
    if (const auto* old = GetMarks(owner))
        InvalidateMarks(*old);
    InvalidateMarks(shown);
    marks[owner] = std::move(shown);
}

void PWR_COverlay::Hide(long owner)
{
    const auto found = marks.find(owner);
    if (found == marks.end())
        return;
    InvalidateMarks(found->second);
    marks.erase(found);
}

const std::vector<PWR_COverlay::Mark>* PWR_COverlay::GetMarks(long owner) const
{
    const auto found = marks.find(owner);
    return found != marks.end() ? &found->second : nullptr;
}

void PWR_COverlay::InvalidateMarks(const std::vector<Mark>& shown) const
{
    for (const Mark& mark : shown) {
        const RCT area = Bounds(mark);
        xvt_dwin_invalidate_rect(port, &area);
    }
}

void PWR_COverlay::Paint(WINDOW win) const
{
    if (marks.empty())
        return;
    xvt_dwin_set_clip(win, nullptr);
    xvt_dwin_set_draw_mode(win, M_XOR);
    for (const auto& [owner, shown] : marks)
        for (const Mark& mark : shown)
            PaintMark(win, mark);
    xvt_dwin_set_draw_mode(win, M_COPY);
}

void PWR_COverlay::PaintMark(WINDOW win, const Mark& mark)
{
    // White in exclusive-or mode inverts the pixels under the mark.
    const bool fill = mark.kind == Mark::Kind::Fill;
    const CPEN pen{mark.penWidth, fill ? PAT_HOLLOW : PAT_SOLID, mark.style, COLOR_WHITE};
    const CBRUSH brush{fill ? PAT_SOLID : PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &brush);
    if (mark.kind == Mark::Kind::Line) {
        xvt_dwin_draw_set_pos(win, PNT{mark.area.left, mark.area.top});
        xvt_dwin_draw_line(win, PNT{mark.area.right, mark.area.bottom});
    } else {
        xvt_dwin_draw_rect(win, &mark.area);
    }
}
