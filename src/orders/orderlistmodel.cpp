#include "orders/orderlistmodel.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shared/module1.h"

#include <QDateTime>

namespace tarvonel {

using Module1::toLong;
using Module1::toText;

namespace {

QDate storedDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(toText(value).left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

void OrderListModel::setQuery(const QString &sql)
{
    m_sql = sql;
    requery();
}

void OrderListModel::requery()
{
    beginResetModel();
    m_rows.clear();
    if (!m_sql.isEmpty()) {
        db::Recordset rows = m_db.openRecordset(m_sql, {}, true);
        for (; !rows.eof(); rows.moveNext()) {
            Row row;
            row.order = qint32(toLong(rows.value(QStringLiteral("Order_Number"))));
            row.customer = qint32(toLong(rows.value(QStringLiteral("C_Number"))));
            row.date = storedDate(rows.value(QStringLiteral("Order_Date")));
            row.status = toLong(rows.value(QStringLiteral("Invoice_Number")));
            row.label = toText(rows.value(QStringLiteral("Expr1")));
            m_rows.push_back(row);
        }
    }
    endResetModel();
}

qint32 OrderListModel::orderNumber(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).order : 0;
}

qint32 OrderListModel::customerNumber(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).customer : 0;
}

QDate OrderListModel::orderDate(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).date : QDate();
}

qint64 OrderListModel::invoiceNumber(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).status : 0;
}

QString OrderListModel::label(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).label : QString();
}

int OrderListModel::rowOfOrder(qint32 orderNumber) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).order == orderNumber)
            return row;
    return -1;
}

QString OrderListModel::dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
}

int OrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case DateColumn:
            return dateText(row.date);
        case OrderColumn:
            return row.order;
        case CustomerColumn:
            return row.label;
        case CustomerNumberColumn:
            return row.customer;
        case StatusColumn:
            return row.status;
        default:
            return {};
        }
    }
    if (role == Qt::UserRole)
        return row.order;
    return {};
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn:
        return QStringLiteral("Date");
    case OrderColumn:
        return QStringLiteral("Order");
    case CustomerColumn:
        return QStringLiteral("Customer");
    case CustomerNumberColumn:
        return QStringLiteral("Customer Number");
    case StatusColumn:
        return QStringLiteral("Status");
    default:
        return {};
    }
}

} // namespace tarvonel
