/*
 * Holds report conditions that are all ANDed, and renders them two ways. text() writes
 * report-language text for display. sqlWhere() writes SQL with one "?" per condition and appends
 * the values to params in that same order. open() puts the clause into the report's query and
 * binds those params.
 */
#include "platform/reports/reportselection.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QRegularExpression>

namespace tarvonel {

ReportSelection::ReportSelection(const QString &table, const QString &field, const QVariant &value)
{
    // Delegates to and_, so a one-condition selection compares equal to one built with and_.
    and_(table, field, value);
}

ReportSelection &ReportSelection::and_(const QString &table, const QString &field, const QVariant &value)
{
    return and_(table, field, Compare::Equal, value);
}

ReportSelection &ReportSelection::and_(const QString &table, const QString &field, Compare compare,
                                       const QVariant &value)
{
    // Conditions keep their order of addition, and duplicates are kept.
    m_conditions.append(Condition{table, field, value, compare});
    return *this;
}

namespace {

QString valueText(const QVariant &value)
{
    // Bool is tested first so it prints as "True"/"False". Strings are quoted, and other values
    // print as toString, e.g. 12.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    return value.toString();
}

QString compareText(ReportSelection::Compare compare)
{
    switch (compare) {
    case ReportSelection::Compare::AtLeast:
        return QStringLiteral(">=");
    case ReportSelection::Compare::AtMost:
        return QStringLiteral("<=");
    case ReportSelection::Compare::Equal:
        break;
    }
    // Equal breaks out of the switch to this shared "=".
    return QStringLiteral("=");
}

bool isIdentifier(const QString &name)
{
    // Allows only ASCII letters, digits and underscore, not starting with a digit.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

} // namespace

QString ReportSelection::text() const
{
    QStringList parts;
    for (const Condition &c : m_conditions)
        parts << QStringLiteral("{%1.%2} %3 %4").arg(c.table, c.field, compareText(c.compare), valueText(c.value));
    return parts.join(QStringLiteral(" And "));
}

QString ReportSelection::sqlWhere(const QStringList &tables, QVariantList &params) const
{
    QStringList parts;
    for (const Condition &c : m_conditions) {
        const QString name = c.table + QLatin1Char('.') + c.field;
        // The table must be one the report reads (matched regardless of case), and both names must
        // be plain identifiers, before either is quoted into SQL.
        if (!isIdentifier(c.table) || !isIdentifier(c.field) || !tables.contains(c.table, Qt::CaseInsensitive))
            throw AppError(AppError::SyntaxError, QStringLiteral("The report does not read the field %1.").arg(name),
                           name);
        const QString column =
            db::Database::quoteIdentifier(c.table) + QLatin1Char('.') + db::Database::quoteIdentifier(c.field);
        // Flags are stored 1/0 (data from elsewhere may hold -1): a flag condition tests "<> 0".
        if (c.value.typeId() == QMetaType::Bool && c.compare == Compare::Equal) {
            // Example: Wand_Order = false gives ("Order_Header"."Wand_Order" <> 0) = ? bound to 0,
            // so a stored -1 counts as true. A Bool compared with AtLeast or AtMost takes the
            // plain branch instead.
            parts << QStringLiteral("(%1 <> 0) = ?").arg(column);
            params << (c.value.toBool() ? 1 : 0);
        } else {
            parts << column + QLatin1Char(' ') + compareText(c.compare) + QStringLiteral(" ?");
            params << c.value;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

db::Recordset ReportSelection::open(db::Database &db, const QString &sql, const QStringList &tables) const
{
    QVariantList params;
    const QString where = sqlWhere(tables, params);
    // where and params come from the same call, so the placeholders and values line up. With no
    // conditions, %1 is replaced by an empty string.
    return db.openRecordset(sql.arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), params, true);
}

} // namespace tarvonel
