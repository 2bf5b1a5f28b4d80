#pragma once

#include "orders/orderline.h"
#include "orders/promotionchoice.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvonel {

class OrderContext;
struct Options;

// Correcting a stored order line in place: the choices the change offers for the line (delivery
// codes, promotions), the checks of the typed values, the price calculator, and the rewrite of the
// row with its recomputed sales tax, re-derived promotion and accumulated change flags. The line
// keeps its number and is not repriced. Widget-free.
class OrderLineChange {
public:
    // Which typed value a refusal concerns.
    enum class Box { Quantity, Price, DiscountedPrice, Pack };

    // The values of the change as typed or chosen.
    struct Entry {
        QString size;
        QString description;
        QString pack;
        QString quantity;
        QString price;
        QString discountedPrice;
        QString cost;         // the line's cost (not typed)
        QString deliveryCode; // an entry of the code list: "None" or the letter
        bool taxable = false;
        QString promotion; // the entry of the promotion choice
    };

    struct Refusal {
        QString text;
        QString title;
        Box box = Box::Quantity;
    };

    static const QString NoCode; // "None"

    OrderLineChange(OrderContext &context, const Options &options);

    // The delivery codes offered: "None", "D", "M", then "F" and "N" where they are allowed.
    QStringList deliveryCodes() const;
    // The entry of the code list that shows the line's code: its own letter when the list has it,
    // else "None" (also for a Null code). A unit sale ("U") is never in the list.
    static int deliveryCodeIndex(const QStringList &codes, const QVariant &code);
    static bool isUnitSale(const QVariant &code);
    // The promotion choice of the line, its own open promotion selected.
    PromotionChoice promotionChoice(const OrderLine &line) const;
    // True when the host's price stands for the line's sales category: the price cannot be changed.
    bool priceLocked(qint32 salesCategory) const;

    // A numeric box's text after it was left: rounded to cents and written as a plain number
    // (2.345 gives "2.35", 12.50 gives "12.5"); text that is not a number gives "0".
    static QString roundedText(const QString &text);
    // Money as ".00" text: "10.00", ".50", "-.50".
    static QString priceText(Currency value);
    // Money as "$###.00" text: "$9.00", "$.00".
    static QString dollarText(Currency value);

    // The price calculator: cost plus a margin on the selling price, cost / (1 - |percent| / 100),
    // rounded to cents. nullopt with the refusal's text and title when the percent is not a number
    // or leaves nothing to divide by.
    static std::optional<Currency> costPlusPrice(Currency baseCost, const QString &percent, Refusal *refusal);
    // Price1 to Price4 of the item; nullopt when the item is not in Inventory (a Null price is 0).
    std::optional<Currency> levelPrice(qint64 itemNumber, int level) const;

    // The checks of OK, in order; nullopt when the entry can be stored.
    std::optional<Refusal> check(const Entry &entry) const;

    // Rewrites the line in one transaction. The entry must have passed check(). headerTaxRate is
    // the open order's TaxRate. Returns the stored change flags.
    qint64 apply(const OrderLine &line, const Entry &entry, double headerTaxRate);

private:
    OrderContext &m_context;
    const Options &m_options;
};

} // namespace tarvonel
