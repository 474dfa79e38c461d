#include "database_gui/PDatabaseNameField.h"

#include "platform/toolkit/xvt_dm.h"

PDatabaseNameField::PDatabaseNameField(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text,
                                       int maxChars)
    : PWR_NLineText(enclosure, region, text, maxChars)
{
    LeaveClipboardKeysToWindow();
    // Said, so that no name is cut short unseen.
    SetFullNotice([maxChars] { xvt_dm_post_note(kNameTooLong, maxChars); });
}

bool PDatabaseNameField::AcceptsText(const std::string& text) const
{
    return text.find(' ') == std::string::npos;
}
