#include "platform/classlib/PWR_NListButton.h"

#include "platform/toolkit/XvtQt.h"

#include <QComboBox>

namespace {
QComboBox* Combo(QWidget* widget)
{
    return static_cast<QComboBox*>(widget);
}
} // namespace

PWR_NListButton::PWR_NListButton(PWR_CSubview* enclosure, const PWR_CRect& region)
    : PWR_CNativeView(enclosure, PWR_CRect(region.left, region.top, region.right, region.top + 24))
{
    auto* combo = new QComboBox;
    AttachWidget(combo);
    QObject::connect(combo, &QComboBox::activated, GetContext(), [this] { SendCommand(GetCommand()); });
}

void PWR_NListButton::Add(const std::string& text, int position)
{
    QComboBox* combo = Combo(GetWidget());
    if (position < 0 || position > combo->count())
        position = combo->count();
    combo->insertItem(position, XvtToQString(text));
}

void PWR_NListButton::Remove(int position)
{
    Combo(GetWidget())->removeItem(position);
}

void PWR_NListButton::Clear()
{
    Combo(GetWidget())->clear();
}

int PWR_NListButton::GetCount() const
{
    return Combo(GetWidget())->count();
}

std::string PWR_NListButton::GetItem(int position) const
{
    return XvtFromQString(Combo(GetWidget())->itemText(position));
}

void PWR_NListButton::SelectItem(int position)
{
    Combo(GetWidget())->setCurrentIndex(position);
}

int PWR_NListButton::GetSelectPosition() const
{
    return Combo(GetWidget())->currentIndex();
}

std::string PWR_NListButton::GetSelectedItem() const
{
    return XvtFromQString(Combo(GetWidget())->currentText());
}

void PWR_NListButton::Choose(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    SelectItem(position);
    SendCommand(GetCommand());
}
