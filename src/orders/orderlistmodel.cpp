/*
 * Lists stored orders from a caller-given query as a read-only table. requery runs the query,
 * finds the columns of the five required fields by case-insensitive name once, then converts each
 * row into a Row of order number, customer number, date, invoice number and label. The statement's
 * integer and UTF-8 text values are taken as they are, and other values go through the general
 * conversions. The new rows replace the old in one model reset. The accessors by row give 0, an
 * invalid date or empty text outside the list, and data() maps the five columns onto these fields,
 * with the order number also under Qt::UserRole.
 */
#include "orders/orderlistmodel.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/valueconversions.h"

#include <QDateTime>

namespace tarvonel {

using conv::toLong;
using conv::toText;

namespace {

// "yyyy-MM-dd ..." as stored; anything else is no date.
QDate isoDate(QByteArrayView text)
{
    // Returns -1 as soon as a character is not a digit; it is called only after the length check,
    // so every index it reads lies within the text.
    auto digits = [text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            if (text.at(i) < '0' || text.at(i) > '9')
                return -1;
            n = n * 10 + (text.at(i) - '0');
        }
        return n;
    };
    // Only the first ten characters are looked at, so anything after the date, such as a time, is
    // ignored.
    if (text.size() < 10 || text.at(4) != '-' || text.at(7) != '-')
        return {};
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day); // invalid when there is no such day
}

// The row's fields straight from the statement: numbers stored as integers and texts stored as
// text are taken as they are, anything else goes through the general conversions.
qint64 storedNumber(const db::Statement &query, int column)
{
    // A value the statement yields as an integer is taken directly; any other stored value goes
    // through toLong.
    if (const std::optional<qint64> number = query.integer(column))
        return *number;
    return toLong(query.value(column));
}

QString storedText(const db::Statement &query, int column)
{
    if (const std::optional<QByteArrayView> text = query.utf8(column))
        return QString::fromUtf8(*text);
    return toText(query.value(column));
}

QDate storedDate(const db::Statement &query, int column)
{
    // Text is parsed as a date; a QDate or QDateTime value is converted directly; anything else is
    // turned into text and parsed, so a value that cannot be read gives an invalid date.
    if (const std::optional<QByteArrayView> text = query.utf8(column))
        return isoDate(*text);
    const QVariant value = query.value(column);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return isoDate(toText(value).toUtf8());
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
        db::Statement query(m_db, m_sql, {}, db::Statement::Reuse::Yes);
        const QStringList names = query.columnNames();
        // Each field's column, found once: a query without one is error 3265.
        auto column = [&names](const char *name) {
            // The first name that matches without regard to case wins.
            for (int i = 0; i < names.size(); ++i)
                if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i;
            throw AppError(AppError::ItemNotFound, "Item not found in this collection.", QLatin1String(name));
        };
        // The columns are found before the first step, so a query that lacks a field throws even
        // when it returns no rows.
        const int order = column("Order_Number");
        const int customer = column("C_Number");
        const int date = column("Order_Date");
        const int status = column("Invoice_Number");
        const int label = column("Expr1");
        while (query.step()) {
            Row row;
            // Order and customer numbers are narrowed to 32 bits; the invoice number keeps 64.
            row.order = qint32(storedNumber(query, order));
            row.customer = qint32(storedNumber(query, customer));
            row.date = storedDate(query, date);
            row.status = storedNumber(query, status);
            row.label = storedText(query, label);
            rows.push_back(std::move(row));
        }
    }
    // A throw while reading leaves before the reset, so the previous rows stay shown.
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
    // An invalid date, including one that could not be read, shows as empty text.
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
    // The Customer column shows the Expr1 label, and the Status column the invoice number as
    // stored.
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
    // UserRole gives the order number in any column, so any cell of a row identifies its order.
    if (role == Qt::UserRole)
        return row.order;
    return {};
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles give no value.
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
