#pragma once
// Help files with topics by number.
#include "platform/toolkit/XvtTypes.h"

// The pages of a help file "<folder>/<NAME>" lie in "<folder>/help/". Null when the spec is empty.
XVT_HELP_INFO xvt_help_open_helpfile(const FILE_SPEC* spec);
void xvt_help_close_helpfile(XVT_HELP_INFO help);
bool xvt_help_display_topic(XVT_HELP_INFO help, long topic);
// The help file's contents page, its index of topics and its page on using help.
bool xvt_help_display_contents(XVT_HELP_INFO help);
bool xvt_help_display_index(XVT_HELP_INFO help);
bool xvt_help_display_using(XVT_HELP_INFO help);
