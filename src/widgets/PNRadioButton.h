#pragma once

#include "platform/classlib/PWR_NRadioButton.h"

#include <string>

class PCRadioGroup;

// A radio button of a PCRadioGroup, which must also be its enclosure.
class PNRadioButton : public PWR_NRadioButton {
public:
    PNRadioButton(PWR_CSubview* enclosure, const PWR_CRect& region, PCRadioGroup* group, long attributes,
                  const std::string& title);

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;
    bool ClassCanGetKeyFocus() const override { return true; }
    void DoHit() override;

private:
    PCRadioGroup* group;
};
