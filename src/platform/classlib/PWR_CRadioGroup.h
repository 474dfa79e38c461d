#pragma once
// The class library's radio group: radio buttons of which one at most is checked.
#include "platform/classlib/PWR_CSubview.h"

class PWR_NRadioButton;

class PWR_CRadioGroup : public PWR_CSubview {
public:
    PWR_CRadioGroup(PWR_CSubview* enclosure, const PWR_CRect& region);

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    // A button with its top left at the point (group coordinates); returns its id.
    long AddButton(const PWR_CPoint& topLeft, const std::string& title, long command = 0);
    void SetSelectedButton(long buttonId);
    void SetSelectedButton(const std::string& title);
    // -1 when none is selected.
    long GetSelectedButton() const { return selected; }
    PWR_NRadioButton* GetButton(long buttonId) const;

private:
    long selected = -1;
};
