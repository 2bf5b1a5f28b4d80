/*
 * Supplies the receivables viewer with its customer header, its list conditions and its totals.
 * account() reads one Customer row as text. condition() and orderBy() build the WHERE and ORDER BY
 * text that both sum() and ReceivablesModel use, so the totals cover the same rows the lists show.
 * sum() adds the rows inside inMoney, and balanceDue() and balanceDueText() carry a none result
 * through to the shown mark.
 */
#include "customers/receivables.h"

#include "orders/orderlinesmodel.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel::Receivables {

std::optional<Account> account(db::Database &db, const QVariant &customer)
{
    db::Recordset row = db.openRecordset(
        QStringLiteral("SELECT c_number, c_name, c_address, c_city, c_state, c_zip FROM Customer WHERE c_number = ?"),
        {customer}, true);
    // With no matching row the caller gets none, not an Account of blanks.
    if (row.eof())
        return std::nullopt;
    return Account{conv::toText(row.value(0)), conv::toText(row.value(1)), conv::toText(row.value(2)),
                   conv::toText(row.value(3)), conv::toText(row.value(4)), conv::toText(row.value(5))};
}

QString condition(List list, View view)
{
    QString sql = QStringLiteral("r.C_Number = ? AND ");
    // A Null AR_Type fails both tests, because any comparison with Null is not true, so such a row
    // falls in neither list, as a blank type does.
    sql += list == List::Payments ? QStringLiteral("UPPER(r.AR_Type) = 'C'")
                                  : QStringLiteral("UPPER(r.AR_Type) <> 'C' AND TRIM(r.AR_Type) <> ''");
    if (view == View::UnappliedOnly)
        sql += QStringLiteral(" AND ROUND(IFNULL(r.Amount, 0) - IFNULL(r.Applied, 0), 4) <> 0");
    return sql;
}

QString orderBy(Order order)
{
    // rowid comes last so rows with the same date, and the same invoice, keep one fixed order from
    // read to read.
    return order == Order::Date ? QStringLiteral("r.AR_Date, r.rowid")
                                : QStringLiteral("r.AR_Date, r.Invoice_Number, r.rowid");
}

std::optional<Currency> sum(db::Database &db, const QVariant &customer, List list, View view)
{
    db::Recordset rows = db.openRecordset(QStringLiteral("SELECT r.Amount, r.Applied FROM Cust_Receivables r WHERE ") +
                                              condition(list, view),
                                          {customer}, true);
    // The whole loop runs inside inMoney, so an out-of-range amount in any row, or in the running
    // total, makes the result none.
    return inMoney([&] {
        Currency total;
        for (; !rows.eof(); rows.moveNext())
            total += Currency::fromVariant(rows.value(0)) - Currency::fromVariant(rows.value(1));
        return total;
    });
}

std::optional<Currency> balanceDue(std::optional<Currency> items, std::optional<Currency> payments)
{
    if (!items || !payments)
        return std::nullopt;
    // The two sums are added as they stand, with no sign change on the payments.
    return inMoney([&] { return *items + *payments; });
}

QString balanceDueText(std::optional<Currency> balance)
{
    // A none balance shows OrderLinesModel's overflow mark, so the label matches the grids.
    return balance ? OrderLinesModel::currencyText(*balance) : OrderLinesModel::OverflowMark;
}

} // namespace tarvonel::Receivables
