#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>

namespace tarvonel {

namespace db {
class Database;
}

// The order history of one item for one customer, most recent first: item number, quantities
// shipped and ordered, invoice date and number, and price, from Item_Tracking. Read-only.
class ItemHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ItemColumn, ShippedColumn, OrderedColumn, DateColumn, InvoiceColumn, PriceColumn, ColumnCount };

    explicit ItemHistoryModel(db::Database &db, QObject *parent = nullptr) : QAbstractTableModel(parent), m_db(db) {}

    // Reads the rows of the item and customer.
    void setItem(const QVariant &itemNumber, qint32 customer);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool isRow(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this && index.row() < m_rows.size() && index.column() < ColumnCount;
    }

    db::Database &m_db;
    QList<QVariantList> m_rows;
};

} // namespace tarvonel
