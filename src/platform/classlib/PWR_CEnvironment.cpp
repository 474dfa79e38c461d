#include "platform/classlib/PWR_CEnvironment.h"

#include "platform/toolkit/xvt_dwin.h"

PWR_CEnvironment::PWR_CEnvironment(COLOR background, COLOR foreground, COLOR brushColor, XvtPattern brushPattern,
                                   COLOR penColor, XvtPattern penPattern, int penWidth, const PWR_CFont& font,
                                   XvtDrawMode drawMode, XvtPenStyle penStyle, bool opaqueText, COLOR, COLOR, COLOR,
                                   COLOR)
    : background(background), foreground(foreground), brush{brushPattern, brushColor},
      pen{penWidth, penPattern, penStyle, penColor}, font(font), drawMode(drawMode), opaqueText(opaqueText)
{
}

void PWR_CEnvironment::SetDrawingEnv(WINDOW win) const
{
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_font(win, font);
    xvt_dwin_set_fore_color(win, foreground);
    xvt_dwin_set_back_color(win, background);
    xvt_dwin_set_opaque_text(win, opaqueText);
    xvt_dwin_set_draw_mode(win, drawMode);
}
