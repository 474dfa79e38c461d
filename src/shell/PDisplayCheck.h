#pragma once
// Whether the windows have a display to open on, asked before the window system starts: without
// one it would end the program with advice that does not fit.
#include <functional>
#include <string>
#include <string_view>

class PDisplayCheck {
public:
    enum class Outcome { Reachable, NoneSet, NotAnswering };

    static constexpr const char* kNoDisplay =
        "vantiro: the windows need a display, and none is set (neither DISPLAY nor WAYLAND_DISPLAY).\n"
        "The subcommands run without one: see 'vantiro --help'.\n";
    // "vantiro: no display could be opened: the X display ':99' does not answer." and the same
    // word on the subcommands.
    static std::string NotAnsweringText(std::string_view xDisplay);

    // Whether the X display named answers.
    using XProbe = std::function<bool(const char* xDisplay)>;

    // The platform as QT_QPA_PLATFORM names it (a list parted by ';', each perhaps with
    // ":options"; none for the default) and the two display variables; null or empty is unset.
    // Reachable when one of the platforms can run: the X one on a display that answers, the
    // Wayland ones on theirs, the others (offscreen, a frame buffer ...) on none. NotAnswering
    // when the X display set was the one way and it does not answer.
    static Outcome Check(const char* platform, const char* xDisplay, const char* waylandDisplay, const XProbe& xAnswers);

private:
    enum class Platform { Runs, CannotRun, XNotAnswering };
    static Platform CanRun(std::string_view platform, const char* xDisplay, bool wayland, const XProbe& xAnswers);
};
