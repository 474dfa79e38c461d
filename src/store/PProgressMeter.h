#pragma once

#include <cstddef>

// One open progress window as a long operation sees it.
class PProgressMeter {
public:
    virtual ~PProgressMeter() = default;

    virtual void SetTotal(std::size_t total) = 0;
    // Shows the value and lets pending events run, so that Cancel can be pressed.
    virtual void SetValue(std::size_t value) = 0;
    // False once the user pressed Cancel; always false in a window made without Cancel.
    virtual bool IsRunning() const = 0;
};
