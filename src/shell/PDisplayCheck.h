#pragma once
// Whether the windows have a display to open on, asked before the window system starts: without
// one it would end the program with advice that does not fit.
#include <string_view>

class PDisplayCheck {
public:
    static constexpr const char* kNoDisplay =
        "vantiro: the windows need a display, and none is set (neither DISPLAY nor WAYLAND_DISPLAY).\n"
        "The subcommands run without one: see 'vantiro --help'.\n";

    // The platform as QT_QPA_PLATFORM names it (a list parted by ';', each perhaps with
    // ":options"; none for the default) and the two display variables; null or empty is unset.
    // True when one of the platforms can run: the X and Wayland ones on their display, the
    // others (offscreen, a frame buffer ...) on none.
    static bool HasDisplay(const char* platform, const char* xDisplay, const char* waylandDisplay);

private:
    static bool CanRun(std::string_view platform, bool x, bool wayland);
};
