/*
 * Passes drawing calls on to the XvtDrawPort behind a WINDOW, which holds the pen, brush, font,
 * colours and position that later drawing uses. A null WINDOW is accepted throughout: setters and
 * drawing calls do nothing, and queries return a default. Text calls first shorten their string
 * with Cut, so drawing and measuring agree on what len means.
 */
#include "platform/toolkit/xvt_dwin.h"

#include "platform/toolkit/XvtDrawPort.h"

namespace {
// A negative len, or one at or past the end, means the whole text: "abcdef" gives "abc" for 3 and
// all of it for -1 or 6. The length counts bytes, not characters.
std::string Cut(const std::string& text, int len)
{
    return len < 0 || static_cast<std::size_t>(len) >= text.size() ? text : text.substr(0, static_cast<std::size_t>(len));
}
} // namespace

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen)
{
    if (win != nullptr && pen != nullptr)
        win->SetPen(*pen);
}

void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush)
{
    // The port takes the brush by dereferencing the pointer, so a null brush is ignored and the
    // present one stays.
    if (win != nullptr && brush != nullptr)
        win->SetBrush(*brush);
}

void xvt_dwin_set_font(WINDOW win, const XvtFont& font)
{
    if (win != nullptr)
        win->SetFont(font);
}

XvtFont xvt_dwin_get_font(WINDOW win)
{
    // Without a WINDOW the caller gets a default-built XvtFont, not an error.
    return win != nullptr ? win->GetFont() : XvtFont();
}

void xvt_dwin_set_fore_color(WINDOW win, COLOR color)
{
    if (win != nullptr)
        win->SetForeColor(color);
}

void xvt_dwin_set_back_color(WINDOW win, COLOR color)
{
    if (win != nullptr)
        win->SetBackColor(color);
}

void xvt_dwin_set_opaque_text(WINDOW win, bool opaque)
{
    if (win != nullptr)
        win->SetOpaqueText(opaque);
}

void xvt_dwin_set_draw_mode(WINDOW win, XvtDrawMode mode)
{
    if (win != nullptr)
        win->SetDrawMode(mode);
}

void xvt_dwin_set_clip(WINDOW win, const RCT* rect)
{
    // Unlike in the drawing calls for rectangles and ovals, a null rect is not stopped here but
    // handed on to SetClip.
    if (win != nullptr)
        win->SetClip(rect);
}

void xvt_dwin_draw_rect(WINDOW win, const RCT* rect)
{
    if (win != nullptr && rect != nullptr)
        win->DrawRect(*rect);
}

void xvt_dwin_draw_set_pos(WINDOW win, PNT point)
{
    if (win != nullptr)
        win->SetPosition(point);
}

void xvt_dwin_draw_line(WINDOW win, PNT point)
{
    if (win != nullptr)
        win->DrawLineTo(point);
}

void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, int count)
{
    if (win != nullptr)
        win->DrawPolygon(points, count);
}

void xvt_dwin_draw_text(WINDOW win, int x, int y, const std::string& text, int len)
{
    if (win != nullptr)
        win->DrawText(x, y, Cut(text, len));
}

int xvt_dwin_get_text_width(WINDOW win, const std::string& text, int len)
{
    // Uses the same cut as xvt_dwin_draw_text, so the width belongs to exactly the part that would
    // be drawn for that len.
    return win != nullptr ? win->TextWidth(Cut(text, len)) : 0;
}

void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent)
{
    // With a null WINDOW the three outputs are not written, so callers should set them beforehand.
    if (win != nullptr)
        win->FontMetrics(leading, ascent, descent);
}

void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rect)
{
    if (win != nullptr)
        win->Invalidate(rect);
}

void xvt_dwin_update(WINDOW win)
{
    if (win != nullptr)
        win->UpdateNow();
}

void xvt_dwin_scroll_rect(WINDOW win, const RCT* rect, int, int)
{
    // No pixels are moved and both distances are ignored; the area is marked for repainting, so
    // its new content must come from the paint code.
    xvt_dwin_invalidate_rect(win, rect);
}

void xvt_dwin_draw_polyline(WINDOW win, const PNT* points, int count)
{
    if (win != nullptr)
        win->DrawPolyline(points, count);
}

void xvt_dwin_draw_oval(WINDOW win, const RCT* rect)
{
    if (win != nullptr && rect != nullptr)
        win->DrawOval(*rect);
}
