#pragma once
// Font calls on a toolkit font value: its size and style, and realising it on a window.
#include "platform/toolkit/XvtFont.h"
#include "platform/toolkit/XvtTypes.h"

// Makes the font the one the window draws and measures text with, at the window's resolution
// (a print window's fonts follow the printer's dots).
void xvt_font_map(const XvtFont& font, WINDOW win);
long xvt_font_get_size(const XvtFont& font);
void xvt_font_set_size(XvtFont* font, long size);
// style: XvtFontStyle bits.
void xvt_font_set_style(XvtFont* font, unsigned style);
