#include "orders/orderlistmodel.h"

#include "platform/apperror.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/valueconversions.h"

#include <QDateTime>

namespace tarvonel {

using conv::toLong;
using conv::toText;

namespace {

QDate storedDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    // "yyyy-MM-dd ..." as stored; anything else is no date.
    const QString text = toText(value);
    auto digits = [&text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            if (i >= text.size() || !text.at(i).isDigit() || text.at(i).unicode() > '9')
                return -1;
            n = n * 10 + (text.at(i).unicode() - '0');
        }
        return n;
    };
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day); // invalid when there is no such day
}

} // namespace

void OrderListModel::setQuery(const QString &sql)
{
    m_sql = sql;
    requery();
}

void OrderListModel::requery()
{
    QList<Row> rows;
    if (!m_sql.isEmpty()) {
        // Straight from the statement into the list's rows: nothing else holds them on the way.
        db::Statement query(*m_db.connection(), m_sql, {}, db::Statement::Reuse::Yes);
        const QStringList names = query.columnNames();
        // Each field's column, found once: a query without one is error 3265.
        auto column = [&names](const char *name) {
            for (int i = 0; i < names.size(); ++i)
                if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i;
            throw AppError(AppError::ItemNotFound, "Item not found in this collection.", QLatin1String(name));
        };
        const int order = column("Order_Number");
        const int customer = column("C_Number");
        const int date = column("Order_Date");
        const int status = column("Invoice_Number");
        const int label = column("Expr1");
        while (query.step()) {
            Row row;
            row.order = qint32(toLong(query.value(order)));
            row.customer = qint32(toLong(query.value(customer)));
            row.date = storedDate(query.value(date));
            row.status = toLong(query.value(status));
            row.label = toText(query.value(label));
            rows.push_back(std::move(row));
        }
    }
    beginResetModel();
    m_rows = std::move(rows);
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
