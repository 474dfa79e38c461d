#include "platform/toolkit/xvt_font.h"

#include "platform/toolkit/XvtDrawPort.h"

void xvt_font_map(const XvtFont& font, WINDOW win)
{
    if (win != nullptr)
        win->SetFont(font);
}

long xvt_font_get_size(const XvtFont& font)
{
    return font.GetSize();
}

void xvt_font_set_size(XvtFont* font, long size)
{
    if (font != nullptr)
        font->SetSize(static_cast<int>(size));
}

void xvt_font_set_style(XvtFont* font, unsigned style)
{
    if (font != nullptr)
        font->SetStyle(style);
}
