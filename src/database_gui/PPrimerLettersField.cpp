#include "database_gui/PPrimerLettersField.h"

#include "database/PPrimerEntryCheck.h"

PPrimerLettersField::PPrimerLettersField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text,
                                         int maxChars)
    : PWR_NLineText(enclosure, region, text, maxChars)
{
    SetUpperCase(true);
}

bool PPrimerLettersField::AcceptsText(const std::string& text) const
{
    return PPrimerEntryCheck::PastableLetters(text).size() == text.size();
}
