#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace tarvonel {

namespace db {
class Database;
}

// A read-only grid over a query whose rows are read only when a view asks for them: setting the
// query reads the keys of its rows (row ids, in the grid's order); the rows themselves are read
// in small blocks by those keys and only a few blocks are kept.
class LazyRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Format { Text, Number, Currency, Date, YesNo };
    struct Column {
        QString heading;
        QString field; // a column of the row query, found without regard to case
        Format format = Format::Text;
    };

    LazyRowsModel(db::Database &db, QList<Column> columns, QObject *parent = nullptr);

    // keySql selects one column, the key of each row, in the grid's order. rowSql selects the
    // key as "RowKey" and the shown fields, with "%1" where the "?" marks of a block of keys go
    // (for example "... WHERE h.rowid IN (%1)").
    void setQuery(const QString &keySql, const QVariantList &keyParams, const QString &rowSql);
    // No rows.
    void clear();

    // The stored value of a field of a row (Null when the row or field is not there).
    QVariant value(int row, const QString &field) const;
    // The text a column's format gives a stored value: Currency "$1,234.50" / "($75.00)", Date
    // "mm/dd/yyyy", YesNo "Yes" / "No", Number in general number form; Null gives "". Never
    // throws: an amount money cannot hold shows as OrderLinesModel::OverflowMark.
    static QString formatted(const QVariant &value, Format format);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int BlockSize = 64;
    static constexpr int BlocksKept = 8;
    // Blocks read since the query was set (tests: rows are read only when asked for).
    int blocksRead() const { return m_blocksRead; }

private:
    const QVariantList *rowAt(int row) const;
    int fieldIndex(const QString &field) const;

    db::Database &m_db;
    QList<Column> m_columns;
    QString m_rowSql;
    std::vector<qint64> m_keys;
    mutable QStringList m_fieldNames;
    mutable QHash<int, QList<QVariantList>> m_blocks;
    mutable QList<int> m_blockOrder; // oldest first
    mutable int m_blocksRead = 0;
};

} // namespace tarvonel
