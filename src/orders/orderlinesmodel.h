#pragma once

#include "shared/currency.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantList>

namespace tarvonel {

namespace db {
class Database;
}

// The order screen's grid of the open order's lines: the 13 columns of the line query (line,
// item, pack, size, description, quantities, code, taxable, price without taxes, other taxes,
// price, extension), read from the local data database each time the query is set or refreshed.
// Read-only.
class OrderLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        LineColumn, ItemColumn, PackColumn, SizeColumn, DescriptionColumn, OrderedColumn, ShippedColumn,
        CodeColumn, TaxableColumn, PriceNoTaxColumn, OtherTaxesColumn, PriceColumn, ExtensionColumn, ColumnCount
    };

    explicit OrderLinesModel(db::Database &db, QObject *parent = nullptr) : QAbstractTableModel(parent), m_db(db) {}

    // The record source: a query of Order_Detail rows with the computed columns, and its values.
    void setQuery(const QString &sql, const QVariantList &params);
    // Reads the rows again.
    void refresh();

    static QString caption(int column);
    static QString field(int column);
    // "$1,234.50", negative "($1,234.50)".
    static QString currencyText(Currency value);
    static QString numberText(const QVariant &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The Line_Number of a row of the grid; 0 when there is no such row.
    qint32 lineNumberAt(int row) const;

private:
    db::Database &m_db;
    QString m_sql;
    QVariantList m_params;
    QList<QVariantList> m_rows;   // the 13 columns' stored values, in column order
};

} // namespace tarvonel
