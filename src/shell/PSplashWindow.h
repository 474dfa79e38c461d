#pragma once

#include "platform/classlib/PWR_CWindow.h"

// The window shown while the program starts: the product's picture, its version and the
// maker's line.
class PSplashWindow : public PWR_CWindow {
public:
    PSplashWindow();
};
