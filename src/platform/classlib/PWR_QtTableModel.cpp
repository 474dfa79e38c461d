#include "platform/classlib/PWR_QtTableModel.h"

#include "platform/classlib/PWR_CTableSource.h"
#include "platform/toolkit/XvtQt.h"

#include <algorithm>

void PWR_QtTableModel::SetSource(const PWR_CTableSource* newSource)
{
    beginResetModel();
    source = newSource;
    endResetModel();
}

void PWR_QtTableModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int PWR_QtTableModel::rowCount(const QModelIndex& parent) const
{
    return source == nullptr || parent.isValid() ? 0 : source->GetNumRows();
}

int PWR_QtTableModel::columnCount(const QModelIndex& parent) const
{
    return source == nullptr || parent.isValid() ? 0 : source->GetNumCols();
}

QVariant PWR_QtTableModel::data(const QModelIndex& index, int role) const
{
    if (source == nullptr || !index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return XvtToQString(source->GetCellText(index.row(), index.column()));
    return LookData(index.row(), role);
}

QVariant PWR_QtTableModel::LookData(int row, int role) const
{
    const auto look = rowLooks.find(row);
    if (look == rowLooks.end())
        return {};
    if (role == Qt::ForegroundRole)
        return XvtToQColor(look->second.textColor);
    if (role == Qt::FontRole)
        return XvtToQFont(look->second.font);
    return {};
}

void PWR_QtTableModel::SetRowLook(int row, const PWR_CFont& font, COLOR textColor)
{
    rowLooks[row] = RowLook{font, textColor};
    if (row < rowCount())
        emit dataChanged(index(row, 0), index(row, std::max(columnCount() - 1, 0)));
}

COLOR PWR_QtTableModel::GetRowTextColor(int row) const
{
    const auto look = rowLooks.find(row);
    return look != rowLooks.end() ? look->second.textColor : COLOR_BLACK;
}

PWR_CFont PWR_QtTableModel::GetRowFont(int row) const
{
    const auto look = rowLooks.find(row);
    return look != rowLooks.end() ? look->second.font : PWR_CFont();
}

QVariant PWR_QtTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (source == nullptr || role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return XvtToQString(source->GetColumnTitle(section));
}
