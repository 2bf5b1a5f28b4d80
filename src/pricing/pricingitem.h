#pragma once

#include "platform/currency.h"
#include "platform/exactnumber.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
class Recordset;
} // namespace db

// The fields of one item row (Inventory left-joined with Inventory_ExpandPrice) that line pricing
// and the tobacco taxes read, with the row's Nulls kept where they matter.
struct PricingItem {
    qint64 itemNumber = 0;
    QString description;
    // Price1 .. Price7 and Price10 .. Price19 by level; Null (or no Inventory_ExpandPrice row) is nullopt.
    std::array<std::optional<Currency>, 20> prices{};
    Currency baseCost;
    Currency netCost;
    qint32 priceClass = 0;
    qint32 salesCategory = 0;
    QString priceSubclass;       // Null reads as ""
    ExactNumber caseDiscountPct; // a fraction: 0.05 for 5 %
    std::optional<ExactNumber> caseCount;
    std::array<Currency, 4> retail{}; // Retail1 .. Retail3 by level; Null reads as 0
    qint32 pack = 0;
    Currency unitPrice;
    ExactNumber unitUpcharge; // a percentage: 10 for 10 %
    ExactNumber unitOunces;
    ExactNumber specialTaxUnits;
    ExactNumber cigSticks;
    qint32 otpClass = 0; // I_Field02

    // The level price field "Price" & level: nullopt when it is Null or the item has no such
    // field (levels 1 to 7 and 10 to 19 exist).
    std::optional<Currency> levelPrice(qint64 level) const;
    // Price1, 0 when Null.
    Currency price1() const { return levelPrice(1).value_or(Currency()); }
    // The field "Retail" & level (1 to 3); 0 for any other level.
    Currency retailLevel(qint64 level) const;

    // Reads the fields by name without regard to case; a field the row lacks reads as Null.
    static PricingItem fromValues(const std::function<QVariant(const QString &)> &field);
    static PricingItem fromRecordset(const db::Recordset &row);
    // The item's row of the item source, or nullopt when the item does not exist.
    static std::optional<PricingItem> load(db::Database &db, qint64 itemNumber);
};

} // namespace tarvonel
