#include "platform/classlib/PWR_QtTableModel.h"

#include "platform/classlib/PWR_CTableSource.h"
#include "platform/toolkit/XvtQt.h"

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
    if (source == nullptr || role != Qt::DisplayRole || !index.isValid())
        return {};
    return XvtToQString(source->GetCellText(index.row(), index.column()));
}

QVariant PWR_QtTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (source == nullptr || role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return XvtToQString(source->GetColumnTitle(section));
}
