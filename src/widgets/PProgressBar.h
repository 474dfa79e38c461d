#pragma once

#include "widgets/PRaisedRect.h"

#include <string>

// A raised panel whose well shows a blue bar filled to value / total with the percentage.
class PProgressBar : public PRaisedRect {
public:
    static constexpr float kHeight = 30.0f;

    PProgressBar(PWR_CSubview* enclosure, const PWR_CPoint& point, float length);

    void SetTotal(float newTotal) { total = newTotal; }
    float GetTotal() const { return total; }
    void DrawValue(float newValue);
    float GetValue() const { return value; }
    // The text of the last percentage drawn.
    const std::string& GetLabel() const { return label; }
    void Draw(const PWR_CRect& clip) override;

    // "%.0f %" of value / total; total must be positive.
    static std::string FormatPercentage(float value, float total);

private:
    void PaintBar() const;

    std::string label;
    float total = 1.0f;
    float value = 0.0f;
};
