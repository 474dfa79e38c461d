#pragma once
// Text on a fixed grid: each character starts pitch pixels after the one before, whatever the
// font's own (often fractional) advance, so that a sequence's letters stay under the carets
// and selections computed from a whole-pixel character width. One call draws the run.
#include "platform/toolkit/XvtTypes.h"

#include <string>

// y is the baseline; drawn in the window's font and text colour.
void xvt_dwin_draw_text_pitched(WINDOW win, int x, int y, const std::string& text, int pitch);
