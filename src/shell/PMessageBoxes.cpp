/*
 * Hands each message to XVT as an argument of "%s", so a percent sign in the text is printed and
 * not read as a format.
 */
#include "shell/PMessageBoxes.h"

#include "platform/toolkit/xvt_dm.h"

void PMessageBoxes::Note(const std::string& text)
{
    xvt_dm_post_note("%s", text.c_str());
}

void PMessageBoxes::Warning(const std::string& text)
{
    xvt_dm_post_warning("%s", text.c_str());
}

void PMessageBoxes::Error(const std::string& text)
{
    xvt_dm_post_error("%s", text.c_str());
}

void PMessageBoxes::InternalConflict(int errorId)
{
    xvt_dm_post_error("%s", InternalConflictText(errorId).c_str());
}

bool PMessageBoxes::Confirm(const std::string& text, const std::string& yes, const std::string& no)
{
    // Any response but the default button's counts as no.
    return xvt_dm_post_ask(yes.c_str(), no.c_str(), nullptr, "%s", text.c_str()) == RESP_DEFAULT;
}
