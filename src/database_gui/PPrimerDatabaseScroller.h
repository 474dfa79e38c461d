#pragma once
// The scroller under the current pair of the Primer Database window: a click on it closes the
// database list first.
#include "platform/classlib/PWR_CScroller.h"

class PPrimerDatabaseScroller : public PWR_CScroller {
public:
    PPrimerDatabaseScroller(PWR_CSubview* enclosure, const PWR_CRect& region);

    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
};
