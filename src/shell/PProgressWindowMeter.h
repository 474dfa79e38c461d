#pragma once

#include "store/PProgressMeter.h"

#include <memory>
#include <string>

class PProgressWindow;

// A long operation's progress shown in a progress window, which goes when the meter goes.
class PProgressWindowMeter : public PProgressMeter {
public:
    PProgressWindowMeter(const std::string& title, const std::string& text, bool withCancel);
    ~PProgressWindowMeter() override;

    void SetTotal(std::size_t total) override;
    void SetValue(std::size_t value) override;
    bool IsRunning() const override;

private:
    std::unique_ptr<PProgressWindow> window;
};
