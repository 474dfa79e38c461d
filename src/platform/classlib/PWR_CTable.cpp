#include "platform/classlib/PWR_CTable.h"

#include "platform/classlib/PWR_QtTableModel.h"
#include "platform/toolkit/XvtQt.h"

#include <QHeaderView>
#include <QTableView>

PWR_CTable::PWR_CTable(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CNativeView(enclosure, region)
{
    auto* view = new QTableView;
    model = new PWR_QtTableModel(view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(18);
    AttachWidget(view);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, GetContext(),
                     [this] { SendCommand(GetCommand()); });
}

void PWR_CTable::SetSource(const PWR_CTableSource* source)
{
    model->SetSource(source);
}

void PWR_CTable::Refresh()
{
    model->Refresh();
}

void PWR_CTable::SetColWidth(int column, int width)
{
    static_cast<QTableView*>(GetWidget())->setColumnWidth(column, width);
}

int PWR_CTable::GetSelectedRow() const
{
    const auto rows = static_cast<QTableView*>(GetWidget())->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void PWR_CTable::SelectRow(int row)
{
    static_cast<QTableView*>(GetWidget())->selectRow(row);
}

std::string PWR_CTable::GetShownText(int row, int column) const
{
    return XvtFromQString(model->data(model->index(row, column), Qt::DisplayRole).toString());
}
