#pragma once
// A raised light-grey panel that holds other views, with an optional caption on its top edge.
#include "platform/classlib/PWR_CSubview.h"

class PWR_PShadowRect : public PWR_CSubview {
public:
    PWR_PShadowRect(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& caption = "");

    void Draw(const PWR_CRect& clip) override;
};
