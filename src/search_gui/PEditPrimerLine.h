#pragma once
// One of the Edit Primer window's two lines: every key goes to the window, which checks it and
// applies it itself, so a refused key never reaches the text. The window opens with the caret
// where it put it, so that a first typed key replaces nothing.
#include "platform/classlib/PWR_NLineText.h"

class PEditPrimerLine : public PWR_NLineText {
public:
    using PWR_NLineText::PWR_NLineText;

    bool LeavesKeyToWindow(const PWR_CKey&) const override { return true; }
    bool TakesOpeningFocusAsTab() const override { return false; }
};
