/*
 * Keeps a name-ordered list of customer numbers and names read by getData, and searches it. rowOf
 * maps a customer number to its list row. findTyped turns typed text into a customer number, or
 * into a match on C_Password and then on C_Phone. Database matches are mapped back to list rows,
 * so a customer missing from the current list is not found, for example an inactive one when only
 * active customers are listed. getData must run first, because every row index refers to
 * m_entries.
 */
#include "orders/customerlookup.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/valueconversions.h"

#include <cmath>
#include <limits>

namespace tarvonel {

namespace {

// COALESCE makes a Null C_Inactive count as active.
const QString ActiveCondition = QStringLiteral("COALESCE(C_Inactive, 0) = 0");

} // namespace

QString CustomerLookup::listSql(bool activeOnly)
{
    return activeOnly
               ? QStringLiteral("SELECT * From Customer WHERE ") + ActiveCondition + QStringLiteral(" ORDER BY C_Name")
               : QStringLiteral("SELECT * From Customer ORDER BY C_Name");
}

void CustomerLookup::getData(bool activeOnly)
{
    QList<Entry> entries;
    const QString sql = activeOnly ? QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE ") + ActiveCondition +
                                         QStringLiteral(" ORDER BY C_Name")
                                   : QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Name");
    db::Recordset rows = m_db.openRecordset(sql, {}, true);
    for (; !rows.eof(); rows.moveNext())
        entries.append({rows.value(0), conv::toText(rows.value(1))});
    m_entries = std::move(entries);
    m_activeOnly = activeOnly;
    // A new list moves the highlight to its first row, or to -1 when it is empty.
    m_current = m_entries.isEmpty() ? -1 : 0;
}

void CustomerLookup::setCurrent(int row)
{
    // An out-of-range row is ignored and the current row stays.
    if (row >= 0 && row < count())
        m_current = row;
}

int CustomerLookup::rowOf(const QVariant &number) const
{
    if (number.isNull())
        return -1;
    const qint64 wanted = conv::toLong(number);
    for (int i = 0; i < count(); ++i) {
        // Entries with a Null number never match; the others are compared as whole numbers after
        // conv::toLong.
        if (!m_entries[i].number.isNull() && conv::toLong(m_entries[i].number) == wanted)
            return i;
    }
    return -1;
}

db::Recordset CustomerLookup::customerRow(int row) const
{
    // An out-of-range row binds Null, and "C_Number = NULL" matches no row, so the recordset comes
    // back at EOF.
    const QVariant number = (row >= 0 && row < count()) ? m_entries[row].number : QVariant();
    return m_db.openRecordset(QStringLiteral("SELECT * FROM Customer WHERE C_Number = ?"), {number}, true);
}

qint32 CustomerLookup::wholeNumber(const QString &typed)
{
    const double value = conv::toDouble(typed);
    // nearbyint uses the default round-to-nearest-even mode: "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(value);
    // A value that is not finite or lies outside qint32 is reported as Overflow instead of going
    // to a conversion with undefined behaviour.
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<qint32>::min()) ||
        rounded > double(std::numeric_limits<qint32>::max()))
        throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
    return qint32(rounded);
}

int CustomerLookup::firstListed(const QString &field, const QString &text) const
{
    // The typed text is a bound value: an apostrophe in it is an apostrophe and nothing more.
    QString sql =
        QStringLiteral("SELECT C_Number FROM Customer WHERE %1 = ?").arg(db::Database::quoteIdentifier(field));
    if (m_activeOnly)
        sql += QStringLiteral(" AND ") + ActiveCondition;
    db::Recordset matches = m_db.openRecordset(sql, {text}, true);
    int first = -1;
    for (; !matches.eof(); matches.moveNext()) {
        const int row = rowOf(matches.value(0));
        // The lowest row wins, which is the first match in name order, whatever order the database
        // returns matches in.
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

CustomerLookup::TypedResult CustomerLookup::findTyped(const QString &typed) const
{
    using Kind = TypedResult::Kind;
    if (typed.trimmed().isEmpty())
        return {Kind::Empty, -1};
    // Numeric text is only compared with C_Number, so a phone number typed as plain digits is
    // never tried against C_Phone.
    if (conv::isNumeric(typed)) {
        const int row = rowOf(wholeNumber(typed));
        return row >= 0 ? TypedResult{Kind::Found, row} : TypedResult{Kind::NumberNotFound, -1};
    }
    // C_Phone is searched only when no listed customer matches on C_Password.
    int row = firstListed(QStringLiteral("C_Password"), typed);
    if (row < 0)
        row = firstListed(QStringLiteral("C_Phone"), typed);
    return row >= 0 ? TypedResult{Kind::Found, row} : TypedResult{Kind::AlternateNotFound, -1};
}

} // namespace tarvonel
