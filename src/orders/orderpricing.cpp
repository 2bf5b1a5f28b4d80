/*
 * Prices items for the order screen. It gathers the current item (cached per item-source
 * position), the customer from rstCustomer, the order's settings and the custom rule into a
 * request for LinePricer, and works out other-tobacco taxes through OtpCalculator. loadCustomer
 * fills the price lists and rates that later getPrice and otpTaxes calls read, so it has to run
 * after rstCustomer is on the order's customer. otpTaxes works on m_otp, the running state one
 * line leaves for the next.
 */
#include "orders/orderpricing.h"

#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "platform/currency.h"
#include "platform/valueconversions.h"
#include "pricing/linepricer.h"
#include "pricing/otpcalculator.h"
#include "pricing/otpline.h"
#include "pricing/pricingcustomer.h"
#include "pricing/pricingitem.h"
#include "shared/sharedstate.h"

namespace tarvonel {

OrderPricing::OrderPricing(OrderContext &context, OpenOrder &order, Prompts &prompts)
    : m_context(context)
    , m_order(order)
    , m_prompts(prompts)
{
}

void OrderPricing::loadCustomer()
{
    getCustPricing();
    getCustAuthorized();
    loadOtpRates();
}

void OrderPricing::getCustPricing()
{
    // The pricing account is read from the customer row at each call, so rstCustomer must still be
    // on the order's customer.
    const qint64 account = conv::toLong(m_context.rstCustomer().value(QStringLiteral("C_PricingAccount")));
    m_lists.getCustPricing(m_context.myDb(), m_order.currentCustomer(), account, m_context.state().options.pricingPlus);
}

void OrderPricing::getCustAuthorized()
{
    const qint64 account = conv::toLong(m_context.rstCustomer().value(QStringLiteral("C_PricingAccount")));
    m_lists.getCustAuthorized(m_context.myDb(), m_order.currentCustomer(), account,
                              m_context.state().options.pricingPlus);
}

void OrderPricing::loadOtpRates()
{
    // Any mode other than 2 empties the rates, so no rates from an earlier order survive a switch
    // of mode.
    if (m_context.state().options.otpTaxMode != 2) {
        m_otpRates.clear();
        return;
    }
    const PricingCustomer customer = currentCustomer();
    m_otpRates.load(m_context.myDb(), customer.salesTaxCode, customer.countyCode, customer.cityCode);
}

PricingItem OrderPricing::currentItem() const
{
    ItemSource &items = m_context.itemSource();
    const quint64 stamp = items.positionStamp();
    // The cached item is reused only while one has been built and the item source reports the same
    // position stamp as when it was built.
    if (m_item && m_itemStamp == stamp)
        return *m_item;
    // A field the item rows lack (an older local schema) reads as Null.
    m_item = PricingItem::fromValues([&items](const QString &name) {
        // Expanded price fields are always read through value(), whatever hasField says; any other
        // field the rows lack gives a null QVariant.
        const bool expanded = ItemSource::expandedPriceFields().contains(name, Qt::CaseInsensitive);
        return expanded || items.hasField(name) ? items.value(name) : QVariant();
    });
    m_itemStamp = stamp;
    return *m_item;
}

PricingCustomer OrderPricing::currentCustomer() const
{
    return PricingCustomer::fromRecordset(m_context.rstCustomer());
}

PriceResult OrderPricing::getPrice(double nQty, const QString &dChar, PriceRequest::Purpose purpose)
{
    const SharedState &state = m_context.state();
    PriceRequest request;
    request.quantity = nQty;
    request.dChar = dChar;
    request.invoiceDate = m_context.invoiceDate();
    request.pricingOption = m_context.settings().pricingOption;
    request.cascadeFlag = m_context.settings().cascadeFlag;
    const db::Recordset &header = m_order.header();
    // CashFlag is read only under the QEM pricing code and only when the header sits on a row;
    // otherwise the request keeps its default.
    if (m_context.settings().isQem() && header.isOpen() && !header.eof() && !header.bof())
        request.cashFlag = conv::toBool(header.value(QStringLiteral("CashFlag")));
    request.ordersListOpen = state.ordersListOpen;
    request.custom = m_custom;
    request.purpose = purpose;

    // A new pricer is made for each call, handed the lists that loadCustomer filled.
    LinePricer pricer(m_context.myDb(), m_prompts, state.options, m_lists);
    return pricer.getPrice(currentItem(), currentCustomer(), request);
}

OtpAmounts OrderPricing::otpTaxes(qint64 myOTP, const OtpLine &line)
{
    const db::Recordset &header = m_order.header();
    // The tax codes come from the open order's header rather than the customer row; taxLevels is
    // handed m_otp, and what it leaves there is returned.
    OtpCalculator(m_otpRates)
        .taxLevels(myOTP, conv::toLong(header.value(QStringLiteral("TaxCode"))),
                   conv::toLong(header.value(QStringLiteral("countyCode"))),
                   conv::toLong(header.value(QStringLiteral("cityCode"))), currentItem(), line, m_otp);
    return m_otp;
}

} // namespace tarvonel
