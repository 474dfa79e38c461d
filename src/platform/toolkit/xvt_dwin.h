#pragma once
// Drawing on a window, in its device pixels. Calls made outside a paint event only ask the
// window to repaint (see XvtDrawPort).
#include "platform/toolkit/XvtFont.h"
#include "platform/toolkit/XvtTypes.h"

#include <string>

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen);
void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush);
void xvt_dwin_set_font(WINDOW win, const XvtFont& font);
XvtFont xvt_dwin_get_font(WINDOW win);
void xvt_dwin_set_fore_color(WINDOW win, COLOR color);
void xvt_dwin_set_back_color(WINDOW win, COLOR color);
void xvt_dwin_set_opaque_text(WINDOW win, bool opaque);
void xvt_dwin_set_draw_mode(WINDOW win, XvtDrawMode mode);
void xvt_dwin_set_clip(WINDOW win, const RCT* rect);
void xvt_dwin_draw_rect(WINDOW win, const RCT* rect);
void xvt_dwin_draw_set_pos(WINDOW win, PNT point);
void xvt_dwin_draw_line(WINDOW win, PNT point);
void xvt_dwin_draw_polygon(WINDOW win, const PNT* points, int count);
// The lines through the points, not closed and not filled.
void xvt_dwin_draw_polyline(WINDOW win, const PNT* points, int count);
// The ellipse inside the rectangle, framed with the pen and filled with the brush.
void xvt_dwin_draw_oval(WINDOW win, const RCT* rect);
// len -1 draws the whole text; y is the baseline.
void xvt_dwin_draw_text(WINDOW win, int x, int y, const std::string& text, int len = -1);
int xvt_dwin_get_text_width(WINDOW win, const std::string& text, int len = -1);
void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent);
void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rect);
void xvt_dwin_update(WINDOW win);
// Moves the pixels of rect by (dh, dv): here a repaint of rect, drawn from state.
void xvt_dwin_scroll_rect(WINDOW win, const RCT* rect, int dh, int dv);
