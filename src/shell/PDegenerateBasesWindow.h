#pragma once

#include "platform/classlib/PWR_PCWindow.h"

// The reference window of the IUPAC symbols for degenerate bases; at most one is open and the
// application keeps it.
class PDegenerateBasesWindow : public PWR_PCWindow {
public:
    explicit PDegenerateBasesWindow(PWR_CDocument& document);
    ~PDegenerateBasesWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
};
