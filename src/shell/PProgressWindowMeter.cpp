#include "shell/PProgressWindowMeter.h"

#include "widgets/PProgressWindow.h"

PProgressWindowMeter::PProgressWindowMeter(const std::string& title, const std::string& text, bool withCancel)
    : window(std::make_unique<PProgressWindow>(nullptr, title, text, withCancel, true))
{
}

PProgressWindowMeter::~PProgressWindowMeter() = default;

void PProgressWindowMeter::SetTotal(std::size_t total)
{
    window->SetTotal(static_cast<long>(total));
}

void PProgressWindowMeter::SetValue(std::size_t value)
{
    window->SetValue(static_cast<long>(value));
}

bool PProgressWindowMeter::IsRunning() const
{
    return window->IsRunning();
}
