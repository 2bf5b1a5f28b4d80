/*
 * Builds the data of the description lookup's detail panel for one item. read queries Inventory
 * left-joined with Inventory_Promotion by item number, copies the fields of the first row it
 * returns, and then fetches the primary vendor's description in a second query. The text methods
 * put each panel label before its value, formatting money with OrderLinesModel::currencyText and
 * stock with fixed().
 */
#include "orders/itemlookupdetail.h"

#include "orders/orderlinesmodel.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

#include <cmath>

namespace tarvonel {

namespace {

QString shown(const QVariant &value)
{
    return conv::toText(conv::nzText(value));
}

// A number with the given decimals, halves away from zero.
QString fixed(double value, int decimals)
{
    // With 1 decimal, 12.25 scales to 122.5, rounds to 123 and prints "12.3"; with 0 decimals,
    // -2.5 gives "-3".
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return QString::number(rounded, 'f', decimals);
}

} // namespace

std::optional<ItemLookupDetail> ItemLookupDetail::read(db::Database &db, qint64 itemNumber)
{
    // The left join keeps an item that has no promotion row, with Promotion read as Null;
    // Item_Number is qualified because both tables have it.
    const db::Recordset row = db.openRecordset(
        QStringLiteral("SELECT Inventory.Item_Number, Description, Item_Message, Size, Price1, Retail1, Pack, "
                       "Cig_Promo_Code, Promotion, inventory_onhand, inventory_UnitsOnHand, primary_vendor, "
                       "vendor_itemnumberalpha FROM Inventory LEFT JOIN Inventory_Promotion ON Inventory.Item_Number "
                       "= Inventory_Promotion.Item_Number WHERE Inventory.Item_Number = ?"),
        {itemNumber}, true);
    // An unknown item number gives nullopt, and no vendor query runs.
    if (row.eof())
        return std::nullopt;

    ItemLookupDetail d;
    // The item number is read by position, as column 0 of the query.
    d.itemNumber = conv::toText(row.value(0));
    d.description = shown(row.value(QStringLiteral("Description")));
    d.itemMessage = shown(row.value(QStringLiteral("Item_Message")));
    d.size = shown(row.value(QStringLiteral("Size")));
    d.pack = conv::toText(row.value(QStringLiteral("Pack")));
    d.retail1 = Currency::fromVariant(row.value(QStringLiteral("Retail1")));
    d.price1 = Currency::fromVariant(row.value(QStringLiteral("Price1")));
    d.onHand = conv::toDouble(row.value(QStringLiteral("inventory_onhand")));
    d.unitsOnHand = conv::toDouble(row.value(QStringLiteral("inventory_UnitsOnHand")));
    // The promo code is read as a long and narrowed to 32 bits; promoted() tests it.
    d.cigPromoCode = qint32(conv::toLong(row.value(QStringLiteral("Cig_Promo_Code"))));
    d.promotion = conv::toText(row.value(QStringLiteral("Promotion")));
    d.vendorItem = conv::toText(row.value(QStringLiteral("vendor_itemnumberalpha")));

    // The vendor is set only when the Vendor table has the item's primary_vendor; otherwise it
    // stays nullopt and vendorText shows N/A.
    const db::Recordset vendor =
        db.openRecordset(QStringLiteral("SELECT V_Description FROM Vendor WHERE Primary_Vendor = ?"),
                         {conv::toLong(row.value(QStringLiteral("primary_vendor")))}, true);
    if (!vendor.eof())
        d.vendor = conv::toText(vendor.value(0));
    return d;
}

QString ItemLookupDetail::retailText() const
{
    return QStringLiteral("Retail: ") + OrderLinesModel::currencyText(retail1);
}

QString ItemLookupDetail::listPriceText() const
{
    return QStringLiteral("List Price 1: ") + OrderLinesModel::currencyText(price1);
}

QString ItemLookupDetail::packText() const
{
    return QStringLiteral("Pack: ") + pack;
}

QString ItemLookupDetail::onHandText() const
{
    // An on-hand of 12.04 and units of 3.4 show as "Inventory On Hand:  12.0 / 3".
    return QStringLiteral("Inventory On Hand:  ") + fixed(onHand, 1) + QStringLiteral(" / ") + fixed(unitsOnHand, 0);
}

QString ItemLookupDetail::promotionText() const
{
    return QStringLiteral("Promotion: ") + promotion;
}

QString ItemLookupDetail::vendorText() const
{
    return QStringLiteral("Vendor: ") + vendor.value_or(QStringLiteral("N/A"));
}

QString ItemLookupDetail::vendorItemText() const
{
    return QStringLiteral("Vendor Item #: ") + vendorItem;
}

} // namespace tarvonel
