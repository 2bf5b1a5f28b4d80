#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
}

// One item as the description lookup's detail panel shows it: its texts, prices, stock,
// promotion and vendor, with the panel's line texts.
struct ItemLookupDetail {
    QString itemNumber;
    QString description; // Null reads as one space
    QString itemMessage; // Null reads as one space
    QString size;        // Null reads as one space
    QString pack;
    Currency retail1;
    Currency price1;
    double onHand = 0;
    double unitsOnHand = 0;
    qint32 cigPromoCode = 0;
    QString promotion;
    std::optional<QString> vendor; // V_description of the item's vendor; nullopt when there is none
    QString vendorItem;            // vendor_itemnumberalpha

    // The item with its promotion (Inventory_Promotion) and vendor; nullopt when there is no such item.
    static std::optional<ItemLookupDetail> read(db::Database &db, qint64 itemNumber);

    bool promoted() const { return cigPromoCode > 0; }
    QString retailText() const;     // "Retail: $1.29"
    QString listPriceText() const;  // "List Price 1: $24.50"
    QString packText() const;       // "Pack: 24"
    QString onHandText() const;     // "Inventory On Hand:  12.0 / 3"
    QString promotionText() const;  // "Promotion: ..."
    QString vendorText() const;     // "Vendor: ..." or "Vendor: N/A"
    QString vendorItemText() const; // "Vendor Item #: ..."
};

} // namespace tarvonel
