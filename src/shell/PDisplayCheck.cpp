#include "shell/PDisplayCheck.h"

namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

} // namespace

bool PDisplayCheck::HasDisplay(const char* platform, const char* xDisplay, const char* waylandDisplay)
{
    const bool x = IsSet(xDisplay);
    const bool wayland = IsSet(waylandDisplay);
    if (!IsSet(platform))
        return x || wayland;
    std::string_view list(platform);
    for (;;) {
        const std::size_t end = list.find(';');
        if (CanRun(list.substr(0, end), x, wayland))
            return true;
        if (end == std::string_view::npos)
            return false;
        list.remove_prefix(end + 1);
    }
}

bool PDisplayCheck::CanRun(std::string_view platform, bool x, bool wayland)
{
    platform = platform.substr(0, platform.find(':'));
    if (platform.empty())
        return false;
    if (platform == "xcb")
        return x;
    if (platform.starts_with("wayland"))
        return wayland;
    return true;
}
