#include "platform/classlib/PWR_CText.h"

#include "platform/toolkit/xvt_dwin.h"

PWR_CText::PWR_CText(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, const std::string& text)
    : PWR_CView(enclosure, PWR_CRect(topLeft.x, topLeft.y, topLeft.x, topLeft.y)), text(text)
{
    FitToText();
}

PWR_CText::PWR_CText(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, const std::string& text,
                     const PWR_CEnvironment& environment)
    : PWR_CText(enclosure, topLeft, text)
{
    SetEnvironment(environment);
}

void PWR_CText::FitToText()
{
    const PWR_CFont& font = GetEnvironment().GetFont();
    const PWR_CRect frame = GetFrame();
    Size(PWR_CRect(frame.left, frame.top, frame.left + static_cast<UNITS>(font.GetTextWidth(text)),
                   frame.top + static_cast<UNITS>(font.GetLineHeight())));
}

void PWR_CText::SetText(const std::string& newText)
{
    text = newText;
    FitToText();
}

void PWR_CText::SetEnvironment(const PWR_CEnvironment& newEnvironment)
{
    PWR_CView::SetEnvironment(newEnvironment);
    FitToText();
}

void PWR_CText::Draw(const PWR_CRect&)
{
    const PWR_CRect frame = GetGlobalFrame();
    int ascent = 0;
    GetEnvironment().GetFont().GetMetrics(nullptr, &ascent, nullptr);
    xvt_dwin_draw_text(GetXVTWindow(), static_cast<int>(frame.left), static_cast<int>(frame.top) + ascent, text);
}
