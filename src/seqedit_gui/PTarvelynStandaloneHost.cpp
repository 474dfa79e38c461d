#include "seqedit_gui/PTarvelynStandaloneHost.h"

#include "platform/toolkit/xvt_fsys.h"

std::string PTarvelynStandaloneHost::GetHomeFolder() const
{
    DIRECTORY home;
    xvt_fsys_get_default_dir(&home);
    return home.path.ends_with('/') ? home.path : home.path + "/";
}
