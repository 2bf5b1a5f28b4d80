/*
 * Reads a customer's Cust_Pricing and Cust_Authorized rows, and those of the pricing account, into
 * four lists held in memory. Price-class and item lookups search those lists in order. load, or
 * the two get calls, must run before the find methods, and clear empties all four lists. Under
 * pricingPlus the customer's rows are searched before the account's, so a customer row wins for
 * the same class or item. Without it there is one pricing list and no account contract list.
 */
#include "pricing/customerpricelists.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

void CustomerPriceLists::getCustPricing(db::Database &db, qint64 currentCustomer, qint64 pricingAccount,
                                        bool pricingPlus)
{
    // With pricingAccount 0 this reads the rows of customer number 0; findPriceRule does not
    // search them, since it requires a nonzero account.
    if (pricingPlus) {
        m_custPricing = readPricing(db, currentCustomer);
        m_custPricingPlus = readPricing(db, pricingAccount);
    } else {
        // The pricing account's levels replace the customer's own; the plus list is not read.
        m_custPricing = readPricing(db, pricingAccount == 0 ? currentCustomer : pricingAccount);
        m_custPricingPlus.clear();
    }
}

void CustomerPriceLists::getCustAuthorized(db::Database &db, qint64 currentCustomer, qint64 pricingAccount,
                                           bool pricingPlus)
{
    m_custAuthorized = readAuthorized(db, currentCustomer);
    if (pricingPlus)
        m_custAuthorizedPlus = readAuthorized(db, pricingAccount);
    else
        m_custAuthorizedPlus.clear();
}

void CustomerPriceLists::load(db::Database &db, qint64 currentCustomer, qint64 pricingAccount, bool pricingPlus)
{
    getCustPricing(db, currentCustomer, pricingAccount, pricingPlus);
    getCustAuthorized(db, currentCustomer, pricingAccount, pricingPlus);
}

void CustomerPriceLists::clear()
{
    m_custPricing.clear();
    m_custPricingPlus.clear();
    m_custAuthorized.clear();
    m_custAuthorizedPlus.clear();
}

std::optional<PriceLevelRule> CustomerPriceLists::findPriceRule(qint32 priceClass, qint64 pricingAccount,
                                                                bool pricingPlus) const
{
    // The first matching row wins, so a later row with the same price class is never returned.
    for (const PriceLevelRule &rule : m_custPricing) {
        if (rule.priceClass == priceClass)
            return rule;
    }
    // The account's list is searched only when both conditions hold at lookup time, whatever was
    // loaded.
    if (pricingAccount != 0 && pricingPlus) {
        for (const PriceLevelRule &rule : m_custPricingPlus) {
            if (rule.priceClass == priceClass)
                return rule;
        }
    }
    return std::nullopt;
}

std::optional<ContractItem> CustomerPriceLists::findContract(qint64 itemNumber, bool pricingPlus) const
{
    for (const ContractItem &item : m_custAuthorized) {
        if (item.itemNumber == itemNumber)
            return item;
    }
    // The account number is not checked here; the plus list is empty when load ran without
    // pricingPlus.
    if (pricingPlus) {
        for (const ContractItem &item : m_custAuthorizedPlus) {
            if (item.itemNumber == itemNumber)
                return item;
        }
    }
    return std::nullopt;
}

std::vector<PriceLevelRule> CustomerPriceLists::readPricing(db::Database &db, qint64 customer)
{
    std::vector<PriceLevelRule> rules;
    // The customer number is bound as a parameter, and each row becomes one rule in the order the
    // snapshot returns them.
    db::Recordset rs = db.openSnapshot("SELECT * FROM Cust_Pricing WHERE C_Number = ?", {customer});
    for (; !rs.eof(); rs.moveNext()) {
        PriceLevelRule rule;
        // Narrowed to 32 bits to match the price class that findPriceRule compares.
        rule.priceClass = qint32(conv::toLong(rs.value("Price_Class")));
        rule.level = conv::toLong(rs.value("Price_Level"));
        rule.adjustment = Currency::fromVariant(rs.value("Price_Adjustment"));
        rule.adjustmentIsPercent = conv::toBool(rs.value("Price_Adj_Pct"));
        rule.retailLevel = conv::toLong(rs.value("Retail_Level"));
        rule.retailAmount = Currency::fromVariant(rs.value("RetailAmount"));
        rules.push_back(rule);
    }
    return rules;
}

std::vector<ContractItem> CustomerPriceLists::readAuthorized(db::Database &db, qint64 customer)
{
    std::vector<ContractItem> items;
    db::Recordset rs = db.openSnapshot("SELECT * FROM Cust_Authorized WHERE C_Number = ?", {customer});
    for (; !rs.eof(); rs.moveNext()) {
        ContractItem item;
        // A Null or non-numeric Item_Number becomes 0 and Is_Percent becomes False, through the
        // conv rules.
        item.itemNumber = conv::toLong(rs.value("Item_Number"));
        item.isPercent = conv::toBool(rs.value("Is_Percent"));
        item.itemUpc = ExactNumber::fromVariant(rs.value("Item_UPC"));
        item.itemPrice = Currency::fromVariant(rs.value("Item_Price"));
        item.itemRetail = Currency::fromVariant(rs.value("Item_Retail"));
        items.push_back(item);
    }
    return items;
}

} // namespace tarvonel
