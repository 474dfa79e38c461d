#include "database_gui/PDatabaseNameField.h"

PDatabaseNameField::PDatabaseNameField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text,
                                       int maxChars)
    : PWR_NLineText(enclosure, region, text, maxChars)
{
    LeaveClipboardKeysToWindow();
}

bool PDatabaseNameField::AcceptsText(const std::string& text) const
{
    return text.find(' ') == std::string::npos;
}
