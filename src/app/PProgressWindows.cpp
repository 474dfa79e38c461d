#include "app/PProgressWindows.h"

#include "app/PProgressWindowMeter.h"

std::unique_ptr<PProgressMeter> PProgressWindows::Open(const std::string& title, const std::string& text,
                                                       bool withCancel)
{
    return std::make_unique<PProgressWindowMeter>(title, text, withCancel);
}
