#include "platform/classlib/PWR_NCheckBox.h"

#include "platform/toolkit/XvtQt.h"

#include <QCheckBox>

PWR_NCheckBox::PWR_NCheckBox(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title,
                             long command)
    : PWR_CNativeView(enclosure, region)
{
    PWR_CView::SetTitle(title);
    SetCommand(command);
    auto* box = new QCheckBox;
    AttachWidget(box);
    QObject::connect(box, &QCheckBox::clicked, GetContext(), [this](bool checked) { Clicked(checked); });
}

void PWR_NCheckBox::ApplyTitle(const std::string& newTitle)
{
    static_cast<QCheckBox*>(GetWidget())->setText(XvtToQString(newTitle));
}

void PWR_NCheckBox::Check(bool checked)
{
    static_cast<QCheckBox*>(GetWidget())->setChecked(checked);
}

bool PWR_NCheckBox::IsChecked() const
{
    return static_cast<QCheckBox*>(GetWidget())->isChecked();
}

void PWR_NCheckBox::Toggle()
{
    Check(!IsChecked());
    Clicked(IsChecked());
}

void PWR_NCheckBox::Clicked(bool checked)
{
    SendCommand(!checked && clearCommand != 0 ? clearCommand : GetCommand());
}
