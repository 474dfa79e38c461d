#pragma once
// A raised panel of the Primer Database window: a click on it closes the database list first.
#include "platform/classlib/PWR_PShadowRect.h"

class PPrimerDatabasePanel : public PWR_PShadowRect {
public:
    using PWR_PShadowRect::PWR_PShadowRect;

    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
};
