#pragma once
// A drawing environment: background, text, brush and pen colours, patterns, pen, font, mode.
#include "platform/classlib/PWR_CFont.h"
#include "platform/toolkit/XvtTypes.h"

class PWR_CEnvironment {
public:
    PWR_CEnvironment() = default;
    // The order of the class library's fifteen-argument constructor; the four trailing
    // monochrome colours are kept for the record only.
    PWR_CEnvironment(COLOR background, COLOR foreground, COLOR brushColor, XvtPattern brushPattern, COLOR penColor,
                     XvtPattern penPattern, int penWidth, const PWR_CFont& font, XvtDrawMode drawMode,
                     XvtPenStyle penStyle, bool opaqueText, COLOR monoBackground = COLOR_WHITE,
                     COLOR monoForeground = COLOR_BLACK, COLOR monoBrush = COLOR_WHITE, COLOR monoPen = COLOR_BLACK);

    COLOR GetBackgroundColor() const { return background; }
    void SetBackgroundColor(COLOR color) { background = color; }
    COLOR GetForegroundColor() const { return foreground; }
    void SetForegroundColor(COLOR color) { foreground = color; }
    COLOR GetBrushColor() const { return brush.color; }
    void SetBrushColor(COLOR color) { brush.color = color; }
    void SetBrushPattern(XvtPattern pattern) { brush.pat = pattern; }
    COLOR GetPenColor() const { return pen.color; }
    void SetPenColor(COLOR color) { pen.color = color; }
    void SetPenPattern(XvtPattern pattern) { pen.pat = pattern; }
    void SetPenWidth(int width) { pen.width = width; }
    void SetPenStyle(XvtPenStyle style) { pen.style = style; }
    const PWR_CFont& GetFont() const { return font; }
    void SetFont(const PWR_CFont& newFont) { font = newFont; }
    void SetDrawingMode(XvtDrawMode mode) { drawMode = mode; }
    bool IsOpaqueText() const { return opaqueText; }
    void SetOpaqueText(bool opaque) { opaqueText = opaque; }
    const CPEN& GetPen() const { return pen; }
    const CBRUSH& GetBrush() const { return brush; }

    // Makes this the drawing state of the window.
    void SetDrawingEnv(WINDOW win) const;

private:
    COLOR background = COLOR_LTGRAY;
    COLOR foreground = COLOR_BLACK;
    CBRUSH brush{PAT_SOLID, COLOR_LTGRAY};
    CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    PWR_CFont font;
    XvtDrawMode drawMode = M_COPY;
    bool opaqueText = false;
};
