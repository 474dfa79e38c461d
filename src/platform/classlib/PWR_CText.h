#pragma once
// A static text drawn in the view's environment (font, text colour, opaque or not).
#include "platform/classlib/PWR_CView.h"

class PWR_CText : public PWR_CView {
public:
    // The view is sized to the text in its font.
    PWR_CText(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, const std::string& text);
    PWR_CText(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, const std::string& text,
              const PWR_CEnvironment& environment);

    void SetText(const std::string& text);
    const std::string& GetText() const { return text; }
    void SetEnvironment(const PWR_CEnvironment& newEnvironment) override;
    void Draw(const PWR_CRect& clip) override;

private:
    void FitToText();

    std::string text;
};
