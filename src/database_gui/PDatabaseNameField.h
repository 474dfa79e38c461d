#pragma once
// The Primer Database window's name field: a database name has no blanks, and the clipboard
// keys are left to the window, which ignores them there.
#include "platform/classlib/PWR_NLineText.h"

class PDatabaseNameField : public PWR_NLineText {
public:
    PDatabaseNameField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text, int maxChars);

protected:
    bool AcceptsText(const std::string& text) const override;
};
