#include "shell/PProgressWindows.h"

#include "shell/PProgressWindowMeter.h"

std::unique_ptr<PProgressMeter> PProgressWindows::Open(const std::string& title, const std::string& text,
                                                       bool withCancel)
{
    return std::make_unique<PProgressWindowMeter>(title, text, withCancel);
}
