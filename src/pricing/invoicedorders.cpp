/*
 * Reads and resets the invoice state of one order in Order_Header, Invoices and Order_Detail, each
 * call taking the database and an order number; reopen is the only writer and runs its two updates
 * under one db::Transaction, so the header and the invoice rows change together.
 */
#include "pricing/invoicedorders.h"

#include "platform/db/database.h"
#include "platform/valueconversions.h"

#include <QStringList>

namespace tarvonel {

qint64 InvoicedOrders::status(db::Database &db, qint64 order)
{
    return conv::toLong(conv::nzNumber(
        db.scalar(QStringLiteral("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?"), {order})));
}

void InvoicedOrders::reopen(db::Database &db, qint64 order)
{
    QStringList zeroed;
    for (const char *field : {"Invoice_SalesTax", "Invoice_Deposit", "Invoice_CigDiscount", "Cig10tax", "Cig20tax",
                              "Cig25tax", "Invoice_Total", "Sales_Taxable", "Sales_NonTaxable", "CountyTax", "CityTax"})
        zeroed << QStringLiteral("%1 = 0").arg(QLatin1String(field));
    // Adds Sales01..Sales12, Cost01..Cost12 and Retail01..Retail12; the two-digit padding turns n
    // = 3 into Sales03.
    for (int n = 1; n <= 12; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        zeroed << QStringLiteral("Sales%1 = 0").arg(nn) << QStringLiteral("Cost%1 = 0").arg(nn)
               << QStringLiteral("Retail%1 = 0").arg(nn);
    }
    // The transaction is opened before either update, and commit is reached only after both
    // execute calls have returned.
    db::Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 0 WHERE Order_Number = ?"), {order});
    // The joined list forms one SET clause, such as "Invoice_ChangedTo = -1, Invoice_SalesTax = 0,
    // ..., Retail12 = 0"; the column names are fixed text, and only the order number is bound.
    db.execute(QStringLiteral("UPDATE Invoices SET Invoice_ChangedTo = -1, %1 WHERE Invoice_Order_Number = ?")
                   .arg(zeroed.join(QStringLiteral(", "))),
               {order});
    transaction.commit();
}

double InvoicedOrders::getPieces(db::Database &db, qint64 order)
{
    // SUM over no matching rows yields Null, which nzNumber turns into 0.
    return conv::toDouble(conv::nzNumber(
        db.scalar(QStringLiteral("SELECT SUM(Quantity_Shipped) AS hashT FROM Order_Detail WHERE Order_Number = ? "
                                 "AND Quantity_Shipped >= 0 AND (Delivery_Code IS NULL OR Delivery_Code = '' OR "
                                 "(Delivery_Code <> 'D' AND Delivery_Code <> 'M'))"),
                  {order})));
}

} // namespace tarvonel
