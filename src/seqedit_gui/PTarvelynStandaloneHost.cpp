#include "seqedit_gui/PTarvelynStandaloneHost.h"

#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"

bool PTarvelynStandaloneHost::ConfirmCloseWindows()
{
    return xvt_dm_post_ask("Ok", "Cancel", nullptr,
                           "To change the sequence or 5' sequence number all affected windows must be closed. "
                           "Close all windows?") == RESP_DEFAULT;
}

std::string PTarvelynStandaloneHost::GetHomeFolder() const
{
    DIRECTORY home;
    xvt_fsys_get_default_dir(&home);
    return home.path.ends_with('/') ? home.path : home.path + "/";
}
