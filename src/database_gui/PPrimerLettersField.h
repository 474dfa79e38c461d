#pragma once
// The entry dialog's sequence field: it takes only the bases and degenerate bases of a primer,
// in capitals.
#include "platform/classlib/PWR_NLineText.h"

class PPrimerLettersField : public PWR_NLineText {
public:
    PPrimerLettersField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text, int maxChars);

protected:
    bool AcceptsText(const std::string& text) const override;
};
