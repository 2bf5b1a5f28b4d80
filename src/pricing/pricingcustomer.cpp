/*
 * Maps a Customer row onto the PricingCustomer fields through one name-to-value function, so a
 * recordset or any other source of named values can feed it. load reads the row by customer number
 * and hands it to fromRecordset.
 */
#include "pricing/pricingcustomer.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

PricingCustomer PricingCustomer::fromValues(const std::function<QVariant(const QString &)> &field)
{
    PricingCustomer c;
    c.number = conv::toLong(field("C_Number"));
    c.authorizedOnly = conv::toBool(field("C_AuthorizedOnly"));
    c.pricingAccount = conv::toLong(field("C_PricingAccount"));
    c.caseDiscount = conv::toBool(field("C_CaseDiscount"));
    c.status = conv::toText(field("C_Status"));
    c.customerClass = qint32(conv::toLong(field("C_Class")));
    c.salesTaxCode = conv::toLong(field("C_SalesTaxCode"));
    // The county and city codes come from the generic columns C_Field01 and C_Field02.
    c.countyCode = conv::toLong(field("C_Field01"));
    c.cityCode = conv::toLong(field("C_Field02"));
    return c;
}

PricingCustomer PricingCustomer::fromRecordset(const db::Recordset &row)
{
    // hasField is checked first, so a column the row lacks gives an empty QVariant and value is
    // never called with an absent name.
    return fromValues([&row](const QString &name) { return row.hasField(name) ? row.value(name) : QVariant(); });
}

std::optional<PricingCustomer> PricingCustomer::load(db::Database &db, qint64 customerNumber)
{
    const db::Recordset rs = db.openRecordset("SELECT * FROM Customer WHERE C_Number = ?", {customerNumber}, true);
    // No row for the number gives nullopt rather than a customer of zeros.
    if (rs.eof())
        return std::nullopt;
    return fromRecordset(rs);
}

} // namespace tarvonel
