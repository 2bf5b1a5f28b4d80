#pragma once

#include "orders/openorder.h"
#include "platform/currency.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace tarvonel {

namespace db {
class Database;
} // namespace db

// The order screen's grid of the open order's lines: the 13 columns of the line query (line,
// item, pack, size, description, quantities, code, taxable, price without taxes, other taxes,
// price, extension), read from the local data database when the query is set or refreshed, and
// one row at a time when one line is stored or deleted. Only the ordered quantity can be edited,
// while that is switched on; a writer stores it.
class OrderLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        LineColumn,
        ItemColumn,
        PackColumn,
        SizeColumn,
        DescriptionColumn,
        OrderedColumn,
        ShippedColumn,
        CodeColumn,
        TaxableColumn,
        PriceNoTaxColumn,
        OtherTaxesColumn,
        PriceColumn,
        ExtensionColumn,
        ColumnCount
    };

    explicit OrderLinesModel(db::Database &db, QObject *parent = nullptr) : QAbstractTableModel(parent), m_db(db) {}

    // The record source: a query of Order_Detail rows with the computed columns, and its values.
    void setQuery(const QString &sql, const QVariantList &params);
    // Reads the rows again.
    void refresh();
    // One line of the query was added, changed or deleted: its row is inserted, read again, moved
    // or removed where the query now puts it. Reads all rows again when others have changed too.
    void lineChanged(qint32 lineNumber);

    static QString caption(int column);
    static QString field(int column);
    // "$1,234.50", negative "($1,234.50)".
    static QString currencyText(Currency value);
    static QString numberText(const QVariant &value);
    // currencyText of a stored amount; OverflowMark for one that money cannot hold.
    static QString moneyText(const QVariant &value);
    static inline const QString OverflowMark = QStringLiteral("#####");

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The Line_Number of a row of the grid; 0 when there is no such row.
    qint32 lineNumberAt(int row) const;
    // Every row's line number, ordered quantity, price and deposit as stored.
    QList<OpenOrder::StoredLine> storedLines() const;

    // Editing of the Ordered column ("Edit Quantities in Grid"): a typed quantity goes to the
    // writer, which validates and stores it and returns true when it did; the rows are then read
    // again. Without a writer, or while switched off, the column is locked like the others.
    using QuantityWriter = std::function<bool(qint32 lineNumber, const QVariant &quantity)>;
    void setQuantityWriter(QuantityWriter writer) { m_quantityWriter = std::move(writer); }
    void setQuantityEditable(bool editable);
    bool quantityEditable() const { return m_quantityEditable; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    // The Line_Number of every row of the query, in its order.
    QList<qint32> queryLineNumbers() const;
    // The stored values of one line as the query shows them; empty when there is none.
    QVariantList queryRow(qint32 lineNumber) const;
    int rowOfLine(qint32 lineNumber) const;

    db::Database &m_db;
    QString m_sql;
    QVariantList m_params;
    QList<QVariantList> m_rows; // the 13 columns' stored values, in column order, then the deposit
    QuantityWriter m_quantityWriter;
    bool m_quantityEditable = false;
};

} // namespace tarvonel
