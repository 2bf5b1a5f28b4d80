#pragma once

#include "pricing/pricelevelrule.h"
#include "pricing/priceresult.h"

#include <QString>

namespace tarvonel {

namespace db {
class Database;
}
class Prompts;
class ExactNumber;
class CustomerPriceLists;
struct Options;
struct PricingItem;
struct PricingCustomer;
struct PriceRequest;

// Prices one order line: decides which of the distributor's price rules wins (cash/delivered
// prices, contract item, price level with cascade and adjustment, quantity breaks or case
// discount, special, retail, custom pricing, subclass discount, the below-cost guard and the
// unit sale) and shows the pricing messages. It writes nothing: a special it gives to a stored
// line comes back as a SpecialUse for the caller to apply with the line.
class LinePricer {
public:
    // The price lists are the open order's customer's (loaded when the order was opened).
    LinePricer(db::Database &localDb, Prompts &prompts, const Options &options, const CustomerPriceLists &lists);

    PriceResult getPrice(const PricingItem &item, const PricingCustomer &customer, const PriceRequest &request);

    // The messages and titles of the pricing.
    static QString authorizedListWarning(qint64 customer, qint64 itemNumber);
    static const QString AuthorizedListTitle;
    static const QString SpecialPromptText;
    static const QString SpecialPromptTitle;
    static QString hostOverrideText(qint32 salesCategory);
    static QString hostOverrideTitle(const QString &description);
    static const QString NoSalesHistoryText;
    static const QString NoSalesHistoryTitle;
    static const QString LastPriceBelowCostText;
    static const QString BelowCostText;
    static const QString PricingNotAllowedTitle;

private:
    struct Call;

    // The steps of getPrice, in order.
    void priceCashDelivered(Call &c) const;
    void contractItem(Call &c);
    void priceLevelRule(Call &c) const;
    void levelPrice(Call &c) const;
    void quantityBreaks(Call &c);
    void special(Call &c);
    void retail(Call &c) const;
    void customPricing(Call &c);
    void subclassDiscount(Call &c);
    void belowCostGuard(Call &c);
    void unitSale(Call &c) const;

    // To the cent: roundUpCents when the roundUp option is set, else roundMoney.
    Currency roundCents(const ExactNumber &value) const;

    db::Database &m_db;
    Prompts &m_prompts;
    const Options &m_options;
    const CustomerPriceLists &m_lists;
};

} // namespace tarvonel
