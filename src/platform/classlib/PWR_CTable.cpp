#include "platform/classlib/PWR_CTable.h"

#include "platform/classlib/PWR_CTableEvent.h"
#include "platform/classlib/PWR_QtTableModel.h"
#include "platform/toolkit/XvtQt.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {
QTableView* TableOf(QWidget* widget)
{
    return static_cast<QTableView*>(widget);
}
} // namespace

PWR_CTable::PWR_CTable(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CNativeView(enclosure, region)
{
    auto* view = new QTableView;
    model = new PWR_QtTableModel(view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The source breaks its cells into lines; the table adds no breaks of its own.
    view->setWordWrap(false);
    view->verticalHeader()->setDefaultSectionSize(18);
    AttachWidget(view);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, GetContext(),
                     [this] { SendCommand(GetCommand()); });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, GetContext(),
                     [this](int index, int oldSize, int newSize) { SectionResized(false, index, oldSize, newSize); });
    QObject::connect(view->verticalHeader(), &QHeaderView::sectionResized, GetContext(),
                     [this](int index, int oldSize, int newSize) { SectionResized(true, index, oldSize, newSize); });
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
    // The program's own widths need no one's consent.
    resizing = true;
    TableOf(GetWidget())->setColumnWidth(column, width);
    resizing = false;
}

void PWR_CTable::FillWidthWithLastColumn()
{
    // A stretched column keeps the width it had as its least; it starts from the smallest.
    QHeaderView* header = TableOf(GetWidget())->horizontalHeader();
    resizing = true;
    header->resizeSection(header->count() - 1, header->minimumSectionSize());
    header->setStretchLastSection(true);
    resizing = false;
}

int PWR_CTable::GetColWidth(int column) const
{
    return TableOf(GetWidget())->columnWidth(column);
}

void PWR_CTable::SetSelectionPolicy(Selection policy)
{
    TableOf(GetWidget())->setSelectionMode(policy == Selection::SeveralRows ? QAbstractItemView::ExtendedSelection
                                                                            : QAbstractItemView::SingleSelection);
}

int PWR_CTable::GetSelectedRow() const
{
    const std::vector<int> rows = GetSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> PWR_CTable::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : TableOf(GetWidget())->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PWR_CTable::SelectRow(int row)
{
    TableOf(GetWidget())->selectRow(row);
}

std::string PWR_CTable::GetShownText(int row, int column) const
{
    return XvtFromQString(model->data(model->index(row, column), Qt::DisplayRole).toString());
}

void PWR_CTable::SetDefaultRowHeight(UNITS height)
{
    resizing = true;
    TableOf(GetWidget())->verticalHeader()->setDefaultSectionSize(static_cast<int>(height));
    resizing = false;
}

void PWR_CTable::SetRow(int row, const PWR_CFont& font, COLOR textColor)
{
    model->SetRowLook(row, font, textColor);
}

void PWR_CTable::SetRow(int row, UNITS height)
{
    if (!Allow(PWR_CTableEvent::RowResized, row, static_cast<int>(height)))
        return;
    resizing = true;
    TableOf(GetWidget())->setRowHeight(row, static_cast<int>(height));
    resizing = false;
}

UNITS PWR_CTable::GetRowHeight(int row) const
{
    return static_cast<UNITS>(TableOf(GetWidget())->rowHeight(row));
}

COLOR PWR_CTable::GetRowTextColor(int row) const
{
    return model->GetRowTextColor(row);
}

PWR_CFont PWR_CTable::GetRowFont(int row) const
{
    return model->GetRowFont(row);
}

bool PWR_CTable::Allow(int type, int index, int size)
{
    PWR_CTableEvent event(static_cast<PWR_CTableEvent::Type>(type), index, static_cast<UNITS>(size));
    DoCommand(TABLEcmd, &event);
    return !event.IsDenied();
}

void PWR_CTable::SectionResized(bool rows, int index, int oldSize, int newSize)
{
    if (resizing || Allow(rows ? PWR_CTableEvent::RowResized : PWR_CTableEvent::ColumnResized, index, newSize))
        return;
    resizing = true;
    QHeaderView* header = rows ? TableOf(GetWidget())->verticalHeader() : TableOf(GetWidget())->horizontalHeader();
    header->resizeSection(index, oldSize);
    resizing = false;
}
