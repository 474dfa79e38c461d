#include "platform/classlib/PWR_CFont.h"

#include "platform/toolkit/XvtQt.h"

#include <QFontMetrics>
#include <QFontMetricsF>

int PWR_CFont::GetTextWidth(const std::string& text) const
{
    return QFontMetrics(XvtToQFont(*this)).horizontalAdvance(XvtToQString(MapText(text)));
}

float PWR_CFont::GetPitch() const
{
    return static_cast<float>(QFontMetricsF(XvtToQFont(*this)).horizontalAdvance(QLatin1Char('M')));
}

void PWR_CFont::GetMetrics(int* leading, int* ascent, int* descent) const
{
    const QFontMetrics metrics(XvtToQFont(*this));
    if (leading != nullptr)
        *leading = metrics.leading();
    if (ascent != nullptr)
        *ascent = metrics.ascent();
    if (descent != nullptr)
        *descent = metrics.descent();
}

int PWR_CFont::GetLineHeight() const
{
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    GetMetrics(&leading, &ascent, &descent);
    return leading + ascent + descent;
}
