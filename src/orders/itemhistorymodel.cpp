/*
 * Presents one item's Item_Tracking rows for one customer as a read-only table whose six columns
 * follow the Columns array. That array supplies both the header captions and the field names
 * copied from each record. setItem reads every row into memory before swapping the rows in inside
 * a model reset, and clear empties the model the same way. data formats dates and prices for
 * display and aligns the date column left and every other column right.
 */
#include "orders/itemhistorymodel.h"

#include "orders/orderlinesmodel.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDateTime>
#include <array>

namespace tarvonel {

namespace {

struct ColumnDef {
    const char *caption;
    const char *field;
};

// The order here must match the Column enum, because data() and headerData() index this array and
// each stored row by column number.
constexpr std::array<ColumnDef, ItemHistoryModel::ColumnCount> Columns{{
    {"Item Number", "Item_Number"},
    {"Quantity Shipped", "Quantity_Shipped"},
    {"Quantity Ordered", "Quantity_Ordered"},
    {"Invoice Date", "Invoice_Date"},
    {"Invoice Number", "Invoice_Number"},
    {"Price  ", "Price"},
}};

// The stored date as the grid shows it: the date alone at midnight, else with the time.
QString dateText(const QVariant &value)
{
    // A Null date shows as an empty cell.
    if (value.isNull())
        return {};
    const QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODate);
    // A stored text that does not parse as an ISO date is shown exactly as stored.
    if (!at.isValid())
        return value.toString();
    // A value exactly at midnight is shown as a date alone; any other time adds h:mm:ss and AM/PM.
    if (at.time() == QTime(0, 0))
        return at.date().toString(QStringLiteral("M/d/yyyy"));
    return at.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

} // namespace

void ItemHistoryModel::setItem(const QVariant &itemNumber, qint32 customer)
{
    QList<QVariantList> rows;
    // Rows come newest invoice first.
    db::Recordset history =
        m_db.openRecordset(QStringLiteral("SELECT * FROM Item_Tracking WHERE Item_Number = ? AND C_Number = ? "
                                          "ORDER BY Invoice_Date DESC"),
                           {itemNumber, customer}, true);
    for (; !history.eof(); history.moveNext()) {
        QVariantList row;
        // Each row holds its values in Columns order, so a value's position in the row is its
        // column number.
        for (const ColumnDef &c : Columns)
            row.append(history.value(QString::fromLatin1(c.field)));
        rows.append(row);
    }
    // The reset starts only after the query has been read, so a failing query leaves the view
    // showing its old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ItemHistoryModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ItemHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ItemHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ItemHistoryModel::data(const QModelIndex &index, int role) const
{
    // isRow rejects indexes from other models and rows or columns out of range.
    if (!isRow(index))
        return {};
    const QVariant &value = m_rows[index.row()][index.column()];
    // Alignment is answered before the display test; any role other than alignment and display
    // gets an empty value.
    if (role == Qt::TextAlignmentRole)
        return index.column() == DateColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return dateText(value);
    case PriceColumn:
        if (value.isNull())
            return QString();
        // A stored price beyond what money holds shows marked; nothing is thrown from the grid.
        try {
            // The price is rounded to cents and shown with two decimals.
            return Currency::fromVariant(value).roundedToCents().toString(2);
        } catch (...) {
            return OrderLinesModel::OverflowMark;
        }
    default:
        // Item number, both quantities and the invoice number are formatted by
        // OrderLinesModel::numberText.
        return OrderLinesModel::numberText(value);
    }
}

QVariant ItemHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers have text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromLatin1(Columns[section].caption);
}

} // namespace tarvonel
