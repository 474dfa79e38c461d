#include "platform/classlib/PWR_CNavigator.h"

#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CSubview.h"

#include <algorithm>

namespace {
bool CanTakeFocus(const PWR_CView* view)
{
    return view->IsShown() && view->IsActive() && view->ClassCanGetKeyFocus();
}
} // namespace

PWR_CNavigator::PWR_CNavigator() : movements{{K_TAB, FORWARD}, {K_BTAB, BACKWARD}}
{
}

void PWR_CNavigator::DefineMovement(int virtualKey, Direction direction)
{
    movements[virtualKey] = direction;
}

bool PWR_CNavigator::FindMovement(int virtualKey, bool* forward) const
{
    const auto found = movements.find(virtualKey);
    if (found == movements.end())
        return false;
    if (forward != nullptr)
        *forward = found->second == FORWARD;
    return true;
}

void PWR_CNavigator::InsertTabStop(PWR_CView* view)
{
    if (view != nullptr && std::find(stops.begin(), stops.end(), view) == stops.end())
        stops.push_back(view);
}

void PWR_CNavigator::AppendSubviews(PWR_CSubview* holder)
{
    if (holder == nullptr)
        return;
    for (PWR_CView* view : holder->GetSubviews()) {
        if (view->ClassCanGetKeyFocus())
            InsertTabStop(view);
        if (auto* inner = dynamic_cast<PWR_CSubview*>(view))
            AppendSubviews(inner);
    }
}

void PWR_CNavigator::RemoveTabStop(PWR_CView* view)
{
    stops.erase(std::remove(stops.begin(), stops.end(), view), stops.end());
}

PWR_CView* PWR_CNavigator::Next(const PWR_CView* current, bool forward) const
{
    std::vector<PWR_CView*> usable;
    std::copy_if(stops.begin(), stops.end(), std::back_inserter(usable), CanTakeFocus);
    if (usable.empty())
        return nullptr;
    const auto found = std::find(usable.begin(), usable.end(), current);
    if (found == usable.end())
        return forward ? usable.front() : usable.back();
    const auto position = static_cast<std::size_t>(found - usable.begin());
    return usable[forward ? (position + 1) % usable.size() : (position + usable.size() - 1) % usable.size()];
}

void PWR_CNavigator::InitFocus() const
{
    if (PWR_CView* first = Next(nullptr, true))
        first->SetKeyFocus();
}
