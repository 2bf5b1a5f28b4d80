/*
 * Builds a PricingItem from an Inventory row, left-joined with its Inventory_ExpandPrice row, and
 * answers level price and retail lookups on it. fromValues does all of the reading through a
 * name-to-value function, and fromRecordset and load feed it. Prices sit in a 20-slot array
 * indexed directly by level; slots 0, 8 and 9 are never filled.
 */
#include "pricing/pricingitem.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

std::optional<Currency> PricingItem::levelPrice(qint64 level) const
{
    // Only levels 1 to 7 and 10 to 19 are backed by fields. The check also keeps level 0, 20 or a
    // negative level from indexing outside the 20-slot array.
    const bool exists = (level >= 1 && level <= 7) || (level >= 10 && level <= 19);
    if (!exists)
        return std::nullopt;
    return prices[size_t(level)];
}

Currency PricingItem::retailLevel(qint64 level) const
{
    // Slot 0 of retail is never filled, and any level outside 1 to 3 gets a zero Currency.
    return level >= 1 && level <= 3 ? retail[size_t(level)] : Currency();
}

PricingItem PricingItem::fromValues(const std::function<QVariant(const QString &)> &field)
{
    auto money = [&](const QString &name) { return Currency::fromVariant(field(name)); };
    auto number = [&](const QString &name) { return ExactNumber::fromVariant(field(name)); };
    auto whole = [&](const QString &name) { return qint32(conv::toLong(field(name))); };

    PricingItem item;
    item.itemNumber = conv::toLong(field("Item_Number"));
    item.description = conv::toText(field("Description"));
    for (int level = 1; level <= 19; ++level) {
        // Price8 and Price9 are not read, so their slots stay nullopt.
        if (level == 8 || level == 9)
            continue;
        const QVariant v = field(QStringLiteral("Price%1").arg(level));
        // A Null or missing price leaves the slot as nullopt, so callers can tell an unset level
        // from a price of 0.
        if (!v.isNull() && v.isValid())
            item.prices[size_t(level)] = Currency::fromVariant(v);
    }
    item.baseCost = money("BaseCost");
    item.netCost = money("NetCost");
    item.priceClass = whole("Price_Class");
    item.salesCategory = whole("Sales_Category");
    item.priceSubclass = conv::toText(field("Price_Subclass"));
    item.caseDiscountPct = number("CaseDiscount_Pct");
    const QVariant caseCount = field("CaseCount");
    // CaseCount is also left as nullopt when Null, unlike the other numeric fields, which go
    // straight through fromVariant.
    if (caseCount.isValid() && !caseCount.isNull())
        item.caseCount = ExactNumber::fromVariant(caseCount);
    for (int level = 1; level <= 3; ++level)
        item.retail[size_t(level)] = money(QStringLiteral("Retail%1").arg(level));
    item.pack = whole("Pack");
    item.unitPrice = money("Unit_Price");
    item.unitUpcharge = number("Unit_Upcharge");
    item.unitOunces = number("UnitOunces");
    item.specialTaxUnits = number("SpecialTaxUnits");
    item.cigSticks = number("Cig_Sticks");
    item.otpClass = whole("I_Field02");
    return item;
}

PricingItem PricingItem::fromRecordset(const db::Recordset &row)
{
    return fromValues([&row](const QString &name) { return row.hasField(name) ? row.value(name) : QVariant(); });
}

std::optional<PricingItem> PricingItem::load(db::Database &db, qint64 itemNumber)
{
    // The LEFT JOIN keeps items that have no Inventory_ExpandPrice row; their Price10 to Price19
    // come back Null and so stay nullopt.
    const db::Recordset rs = db.openRecordset(
        "SELECT Inventory.*, Inventory_ExpandPrice.Price10, Inventory_ExpandPrice.Price11, "
        "Inventory_ExpandPrice.Price12, Inventory_ExpandPrice.Price13, Inventory_ExpandPrice.Price14, "
        "Inventory_ExpandPrice.Price15, Inventory_ExpandPrice.Price16, Inventory_ExpandPrice.Price17, "
        "Inventory_ExpandPrice.Price18, Inventory_ExpandPrice.Price19 "
        "FROM Inventory LEFT JOIN Inventory_ExpandPrice ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number "
        "WHERE Inventory.Item_Number = ?",
        {itemNumber}, true);
    if (rs.eof())
        return std::nullopt;
    return fromRecordset(rs);
}

} // namespace tarvonel
