#include "shell/PDisplayCheck.h"

namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

} // namespace

std::string PDisplayCheck::NotAnsweringText(std::string_view xDisplay)
{
    return "vantiro: no display could be opened: the X display '" + std::string(xDisplay) +
           "' does not answer.\nThe subcommands run without one: see 'vantiro --help'.\n";
}

PDisplayCheck::Outcome PDisplayCheck::Check(const char* platform, const char* xDisplay, const char* waylandDisplay,
                                            const XProbe& xAnswers)
{
    const bool wayland = IsSet(waylandDisplay);
    bool xNotAnswering = false;
    // Unset, the window system takes the X display when there is one, else Wayland's.
    std::string_view list(IsSet(platform) ? platform : IsSet(xDisplay) || !wayland ? "xcb" : "wayland");
    for (;;) {
        const std::size_t end = list.find(';');
        const Platform result = CanRun(list.substr(0, end), xDisplay, wayland, xAnswers);
        if (result == Platform::Runs)
            return Outcome::Reachable;
        xNotAnswering = xNotAnswering || result == Platform::XNotAnswering;
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    if (!IsSet(platform) && wayland)
        return Outcome::Reachable;
    return xNotAnswering ? Outcome::NotAnswering : Outcome::NoneSet;
}

PDisplayCheck::Platform PDisplayCheck::CanRun(std::string_view platform, const char* xDisplay, bool wayland,
                                              const XProbe& xAnswers)
{
    platform = platform.substr(0, platform.find(':'));
    if (platform.empty())
        return Platform::CannotRun;
    if (platform == "xcb") {
        if (!IsSet(xDisplay))
            return Platform::CannotRun;
        return xAnswers(xDisplay) ? Platform::Runs : Platform::XNotAnswering;
    }
    if (platform.starts_with("wayland"))
        return wayland ? Platform::Runs : Platform::CannotRun;
    return Platform::Runs;
}
