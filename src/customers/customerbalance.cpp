#include "customers/customerbalance.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace tarvonel {

namespace {

// The sum of the first column's amounts (Null as 0) over the rows of a query.
Currency sumOf(db::Database &db, const QString &sql, const QVariantList &values)
{
    Currency sum;
    for (db::Recordset rows = db.openRecordset(sql, values, true); !rows.eof(); rows.moveNext())
        sum += Currency::fromVariant(rows.value(0));
    return sum;
}

} // namespace

std::optional<Currency> CustomerBalance::Figures::owed() const
{
    if (!receivables)
        return std::nullopt;
    return inMoney([&] { return *receivables + chargeInvoices - payments; });
}

CustomerBalance::Figures CustomerBalance::of(db::Database &db, qint32 customer, qint32 beforePayment)
{
    Figures f;
    f.receivables = inMoney([&] {
        Currency sum;
        db::Recordset rows = db.openRecordset(
            QStringLiteral("SELECT Amount, Applied FROM Cust_Receivables WHERE C_Number = ?"), {customer}, true);
        for (; !rows.eof(); rows.moveNext())
            sum += Currency::fromVariant(rows.value(0)) - Currency::fromVariant(rows.value(1));
        return sum;
    });
    // A charge invoice has type 0 (a cash invoice, paid at the stop, has 1); the route upload
    // books exactly the current ones as receivables.
    f.chargeInvoices = sumOf(db,
                             QStringLiteral("SELECT Invoice_Total FROM Invoices WHERE C_Number = ? AND "
                                            "IFNULL(Invoice_Type, 0) = 0 AND Invoice_ChangedTo = 0 AND "
                                            "Invoice_Deleted = 0"),
                             {customer});
    f.currentInvoices = sumOf(db, QStringLiteral("SELECT Invoice_Total FROM Invoices WHERE C_Number = ?"), {customer});
    f.payments = sumOf(db,
                       QStringLiteral("SELECT Total_Pieces FROM Order_Header WHERE Wand_Order <> 0 AND C_Number = ? "
                                      "AND (? = 0 OR Order_Number < ?)"),
                       {customer, beforePayment, beforePayment});
    return f;
}

} // namespace tarvonel
