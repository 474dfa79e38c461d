#include "search_gui/PPcrPrimerField.h"

#include "background/POffTargetFinder.h"

#include <algorithm>

PPcrPrimerField::PPcrPrimerField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text)
    : PWR_NLineText(enclosure, region, text, POffTargetFinder::kMaxPrimerLength)
{
    SetUpperCase(true);
}

bool PPcrPrimerField::AcceptsText(const std::string& text) const
{
    return std::all_of(text.begin(), text.end(), [](char letter) {
        return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T' || letter == 'a' || letter == 'c' ||
               letter == 'g' || letter == 't';
    });
}
