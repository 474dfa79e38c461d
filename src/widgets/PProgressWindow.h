#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <string>

class PProgressBar;

// The modal progress window of long operations: a message, a bar and an optional Cancel
// button. The operation polls IsRunning after each SetValue. The window stays a valid object
// after Close (it only hides), so its creator deletes it once it has seen the end.
class PProgressWindow : public PWR_PCWindow {
public:

    PProgressWindow(PWR_CDocument* document, const std::string& title, const std::string& message, bool withCancel,
                    bool withMessage);

    void SetTotal(long newTotal);
    long GetTotal() const { return total; }
    // Shows the value and lets pending events run, so that Cancel can be pressed.
    void SetValue(long value);
    bool IsRunning() const { return running; }
    void Close() override;
    void DoCommand(long command, void* data = nullptr) override;
    PProgressBar* GetBar() const { return bar; }

private:
    PProgressBar* bar;
    bool running;
    long total = 0;
};
