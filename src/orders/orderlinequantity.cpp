/*
 * Stores a quantity typed into the order grid into one line of the open order. The value is
 * checked as a number and against the credits option before the database is touched. The line is
 * then read, its ordered and shipped quantities set to the same value and, for a taxable line, its
 * sales tax recomputed, all in one transaction committed after the update.
 */
#include "orders/orderlinequantity.h"

#include "orders/linetaxes.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

namespace tarvonel {

OrderLineQuantity::Outcome OrderLineQuantity::setQuantity(qint32 lineNumber, const QVariant &quantity)
{
    if (!conv::isNumeric(quantity))
        return Outcome::NotNumeric;
    const double qty = conv::toDouble(quantity);
    // A negative quantity is a credit; with credits switched off it is refused before anything is
    // read or written.
    if (qty < 0 && !m_context.state().options.allowCredits)
        return Outcome::CreditRefused;

    db::Database &db = m_context.myDb();
    db::Transaction transaction(db);
    db::Recordset line =
        db.openRecordset(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?"),
                         {m_order.currentOrder(), lineNumber});
    // Returning here happens before any edit, so nothing is written for a line number the open
    // order does not have.
    if (line.eof())
        return Outcome::NoSuchLine;
    line.edit();
    line.setValue(QStringLiteral("Quantity_Ordered"), qty);
    line.setValue(QStringLiteral("Quantity_Shipped"), qty);
    // Only a taxable line's Sales_Tax is recomputed, from its stored Price and the new quantity at
    // the rate chosen for its sales category; a non-taxable line keeps its stored Sales_Tax.
    if (conv::toBool(line.value(QStringLiteral("Taxable")))) {
        const ExactNumber rate = LineTaxes::salesTaxRate(
            conv::toDouble(m_order.header().value(QStringLiteral("TaxRate"))), m_context.tables().defaultTaxRate,
            m_context.tables().categoryTaxRates, qint32(conv::toLong(line.value(QStringLiteral("Sales_Category")))));
        line.setValue(QStringLiteral("Sales_Tax"),
                      QVariant::fromValue(LineTaxes::extendSalesTax(
                          Currency::fromVariant(line.value(QStringLiteral("Price"))), qty, rate)));
    }
    line.update();
    transaction.commit();
    return Outcome::Stored;
}

} // namespace tarvonel
