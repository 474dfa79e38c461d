#pragma once
// A circle framed with its environment's pen and filled with its brush.
#include "platform/classlib/PWR_CView.h"

class PWR_CCircle : public PWR_CView {
public:
    // The centre is in the enclosure's coordinates.
    PWR_CCircle(PWR_CSubview* enclosure, const PWR_CPoint& centre, UNITS radius);

    UNITS GetRadius() const { return GetFrame().Width() / 2; }
    void Draw(const PWR_CRect& clip) override;
};
