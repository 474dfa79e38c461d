#include "widgets/PNRadioButton.h"

#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCRadioGroup.h"

PNRadioButton::PNRadioButton(PWR_CSubview* enclosure, const PWR_CRect& region, PCRadioGroup* owner,
                             long attributes, const std::string& title)
    : PWR_NRadioButton(enclosure, region, title), group(owner)
{
    if (enclosure == nullptr || dynamic_cast<PCRadioGroup*>(enclosure) != owner) {
        xvt_dm_post_fatal_exit("XVT-Power++ Error: #%ld, File:%s, Line:%d", 6550L, "pnradbtn", 552);
        return;
    }
    if ((attributes & CTL_FLAG_DISABLED) != 0)
        Disable();
    if ((attributes & CTL_FLAG_INVISIBLE) != 0)
        Hide();
    if ((attributes & CTL_FLAG_CHECKED) != 0)
        group->SetSelectedButton(GetId());
}

const PWR_CTypeInfo& PNRadioButton::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(9999, "PNRadioButton", {&PWR_CNativeView::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PNRadioButton::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PNRadioButton::DoHit()
{
    SetKeyFocus();
    group->SetSelectedButton(GetId());
    SendCommand(GetCommand());
}
