#pragma once
// A native radio button. Its group (the enclosure) decides which one is checked.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_NRadioButton : public PWR_CNativeView {
public:
    PWR_NRadioButton(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title, long command = 0);

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    void Check(bool checked = true);
    bool IsChecked() const;
    // The user pressed the button: it becomes the group's choice and sends its command.
    virtual void DoHit();

protected:
    void ApplyTitle(const std::string& newTitle) override;
};
