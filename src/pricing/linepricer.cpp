#include "pricing/linepricer.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "pricing/customerpricelists.h"
#include "pricing/packrule.h"
#include "pricing/pricerequest.h"
#include "pricing/pricingcustomer.h"
#include "pricing/pricingitem.h"
#include "shared/options.h"

#include <QDateTime>

namespace tarvonel {

namespace {

// A stored date (ISO text "YYYY-MM-DD HH:MM:SS", or a date value); nullopt for Null or no date.
std::optional<QDateTime> storedDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

QDateTime dayStart(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

const ExactNumber Hundred(100);

} // namespace

const QString LinePricer::AuthorizedListTitle = QStringLiteral("Authorized List Warning");
const QString LinePricer::SpecialPromptText = QStringLiteral("OK to give special pricing ?");
const QString LinePricer::SpecialPromptTitle = QStringLiteral("Special Prompt");
const QString LinePricer::NoSalesHistoryText = QStringLiteral("No Sales History Was Found For This Item");
const QString LinePricer::NoSalesHistoryTitle = QStringLiteral("No Sales");
const QString LinePricer::LastPriceBelowCostText = QStringLiteral("Last Price Charged Is Now Below Cost");
const QString LinePricer::BelowCostText = QStringLiteral("Price Lower Than Cost Not Authorized");
const QString LinePricer::PricingNotAllowedTitle = QStringLiteral("Pricing Not Allowed");

QString LinePricer::authorizedListWarning(qint64 customer, qint64 itemNumber)
{
    return QStringLiteral("Customer: %1 Item: %2 - This item is not authorized to be sold to this customer.")
        .arg(customer)
        .arg(itemNumber);
}

QString LinePricer::hostOverrideText(qint32 salesCategory)
{
    return QStringLiteral("Price Overrides Not Authorized For This Item Category (%1)").arg(salesCategory);
}

QString LinePricer::hostOverrideTitle(const QString &description)
{
    return QStringLiteral("Item: ") + description;
}

// The state of one call: its inputs, the results so far, the two contract flags and the rule.
struct LinePricer::Call {
    const PricingItem &item;
    const PricingCustomer &customer;
    const PriceRequest &request;
    PriceResult result;
    bool contractDecides = false;    // contract price and retail both set: steps 4 to 8 skipped
    bool contractRetailKept = false; // contract retail only: the rules price, the retail stays
    bool contractPriceOnly = false;  // contract price only: the rule gives only the retail
    PriceLevelRule rule;
};

LinePricer::LinePricer(db::Database &localDb, Prompts &prompts, const Options &options, const CustomerPriceLists &lists)
    : m_db(localDb)
    , m_prompts(prompts)
    , m_options(options)
    , m_lists(lists)
{
}

Currency LinePricer::roundCents(const ExactNumber &value) const
{
    return m_options.roundUp ? value.roundUpCents() : value.roundMoney();
}

PriceResult LinePricer::getPrice(const PricingItem &item, const PricingCustomer &customer, const PriceRequest &request)
{
    // 1. Start from nothing; the contract flags are off.
    Call c{item, customer, request, {}, false, false, false, {}};
    c.result.wsPrice = Currency();
    c.result.wsPrice2 = Currency();

    if (request.pricingOption == QLatin1String("QEM")) {
        priceCashDelivered(c);          // 2. cash/delivered price instead of 3 to 7
        c.result.wsRetail = Currency(); // 8. no rule was read: no retail
    } else {
        contractItem(c); // 3. contract item
        if (!c.contractDecides) {
            priceLevelRule(c); // 4. the customer's rule for the price class
            if (!c.contractPriceOnly) {
                levelPrice(c);     // 5. level price, cascade, adjustment
                quantityBreaks(c); // 6. quantity breaks or case discount
                special(c);        // 7. special
            }
            retail(c); // 8. retail
        }
    }
    customPricing(c);                                // 9. custom pricing
    subclassDiscount(c);                             // 10. subclass discount
    belowCostGuard(c);                               // 11. below-cost guard, on the case price
    unitSale(c);                                     // 12. unit sale
    c.result.wsPrice = roundCents(c.result.wsPrice); // 13. to the cent
    return c.result;
}

// QEM: the cash price (Price1) or the delivered price (Price2) by the order's CashFlag.
void LinePricer::priceCashDelivered(Call &c) const
{
    c.result.wsPrice = c.request.cashFlag ? c.item.price1() : c.item.levelPrice(2).value_or(Currency());
    c.result.wsPrice2 = c.result.wsPrice;
}

// The customer's (or, with pricingPlus, the pricing account's) contract item.
void LinePricer::contractItem(Call &c)
{
    const PricingItem &item = c.item;
    c.result.wsPrice2 = item.price1();
    const std::optional<ContractItem> contract = m_lists.findContract(item.itemNumber, m_options.pricingPlus);
    if (!contract) {
        // Only a line being stored warns: a list that prices its rows to show them asks nothing.
        if (c.customer.authorizedOnly && c.request.purpose == PriceRequest::Purpose::StoreLine)
            m_prompts.message(authorizedListWarning(c.customer.number, item.itemNumber), AuthorizedListTitle,
                              Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }

    Currency price;
    if (contract->isPercent && contract->itemUpc == ExactNumber(1)) {
        const ExactNumber cost(item.baseCost);
        price = roundCents(cost + cost * ExactNumber(contract->itemPrice) / Hundred); // markup on cost
    } else if (contract->isPercent) {
        const ExactNumber list(item.price1());
        price = roundCents(list - list * ExactNumber(contract->itemPrice) / Hundred); // discount from list
    } else {
        price = contract->itemPrice;
    }
    c.result.wsPrice = price;
    c.result.wsRetail = contract->itemRetail;

    const bool hasRetail = !c.result.wsRetail.isZero();
    const bool hasPrice = !c.result.wsPrice.isZero();
    c.contractDecides = hasRetail && hasPrice;
    c.contractRetailKept = hasRetail && !hasPrice;
    c.contractPriceOnly = !hasRetail && hasPrice;
}

// The customer's price level, adjustment and retail rule for the item's price class.
void LinePricer::priceLevelRule(Call &c) const
{
    const std::optional<PriceLevelRule> rule =
        m_lists.findPriceRule(c.item.priceClass, c.customer.pricingAccount, m_options.pricingPlus);
    c.rule = rule.value_or(PriceLevelRule{});
}

// The level price with its cascade and the rule's adjustment.
void LinePricer::levelPrice(Call &c) const
{
    const PricingItem &item = c.item;
    PriceLevelRule &rule = c.rule;
    Currency price;
    if (rule.level == 9 || rule.level == 8) {
        // Cost levels: no zero test, the adjustment is a margin on cost.
        price = rule.level == 9 ? item.baseCost : item.netCost;
        c.result.wsPrice2 = item.price1();
    } else {
        const std::optional<Currency> levelField = item.levelPrice(rule.level);
        if (!levelField) {
            // A Null price (or a level the item has no price field for) drops the customer's rule.
            price = item.price1();
            c.result.wsPrice2 = item.price1();
            const qint32 priceClass = rule.priceClass;
            rule = PriceLevelRule();
            rule.priceClass = priceClass;
        } else {
            price = *levelField;
            c.result.wsPrice2 = price;
        }
        if (price.isZero()) {
            if (rule.level < 5 && c.request.cascadeFlag) {
                for (qint64 level = rule.level; level >= 1; --level) {
                    const Currency p = item.levelPrice(level).value_or(Currency());
                    if (!p.isZero()) {
                        price = p;
                        break;
                    }
                }
            } else {
                price = item.price1();
            }
            // The price that replaced the empty level is the customer's list price too.
            c.result.wsPrice2 = price;
        }
    }

    c.result.wsPrice = price;
    if (!rule.adjustment.isZero()) {
        const ExactNumber p(price);
        const ExactNumber adjustment(rule.adjustment);
        c.result.wsPrice =
            rule.adjustmentIsPercent ? (p + p * adjustment / Hundred).toCurrency() : (p + adjustment).toCurrency();
    }
}

// Quantity breaks of the item, or else its case discount; for customers with case discounts.
void LinePricer::quantityBreaks(Call &c)
{
    if (c.request.dChar == QLatin1String("U") || !c.customer.caseDiscount)
        return;
    const PricingItem &item = c.item;
    const ExactNumber quantity = ExactNumber::fromDouble(c.request.quantity).abs();
    const ExactNumber price(c.result.wsPrice);

    db::Recordset breaks = m_db.openSnapshot(
        "SELECT BreakQty, BreakDiscount FROM Inventory_QtyDiscounts WHERE Item_Number = ? ORDER BY BreakQty DESC",
        {item.itemNumber});
    if (!breaks.eof()) {
        // Largest break first: the first one at or below the quantity gives the discount.
        for (; !breaks.eof(); breaks.moveNext()) {
            const QVariant breakQty = breaks.value("BreakQty");
            if (breakQty.isNull() || ExactNumber::fromVariant(breakQty) > quantity)
                continue;
            const ExactNumber discount = ExactNumber::fromVariant(breaks.value("BreakDiscount"));
            c.result.wsPrice = (price - discount * price).toCurrency();
            break;
        }
        return;
    }
    if (item.caseCount && quantity >= *item.caseCount && !item.caseDiscountPct.isZero())
        c.result.wsPrice = (price - item.caseDiscountPct * price).toCurrency();
}

// The item's special, when valid on the invoice date for the quantity.
void LinePricer::special(Call &c)
{
    const PricingItem &item = c.item;
    db::Recordset rs = m_db.openSnapshot(
        "SELECT rowid, Start_Date, End_Date, Units_Limit, Unlimited, Special_Message, Subtract_From_List, Price "
        "FROM Inventory_Specials WHERE Item_Number = ? ORDER BY rowid LIMIT 1",
        {item.itemNumber});
    if (rs.eof())
        return;

    const ExactNumber quantity = ExactNumber::fromDouble(c.request.quantity);
    const QDateTime invoiceDate = dayStart(c.request.invoiceDate);
    const std::optional<QDateTime> start = storedDate(rs.value("Start_Date"));
    const std::optional<QDateTime> end = storedDate(rs.value("End_Date"));
    const bool unlimited = conv::toBool(rs.value("Unlimited"));
    const QVariant unitsLimit = rs.value("Units_Limit");
    // A comparison with a Null field is not met.
    const bool inDates = start && end && *start <= invoiceDate && invoiceDate <= *end;
    const bool withinLimit = unlimited || (!unitsLimit.isNull() && quantity <= ExactNumber::fromVariant(unitsLimit));
    const bool positive = unlimited || quantity > ExactNumber();
    if (!(inDates && withinLimit && positive))
        return;

    QString message = conv::toText(rs.value("Special_Message"));
    bool give = true;
    if (message.startsWith('+') && !c.customer.status.startsWith('+')) {
        message.remove(0, 1);
        // Only a line being stored asks; a price that is only shown goes without such a special.
        give = c.request.purpose == PriceRequest::Purpose::StoreLine &&
               m_prompts.message(SpecialPromptText, SpecialPromptTitle, Prompts::Buttons::YesNo,
                                 Prompts::Icon::Question) == Prompts::Answer::Yes;
    }
    c.result.spMessage = message;
    if (!give)
        return;

    const Currency specialPrice = Currency::fromVariant(rs.value("Price"));
    if (conv::toBool(rs.value("Subtract_From_List")))
        c.result.wsPrice = c.result.wsPrice - specialPrice;
    else
        c.result.wsPrice = specialPrice;
    // The units are taken only by a line that is stored, in the transaction that stores it.
    if (c.request.purpose == PriceRequest::Purpose::StoreLine)
        c.result.specialUse = SpecialUse{rs.value(0).toLongLong(), item.itemNumber, c.request.quantity};
}

// The suggested retail of one unit by the rule's retail amount or retail level.
void LinePricer::retail(Call &c) const
{
    if (c.contractRetailKept)
        return;
    const PriceLevelRule &rule = c.rule;
    if (!rule.retailAmount.isZero()) {
        c.result.wsRetail = rule.retailAmount;
    } else if (rule.retailLevel >= 1 && rule.retailLevel <= 3) {
        c.result.wsRetail = c.item.retailLevel(rule.retailLevel);
    } else if (rule.retailLevel >= 4 && rule.retailLevel < 100) {
        // A gross margin on the retail: price / ((100 - L) / 100) per unit, rounded up to the cent.
        const ExactNumber margin = ExactNumber(100 - rule.retailLevel) / Hundred;
        const Currency perCase = (ExactNumber(c.result.wsPrice) / margin).toCurrency();
        const Currency perUnit = (ExactNumber(perCase) / PackRule::divisor(c.item.pack)).toCurrency();
        const ExactNumber raised = (ExactNumber(perUnit) + ExactNumber::ratio(9, 1000)) * Hundred;
        c.result.wsRetail = (raised.floor() / Hundred).toCurrency();
    } else {
        // Level 0: no retail; a margin of 100 % or more (or a negative level) names no retail either.
        c.result.wsRetail = Currency();
    }
}

// The salesperson's custom pricing rule, where the item's sales category allows price changes.
void LinePricer::customPricing(Call &c)
{
    const CustomPricingRule &custom = c.request.custom;
    if (!m_options.priceCalcExpanded || custom.calcSelect == CustomPricingRule::Off)
        return;
    const PricingItem &item = c.item;
    // Category 0 and categories without an entry never hold the host's price.
    const qint32 category = item.salesCategory;
    const bool hostPriceStands =
        category >= 1 && category < qint32(m_options.hostOverride.size()) && m_options.hostOverride[size_t(category)];
    if (hostPriceStands) {
        m_prompts.message(hostOverrideText(category), hostOverrideTitle(item.description), Prompts::Buttons::Ok);
        return;
    }
    c.result.calcSelectCode = 1000;

    switch (custom.calcSelect) {
    case CustomPricingRule::CostPlus:
        // A gross margin on the selling price; a margin of 100 % or more leaves the price as it is.
        if (custom.calcCostPlus < Hundred)
            c.result.wsPrice =
                roundCents(ExactNumber(item.baseCost) / (ExactNumber(1) - custom.calcCostPlus / Hundred));
        break;
    case CustomPricingRule::PriceLevel: {
        const std::optional<Currency> price = item.levelPrice(custom.calcListLevel);
        if (price)
            c.result.wsPrice = *price;
        break;
    }
    case CustomPricingRule::LastPriceCharged: {
        db::Recordset history = m_db.openRecordset(
            "SELECT Price FROM Item_Tracking WHERE C_Number = ? AND Item_Number = ? ORDER BY Invoice_Date DESC",
            {c.customer.number, item.itemNumber}, true);
        if (history.eof()) {
            m_prompts.message(NoSalesHistoryText, NoSalesHistoryTitle, Prompts::Buttons::Ok);
            break;
        }
        const QVariant last = history.value("Price");
        if (!last.isNull() && Currency::fromVariant(last) >= item.baseCost)
            c.result.wsPrice = Currency::fromVariant(last);
        else
            m_prompts.message(LastPriceBelowCostText, PricingNotAllowedTitle, Prompts::Buttons::Ok);
        break;
    }
    default:
        break;
    }
}

// The customer class's discount of the item's price subclass.
void LinePricer::subclassDiscount(Call &c)
{
    const PricingItem &item = c.item;
    const qint32 customerClass = c.customer.customerClass;
    // Classes 1 to 9 name the fields Discount01 .. Discount09; any other class has no discount.
    if (customerClass <= 0 || customerClass > 9 || item.priceSubclass.isEmpty())
        return;
    db::Recordset rs =
        m_db.openSnapshot("SELECT * FROM Inventory_Subclass WHERE Price_Subclass = ? LIMIT 1", {item.priceSubclass});
    if (rs.eof())
        return;
    const std::optional<QDateTime> cutoff = storedDate(rs.value("Cutoff_Date"));
    const bool current = cutoff && *cutoff >= dayStart(c.request.invoiceDate);
    if (!current && !conv::toBool(rs.value("UnlimitedFlag")))
        return;

    const Currency discount = Currency::fromVariant(rs.value(QStringLiteral("Discount0%1").arg(customerClass)));
    c.result.wsPrice = c.result.wsPrice - discount;
    c.result.wsPrice2 = c.result.wsPrice2 - discount;
    c.result.subMessage = discount.isZero() ? QString() : conv::toText(rs.value("Subclass_description")).left(28);
}

// No price below the item's cost unless below-cost prices are allowed or the product list is open.
void LinePricer::belowCostGuard(Call &c)
{
    if (m_options.allowBelowCost || c.request.ordersListOpen)
        return;
    if (c.result.wsPrice < c.item.baseCost) {
        m_prompts.message(BelowCostText, PricingNotAllowedTitle, Prompts::Buttons::Ok);
        c.result.wsPrice = c.item.price1();
    }
}

// A unit sale: the unit cost, and the item's unit price or the case price per unit with its upcharge.
void LinePricer::unitSale(Call &c) const
{
    if (c.request.dChar != QLatin1String("U"))
        return;
    const PricingItem &item = c.item;
    const ExactNumber pack = PackRule::divisor(item.pack);
    c.result.wsCost = roundCents(ExactNumber(item.baseCost) / pack);
    if (!item.unitPrice.isZero()) {
        c.result.wsPrice = item.unitPrice;
        return;
    }
    const ExactNumber price(c.result.wsPrice);
    const ExactNumber u = item.unitUpcharge / Hundred;
    ExactNumber amount;
    if (m_options.upchargeIsGp) {
        // A gross margin of 100 % or more cannot be charged: no upcharge then.
        if (u < ExactNumber(1))
            amount = price / (ExactNumber(1) - u) - price;
    } else {
        amount = u * price;
    }
    if (c.customer.status == QLatin1String("ZOB"))
        c.result.wsPrice = (price / pack).toCurrency();
    else
        c.result.wsPrice = ((price + amount) / pack).toCurrency();
}

} // namespace tarvonel
