#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace tarvonel {

namespace db {
class Database;
}

// Every Order_Header row with all its fields, ordered by order number, read-only (the grid
// of the stray-order window). Orders on a laptop run to hundreds: the rows are read at once.
class OrderHeaderTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OrderHeaderTableModel(db::Database &local, QObject *parent = nullptr);

    // Reads the rows again.
    void refresh();
    // The order number of a row.
    qint64 orderNumber(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::Database &m_local;
    QStringList m_columns;
    int m_orderColumn = 0;
    std::vector<QVariantList> m_rows;
};

} // namespace tarvonel
