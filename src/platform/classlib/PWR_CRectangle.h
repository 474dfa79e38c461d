#pragma once
// A rectangle framed with its environment's pen and filled with its brush (a hollow brush
// leaves the inside as it is). It may hold other views.
#include "platform/classlib/PWR_CSubview.h"

class PWR_CRectangle : public PWR_CSubview {
public:
    PWR_CRectangle(PWR_CSubview* enclosure, const PWR_CRect& region);

    void Draw(const PWR_CRect& clip) override;
};
