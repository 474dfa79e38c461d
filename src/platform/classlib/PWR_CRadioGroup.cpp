#include "platform/classlib/PWR_CRadioGroup.h"

#include "platform/classlib/PWR_NRadioButton.h"

#include <algorithm>

PWR_CRadioGroup::PWR_CRadioGroup(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CSubview(enclosure, region)
{
}

const PWR_CTypeInfo& PWR_CRadioGroup::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20032, "CRadioGroup", {&PWR_CSubview::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_CRadioGroup::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

long PWR_CRadioGroup::AddButton(const PWR_CPoint& topLeft, const std::string& title, long command)
{
    const UNITS width = static_cast<UNITS>(GetEnvironment().GetFont().GetTextWidth(title) + 28);
    const PWR_CRect region(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + 20);
    auto* button = new PWR_NRadioButton(this, region, title, command);
    // The button may have grown to show its title.
    const PWR_CRect placed = button->GetFrame();
    const PWR_CRect frame = GetFrame();
    if (placed.right > frame.Width() || placed.bottom > frame.Height()) {
        PWR_CView::Size(PWR_CRect(frame.left, frame.top, frame.left + std::max(frame.Width(), placed.right),
                                  frame.top + std::max(frame.Height(), placed.bottom)));
    }
    return button->GetId();
}

void PWR_CRadioGroup::SetSelectedButton(long buttonId)
{
    if (GetButton(buttonId) == nullptr)
        return;
    selected = buttonId;
    for (PWR_CView* view : GetSubviews()) {
        if (auto* button = dynamic_cast<PWR_NRadioButton*>(view))
            button->Check(button->GetId() == buttonId);
    }
}

void PWR_CRadioGroup::SetSelectedButton(const std::string& title)
{
    long match = -1;
    for (PWR_CView* view : GetSubviews()) {
        if (dynamic_cast<PWR_NRadioButton*>(view) != nullptr && view->GetTitle() == title)
            match = view->GetId();
    }
    if (match != -1)
        SetSelectedButton(match);
}

PWR_NRadioButton* PWR_CRadioGroup::GetButton(long buttonId) const
{
    return dynamic_cast<PWR_NRadioButton*>(FindSubview(buttonId));
}
