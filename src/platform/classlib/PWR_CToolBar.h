#pragma once
// A strip that holds menu buttons and keeps them in step with the menu.
#include "platform/classlib/PWR_CSubview.h"

class PWR_CToolBar : public PWR_CSubview {
public:
    using PWR_CSubview::PWR_CSubview;

    void UpdateMenuButtons();
};
