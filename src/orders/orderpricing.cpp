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
    if (m_item && m_itemStamp == stamp)
        return *m_item;
    // A field the item rows lack (an older local schema) reads as Null.
    m_item = PricingItem::fromValues([&items](const QString &name) {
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
    LinePricing &line = m_line;
    line.wsPrice = Currency();
    line.wsPrice2 = Currency();

    PriceRequest request;
    request.quantity = nQty;
    request.dChar = dChar;
    request.invoiceDate = m_context.invoiceDate();
    request.pricingOption = m_context.settings().pricingOption;
    request.cascadeFlag = m_context.settings().cascadeFlag;
    const db::Recordset &header = m_order.header();
    if (m_context.settings().isQem() && header.isOpen() && !header.eof() && !header.bof())
        request.cashFlag = conv::toBool(header.value(QStringLiteral("CashFlag")));
    request.ordersListOpen = state.ordersListOpen;
    request.custom.calcSelect = line.calcSelect;
    request.custom.calcCostPlus = ExactNumber::fromDouble(line.calcCostPlus);
    request.custom.calcListLevel = line.calcListLevel;
    request.purpose = purpose;

    LinePricer pricer(m_context.myDb(), m_prompts, state.options, m_lists);
    PriceResult result = pricer.getPrice(currentItem(), currentCustomer(), request);

    line.wsPrice = result.wsPrice;
    line.wsPrice2 = result.wsPrice2;
    line.wsRetail = result.wsRetail;
    if (result.wsCost)
        line.wsCost = *result.wsCost;
    if (result.spMessage)
        line.spMessage = *result.spMessage;
    if (result.subMessage)
        line.subMessage = *result.subMessage;
    if (result.calcSelectCode)
        line.calcSelectCode = *result.calcSelectCode;
    return result;
}

void OrderPricing::syncTaxUnitsIn()
{
    // A caller that set the screen's taxunits gives the units; otherwise the exact ones stand.
    if (m_otp.taxunits.toDouble() != m_line.taxunits)
        m_otp.taxunits = ExactNumber::fromDouble(m_line.taxunits);
}

void OrderPricing::syncTaxUnitsOut()
{
    m_line.taxunits = m_otp.taxunits.toDouble();
}

void OrderPricing::calcOTP(qint64 myOTP, int mySelect, const QString &dChar)
{
    LinePricing &line = m_line;
    syncTaxUnitsIn();
    m_otp.OTP_amountState = line.OTP_amountState;
    m_otp.OTP_amountCounty = line.OTP_amountCounty;
    m_otp.OTP_amountCity = line.OTP_amountCity;
    m_otp.OTP_costState = line.OTP_costState;
    m_otp.OTP_costCounty = line.OTP_costCounty;
    m_otp.OTP_costCity = line.OTP_costCity;

    const OtpLine otpLine{dChar, line.wsPrice, line.wsNet, line.wsBase};
    OtpCalculator(m_otpRates).calcOTP(myOTP, mySelect, currentItem(), otpLine, m_otp);

    line.OTP_amountState = m_otp.OTP_amountState;
    line.OTP_amountCounty = m_otp.OTP_amountCounty;
    line.OTP_amountCity = m_otp.OTP_amountCity;
    line.OTP_costState = m_otp.OTP_costState;
    line.OTP_costCounty = m_otp.OTP_costCounty;
    line.OTP_costCity = m_otp.OTP_costCity;
    syncTaxUnitsOut();
}

} // namespace tarvonel
