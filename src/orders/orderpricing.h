#pragma once

#include "orders/linepricing.h"
#include "pricing/customerpricelists.h"
#include "pricing/otpratetables.h"
#include "pricing/otpstate.h"
#include "pricing/pricerequest.h"
#include "pricing/priceresult.h"
#include "pricing/pricingitem.h"

namespace tarvonel {

class OpenOrder;
class OrderContext;
class Prompts;
struct PricingCustomer;

// The order screen's pricing of the item at the item source's current row for the open order's
// customer, and of its other-tobacco taxes: it hands the item, the customer and the order's
// settings to the pricing core and leaves the results in its line figures (line()). It holds
// the customer's price lists and other-tobacco rates, loaded when an order is opened.
class OrderPricing {
public:
    OrderPricing(OrderContext &context, OpenOrder &order, Prompts &prompts);

    // The customer's price lists and other-tobacco rates, read when an order is opened (after
    // rstCustomer was positioned on the order's customer).
    void loadCustomer();
    void getCustPricing();
    void getCustAuthorized();
    // The customer's other-tobacco rates of the three levels (otpTaxMode 2; otherwise none).
    void loadOtpRates();

    // Prices the current item at the quantity for the line's delivery code letter (dChar, "" for
    // none): sets wsPrice, wsPrice2 and wsRetail, and wsCost, spMessage, subMessage and
    // calcSelectCode where the pricing gives them. A special given to a line to be stored comes
    // back in the result, for the caller to apply with the line; pricing only to show takes no
    // special's units.
    PriceResult getPrice(double nQty, const QString &dChar, PriceRequest::Purpose purpose);
    // The other-tobacco tax of the current item for one level (0 state, 1 county, 2 city) and
    // class, for the line's code letter: writes that level's price and cost amounts into the line
    // figures and keeps the running rate, option and option summary.
    void calcOTP(qint64 myOTP, int mySelect, const QString &dChar);
    // The figures of the line last priced, and the custom pricing choice pricing reads.
    LinePricing &line() { return m_line; }

    // The current item and the order's customer as the pricing core reads them. The item is
    // built once each time the item source is positioned.
    PricingItem currentItem() const;
    PricingCustomer currentCustomer() const;

    OtpState &otp() { return m_otp; }
    const CustomerPriceLists &priceLists() const { return m_lists; }
    const OtpRateTables &otpRates() const { return m_otpRates; }

private:
    // The exact taxed units: kept while the line figures' copy still holds them.
    void syncTaxUnitsIn();
    void syncTaxUnitsOut();

    OrderContext &m_context;
    OpenOrder &m_order;
    Prompts &m_prompts;
    CustomerPriceLists m_lists;
    OtpRateTables m_otpRates;
    OtpState m_otp;
    LinePricing m_line;
    // The item source's current item as last built, and the source's position it was built at.
    mutable std::optional<PricingItem> m_item;
    mutable quint64 m_itemStamp = 0;
};

} // namespace tarvonel
