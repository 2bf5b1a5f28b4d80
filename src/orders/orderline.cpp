/*
 * Reads one Order_Detail row, chosen by order and line number, into an OrderLine, with each column
 * turned into its field through the value conversions.
 */
#include "orders/orderline.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

using conv::toDouble;
using conv::toLong;
using conv::toText;

std::optional<OrderLine> OrderLine::find(db::Database &db, qint32 orderNumber, qint32 lineNumber)
{
    // The query is opened with the same final true as the context's lookup snapshots; this row is
    // only read here, while apply opens its row without it to edit it.
    db::Recordset row =
        db.openRecordset(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?"),
                         {orderNumber, lineNumber}, true);
    // When there is no row for that pair the result is nullopt rather than an error, so each
    // caller decides what a missing line means.
    if (row.eof())
        return std::nullopt;
    OrderLine line;
    line.orderNumber = orderNumber;
    line.lineNumber = lineNumber;
    line.itemNumber = toLong(row.value(QStringLiteral("Item_Number")));
    line.size = toText(conv::nzText(row.value(QStringLiteral("Size"))));
    line.description = toText(conv::nzText(row.value(QStringLiteral("Description"))));
    line.pack = toLong(row.value(QStringLiteral("Pack")));
    line.quantityOrdered = toDouble(row.value(QStringLiteral("Quantity_Ordered")));
    line.price = Currency::fromVariant(row.value(QStringLiteral("Price")));
    line.priceReference = Currency::fromVariant(row.value(QStringLiteral("Price_Reference")));
    line.cost = Currency::fromVariant(row.value(QStringLiteral("Cost")));
    line.retail = Currency::fromVariant(row.value(QStringLiteral("Retail")));
    line.salesCategory = qint32(toLong(row.value(QStringLiteral("Sales_Category"))));
    // The delivery code is kept as the raw value, so a Null code stays apart from every letter;
    // deliveryCodeIndex turns it into a list index.
    line.deliveryCode = row.value(QStringLiteral("Delivery_Code"));
    line.taxable = conv::toBool(row.value(QStringLiteral("Taxable")));
    line.promoCode = qint32(toLong(row.value(QStringLiteral("Promo_Code"))));
    line.promoNumber = toLong(row.value(QStringLiteral("Promo_Number")));
    line.location = toLong(row.value(QStringLiteral("Location")));
    return line;
}

} // namespace tarvonel
