#pragma once
// Whether an X display answers, asked before the window system starts: the window system ends
// the program at once, with advice that does not fit, when the display named is not there.

class OsXDisplay {
public:
    // True when a connection to the display (as DISPLAY names it) is made and accepted.
    static bool Answers(const char* display);
};
