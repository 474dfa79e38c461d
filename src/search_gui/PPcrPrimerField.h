#pragma once
// A primer field of the In-silico PCR window: A, C, G and T only, in capitals, as the product
// search takes them.
#include "platform/classlib/PWR_NLineText.h"

class PPcrPrimerField : public PWR_NLineText {
public:
    PPcrPrimerField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text);

protected:
    bool AcceptsText(const std::string& text) const override;
};
