#include "platform/classlib/PWR_NListBox.h"

#include "platform/toolkit/XvtQt.h"

#include <QListWidget>

#include <algorithm>

namespace {
QListWidget* List(QWidget* widget)
{
    return static_cast<QListWidget*>(widget);
}
} // namespace

PWR_NListBox::PWR_NListBox(PWR_CSubview* enclosure, const PWR_CRect& region, bool multipleSelection)
    : PWR_CNativeView(enclosure, region)
{
    auto* list = new QListWidget;
    list->setSelectionMode(multipleSelection ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
    AttachWidget(list);
    QObject::connect(list, &QListWidget::itemSelectionChanged, GetContext(), [this] {
        if (!changing)
            SendCommand(GetCommand());
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, GetContext(),
                     [this, list](QListWidgetItem* item) { DoubleClick(list->row(item)); });
}

void PWR_NListBox::Add(const std::string& text, int position)
{
    QListWidget* list = List(GetWidget());
    if (position < 0 || position > list->count())
        position = list->count();
    list->insertItem(position, XvtToQString(text));
}

void PWR_NListBox::Remove(int position)
{
    changing = true;
    delete List(GetWidget())->takeItem(position);
    changing = false;
}

void PWR_NListBox::Clear()
{
    changing = true;
    List(GetWidget())->clear();
    changing = false;
}

int PWR_NListBox::GetCount() const
{
    return List(GetWidget())->count();
}

std::string PWR_NListBox::GetItem(int position) const
{
    const QListWidgetItem* item = List(GetWidget())->item(position);
    return item != nullptr ? XvtFromQString(item->text()) : std::string();
}

void PWR_NListBox::SelectItem(int position, bool selected)
{
    QListWidgetItem* item = List(GetWidget())->item(position);
    if (item == nullptr)
        return;
    changing = true;
    item->setSelected(selected);
    if (selected)
        List(GetWidget())->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    changing = false;
}

void PWR_NListBox::DeselectAll()
{
    changing = true;
    List(GetWidget())->clearSelection();
    changing = false;
}

bool PWR_NListBox::IsSelected(int position) const
{
    const QListWidgetItem* item = List(GetWidget())->item(position);
    return item != nullptr && item->isSelected();
}

std::vector<int> PWR_NListBox::GetSelectedPositions() const
{
    std::vector<int> positions;
    for (int i = 0; i < GetCount(); ++i) {
        if (IsSelected(i))
            positions.push_back(i);
    }
    return positions;
}

int PWR_NListBox::GetSelectPosition() const
{
    const std::vector<int> positions = GetSelectedPositions();
    return positions.empty() ? -1 : positions.front();
}

std::string PWR_NListBox::GetFirstSelectedItem() const
{
    const int position = GetSelectPosition();
    return position < 0 ? std::string() : GetItem(position);
}

std::vector<std::string> PWR_NListBox::GetSelectedItems() const
{
    std::vector<std::string> items;
    for (int position : GetSelectedPositions())
        items.push_back(GetItem(position));
    return items;
}

void PWR_NListBox::Suspend()
{
    GetWidget()->setUpdatesEnabled(false);
}

void PWR_NListBox::Resume()
{
    GetWidget()->setUpdatesEnabled(true);
    GetWidget()->update();
}

void PWR_NListBox::DoubleClick(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    SelectItem(position);
    SendCommand(doubleCommand);
}
