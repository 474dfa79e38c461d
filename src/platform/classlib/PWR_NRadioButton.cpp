#include "platform/classlib/PWR_NRadioButton.h"

#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/toolkit/XvtQt.h"

#include <QRadioButton>

PWR_NRadioButton::PWR_NRadioButton(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title,
                                   long command)
    : PWR_CNativeView(enclosure, region)
{
    PWR_CView::SetTitle(title);
    SetCommand(command);
    auto* button = new QRadioButton;
    button->setAutoExclusive(false);
    AttachWidget(button);
    QObject::connect(button, &QRadioButton::clicked, GetContext(), [this] { DoHit(); });
}

const PWR_CTypeInfo& PWR_NRadioButton::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20031, "NRadioButton", {&PWR_CNativeView::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_NRadioButton::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PWR_NRadioButton::ApplyTitle(const std::string& newTitle)
{
    static_cast<QRadioButton*>(GetWidget())->setText(XvtToQString(newTitle));
}

void PWR_NRadioButton::Check(bool checked)
{
    static_cast<QRadioButton*>(GetWidget())->setChecked(checked);
}

bool PWR_NRadioButton::IsChecked() const
{
    return static_cast<QRadioButton*>(GetWidget())->isChecked();
}

void PWR_NRadioButton::DoHit()
{
    if (auto* group = dynamic_cast<PWR_CRadioGroup*>(GetEnclosure()))
        group->SetSelectedButton(GetId());
    else
        Check(true);
    SendCommand(GetCommand());
}
