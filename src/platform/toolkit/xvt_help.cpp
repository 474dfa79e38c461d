#include "platform/toolkit/xvt_help.h"

#include "platform/toolkit/XvtHelpFile.h"

#include <filesystem>

XVT_HELP_INFO xvt_help_open_helpfile(const FILE_SPEC* spec)
{
    if (spec == nullptr || spec->name.empty())
        return nullptr;
    return new XvtHelpFile((std::filesystem::path(spec->dir.path) / "help").string());
}

void xvt_help_close_helpfile(XVT_HELP_INFO help)
{
    delete help;
}

bool xvt_help_display_topic(XVT_HELP_INFO help, long topic)
{
    if (help == nullptr)
        return false;
    help->Display(topic);
    return true;
}

namespace {

bool DisplayPage(XVT_HELP_INFO help, const char* name)
{
    if (help == nullptr)
        return false;
    help->DisplayPage(name);
    return true;
}

} // namespace

bool xvt_help_display_contents(XVT_HELP_INFO help)
{
    return DisplayPage(help, "contents");
}

bool xvt_help_display_index(XVT_HELP_INFO help)
{
    return DisplayPage(help, "index");
}

bool xvt_help_display_using(XVT_HELP_INFO help)
{
    return DisplayPage(help, "using");
}
