/*
 * Shows a query's result in a table without reading every row. setQuery reads only each row's key
 * up front, and rowAt fetches the full rows in blocks of BlockSize keys through the row query,
 * keeping at most BlocksKept blocks. The row query must return a RowKey column and contain %1 for
 * the block's "?" marks. data, value and the subclasses' lookups all go through rowAt, so the
 * first read of a cell may run a query.
 */
#include "customers/lazyrowsmodel.h"

#include "orders/orderlinesmodel.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/valueconversions.h"

#include <QDate>
#include <QDateTime>

namespace tarvonel {

LazyRowsModel::LazyRowsModel(db::Database &db, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_columns(std::move(columns))
{
}

void LazyRowsModel::setQuery(const QString &keySql, const QVariantList &keyParams, const QString &rowSql)
{
    // The keys are read by one statement straight through: a recordset would read its rows too.
    std::vector<qint64> keys;
    db::Statement rows(m_db, keySql, keyParams);
    while (rows.step())
        keys.push_back(rows.value(0).toLongLong());

    beginResetModel();
    m_keys = std::move(keys);
    m_rowSql = rowSql;
    // The field names are cleared so that the next block read takes them from the new row query.
    m_fieldNames.clear();
    m_blocks.clear();
    m_blockOrder.clear();
    m_blocksRead = 0;
    endResetModel();
}

void LazyRowsModel::clear()
{
    // The row query and field names stay in place; no rows are shown until setQuery runs again.
    beginResetModel();
    m_keys.clear();
    m_blocks.clear();
    m_blockOrder.clear();
    endResetModel();
}

const QVariantList *LazyRowsModel::rowAt(int row) const
{
    if (row < 0 || row >= int(m_keys.size()))
        return nullptr;
    // row / BlockSize picks the block, and row % BlockSize gives the row's place in it.
    const int block = row / BlockSize;
    auto found = m_blocks.constFind(block);
    if (found == m_blocks.constEnd()) {
        const int first = block * BlockSize;
        const int last = std::min(int(m_keys.size()), first + BlockSize);
        QStringList marks;
        QVariantList params;
        // Adds one "?" for each key of the block; the last block may be shorter than BlockSize.
        for (int i = first; i < last; ++i) {
            marks << QStringLiteral("?");
            params << m_keys[i];
        }
        QHash<qint64, QVariantList> byKey;
        db::Statement rows(m_db, m_rowSql.arg(marks.join(QStringLiteral(", "))), params);
        if (m_fieldNames.isEmpty())
            m_fieldNames = rows.columnNames();
        const int key = fieldIndex(QStringLiteral("RowKey"));
        // The database may return the block's rows in any order and may leave out deleted ones, so
        // they are mapped by RowKey and then laid out in key order.
        while (rows.step()) {
            const QVariantList values = rows.row();
            byKey.insert(values.value(key).toLongLong(), values);
        }
        QList<QVariantList> blockRows;
        for (int i = first; i < last; ++i)
            blockRows << byKey.value(m_keys[i]); // a row deleted meanwhile shows empty
        // When the cache is full, the block read longest ago is dropped, even if it was used
        // since; it is read again when asked for.
        if (m_blockOrder.size() >= BlocksKept)
            m_blocks.remove(m_blockOrder.takeFirst());
        m_blockOrder << block;
        ++m_blocksRead;
        found = m_blocks.insert(block, blockRows);
    }
    return &found.value()[row % BlockSize];
}

int LazyRowsModel::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant LazyRowsModel::value(int row, const QString &field) const
{
    const QVariantList *values = rowAt(row);
    // No row gives -1, and so does a field missing from the row query; both yield Null, as does
    // the empty list of a deleted row.
    const int index = values ? fieldIndex(field) : -1;
    return index >= 0 && index < values->size() ? values->at(index) : QVariant();
}

QString LazyRowsModel::formatted(const QVariant &value, Format format)
{
    if (value.isNull())
        return {};
    switch (format) {
    case Format::Currency:
        // A stored amount beyond what money holds (a host file may carry one) shows marked.
        return OrderLinesModel::moneyText(value);
    case Format::Number:
        return OrderLinesModel::numberText(value);
    case Format::YesNo:
        return conv::toBool(value) ? QStringLiteral("Yes") : QStringLiteral("No");
    case Format::Date: {
        QDate date;
        // Date values are used directly. Text is read by its first 10 characters as yyyy-MM-dd,
        // and text that does not parse is shown as it is.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            date = value.toDate();
        else
            date = QDate::fromString(conv::toText(value).left(10), QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : conv::toText(value);
    }
    case Format::Text:
        break;
    }
    return conv::toText(value);
}

int LazyRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int LazyRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LazyRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size() || index.row() >= rowCount())
        return {};
    const Column &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Display shows the formatted value, while Edit gives the stored value unformatted.
        return formatted(value(index.row(), column.field), column.format);
    case Qt::EditRole:
        return value(index.row(), column.field);
    case Qt::TextAlignmentRole:
        if (column.format == Format::Currency || column.format == Format::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant LazyRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? m_columns.at(section).heading : QString();
    return QString(); // row selectors carry no text
}

} // namespace tarvonel
