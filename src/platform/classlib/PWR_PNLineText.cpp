#include "platform/classlib/PWR_PNLineText.h"

#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/xvt_dm.h"

#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

void PWR_PNLineText::SetValidation(const std::string& newPattern, double newLow, double newHigh, bool isReal)
{
    pattern = newPattern;
    hasRange = true;
    low = newLow;
    high = newHigh;
    real = isReal;
    InstallChecker();
}

void PWR_PNLineText::SetPattern(const std::string& newPattern)
{
    pattern = newPattern;
    hasRange = false;
    InstallChecker();
}

bool PWR_PNLineText::AcceptsText(const std::string& text) const
{
    if (pattern.empty())
        return true;
    const QRegularExpression whole(QRegularExpression::anchoredPattern(XvtToQString(pattern)));
    return whole.isValid() && whole.match(XvtToQString(text)).hasMatch();
}

bool PWR_PNLineText::IsValid() const
{
    if (!hasRange)
        return true;
    const std::string text = GetText();
    if (text.empty())
        return false;
    const double value = std::atof(text.c_str());
    return value >= low && value <= high;
}

bool PWR_PNLineText::CheckValid()
{
    if (IsValid())
        return true;
    char lowText[64];
    char highText[64];
    if (real) {
        std::snprintf(lowText, sizeof lowText, "%.1f", low);
        std::snprintf(highText, sizeof highText, "%.1f", high);
    } else {
        std::snprintf(lowText, sizeof lowText, "%d", static_cast<int>(low));
        std::snprintf(highText, sizeof highText, "%d", static_cast<int>(high));
    }
    xvt_dm_post_warning("Please enter a number between %s and %s.", lowText, highText);
    SetKeyFocus();
    SelectAll();
    return false;
}
