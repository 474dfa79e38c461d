#pragma once
// A class-library font: the toolkit font with screen measurements.
#include "platform/toolkit/XvtFont.h"

#include <string>

class PWR_CFont : public XvtFont {
public:
    PWR_CFont() = default;
    PWR_CFont(const std::string& family, unsigned style, int size) : XvtFont(family, style, size) {}
    explicit PWR_CFont(const XvtFont& font) : XvtFont(font) {}

    int GetTextWidth(const std::string& text) const;
    // How far apart a fixed-pitch font sets its letters on the screen, in pixels: often a
    // fraction, which whole-pixel widths would add up to a drift along a row.
    float GetPitch() const;
    void GetMetrics(int* leading, int* ascent, int* descent) const;
    int GetLineHeight() const;
};
