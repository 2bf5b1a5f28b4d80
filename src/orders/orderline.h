#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
}

// One stored order line (an Order_Detail row) as correcting and deleting a line read it:
// the fields shown, compared and kept, with Null texts as the screen shows them.
struct OrderLine {
    qint32 orderNumber = 0;
    qint32 lineNumber = 0;
    qint64 itemNumber = 0;
    QString size;        // Null reads as one space
    QString description; // Null reads as one space
    qint64 pack = 0;
    double quantityOrdered = 0;
    Currency price;
    Currency priceReference;
    Currency cost;
    Currency retail;
    qint32 salesCategory = 0;
    QVariant deliveryCode; // Null when the line has no code
    bool taxable = false;
    qint32 promoCode = 0;
    qint64 promoNumber = 0;
    qint64 location = 0;

    // The line of the order with that line number; nullopt when the order has none.
    static std::optional<OrderLine> find(db::Database &db, qint32 orderNumber, qint32 lineNumber);
};

} // namespace tarvonel
