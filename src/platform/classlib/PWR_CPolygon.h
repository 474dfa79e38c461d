#pragma once
// Lines through points of the enclosure in the environment's pen: an open polyline, or, once
// filled, a closed polygon filled with the environment's brush.
#include "platform/classlib/PWR_CView.h"

#include <vector>

class PWR_CPolygon : public PWR_CView {
public:
    PWR_CPolygon(PWR_CSubview* enclosure, const std::vector<PWR_CPoint>& points);

    void SetFilled(bool fill);
    bool IsFilled() const { return filled; }
    const std::vector<PWR_CPoint>& GetPoints() const { return points; }
    void Draw(const PWR_CRect& clip) override;

private:
    std::vector<PWR_CPoint> points;
    bool filled = false;
};
