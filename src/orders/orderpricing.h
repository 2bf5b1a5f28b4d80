#pragma once

#include "pricing/customerpricelists.h"
#include "pricing/custompricingrule.h"
#include "pricing/otpamounts.h"
#include "pricing/otpratetables.h"
#include "pricing/otpstate.h"
#include "pricing/pricerequest.h"
#include "pricing/priceresult.h"
#include "pricing/pricingitem.h"

namespace tarvonel {

class OpenOrder;
class OrderContext;
class Prompts;
struct OtpLine;
struct PricingCustomer;

// The order screen's pricing of the item at the item source's current row for the open order's
// customer, and of its other-tobacco taxes: it hands the item, the customer, the order's settings
// and the screen's custom pricing rule to the pricing core and returns what it priced. It holds
// the customer's price lists and other-tobacco rates, loaded when an order is opened, and the
// running other-tobacco state that one line's taxes leave for the next.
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
    // none) under the custom pricing rule: its prices, and its cost, special's message, subclass
    // message and change flags where the pricing gives them. A special given to a line to be
    // stored comes back in the result, for the caller to apply with the line; pricing only to
    // show takes no special's units.
    PriceResult getPrice(double nQty, const QString &dChar, PriceRequest::Purpose purpose);
    // The other-tobacco taxes of the current item of class myOTP on the line's price and cost
    // bases, for each level the open order's header names (TaxCode, countyCode, cityCode not 0);
    // the rate, option and option summary are kept in the running state (otp()).
    OtpAmounts otpTaxes(qint64 myOTP, const OtpLine &line);

    // The salesperson's custom pricing rule (Off until the order screen switches it on); every
    // price asked of this pricing goes with it, on the order screen and in its entry windows.
    const CustomPricingRule &customPricing() const { return m_custom; }
    void setCustomPricing(const CustomPricingRule &rule) { m_custom = rule; }

    // The current item and the order's customer as the pricing core reads them. The item is
    // built once each time the item source is positioned.
    PricingItem currentItem() const;
    PricingCustomer currentCustomer() const;

    OtpState &otp() { return m_otp; }
    const CustomerPriceLists &priceLists() const { return m_lists; }
    const OtpRateTables &otpRates() const { return m_otpRates; }

private:
    OrderContext &m_context;
    OpenOrder &m_order;
    Prompts &m_prompts;
    CustomerPriceLists m_lists;
    OtpRateTables m_otpRates;
    OtpState m_otp;
    CustomPricingRule m_custom;
    // The item source's current item as last built, and the source's position it was built at.
    mutable std::optional<PricingItem> m_item;
    mutable quint64 m_itemStamp = 0;
};

} // namespace tarvonel
