#pragma once
// Shows a table source in a Qt item view, asking it for each visible cell.
#include <QAbstractTableModel>

class PWR_CTableSource;

class PWR_QtTableModel : public QAbstractTableModel {
public:
    explicit PWR_QtTableModel(QObject* parent) : QAbstractTableModel(parent) {}
    void SetSource(const PWR_CTableSource* newSource);
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const PWR_CTableSource* source = nullptr;
};
