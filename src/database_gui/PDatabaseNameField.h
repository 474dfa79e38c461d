#pragma once
// The Primer Database window's name field: a database name has no blanks, a character past its
// limit is refused with a note, and the clipboard keys are left to the window, which ignores them
// there.
#include "platform/classlib/PWR_NLineText.h"

class PDatabaseNameField : public PWR_NLineText {
public:
    static constexpr const char* kNameTooLong = "A database name can have at most %i characters.";

    PDatabaseNameField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text, int maxChars);

protected:
    bool AcceptsText(const std::string& text) const override;
};
