#pragma once
// Shows a table source in a Qt item view, asking it for each visible cell.
#include "platform/classlib/PWR_CFont.h"
#include "platform/toolkit/XvtTypes.h"

#include <QAbstractTableModel>

#include <map>

class PWR_CTableSource;

class PWR_QtTableModel : public QAbstractTableModel {
public:
    explicit PWR_QtTableModel(QObject* parent) : QAbstractTableModel(parent) {}
    void SetSource(const PWR_CTableSource* newSource);
    void Refresh();
    void SetRowLook(int row, const PWR_CFont& font, COLOR textColor);
    // Black and the default font for rows without a look of their own.
    COLOR GetRowTextColor(int row) const;
    PWR_CFont GetRowFont(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct RowLook {
        PWR_CFont font;
        COLOR textColor;
    };
    QVariant LookData(int row, int role) const;

    const PWR_CTableSource* source = nullptr;
    std::map<int, RowLook> rowLooks;
};
