// Line pricing: which rule wins, each rule at its edges, every message, and the units of specials.
#include "pricing/customerpricelists.h"
#include "pricing/linepricer.h"
#include "pricing/pricerequest.h"
#include "pricingfixture.h"
#include "shared/options.h"
#include "support/scriptedprompts.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace tarvonel;
using tarvonel::test::PricingFixture;
using tarvonel::test::ScriptedPrompts;
using Answer = Prompts::Answer;

namespace {

// Every request prices on this day. The special and subclass cases place their dates around it.
const QDate Today(2024, 6, 15);

// A row for PricingFixture::add: a table name and its column values.
struct Row {
    QString table;
    QVariantMap values;
};

// One message box, as the scripted prompts recorded it.
struct Shown {
    QString text;
    QString title;
};

// Cases use designated initializers in field order, so each case names only what differs from
// these defaults. The three price strings are always given because they are always compared.
struct PriceCase {
    const char *name = "";
    QVariantMap item = {};      // changes to the default item
    QVariantMap customer = {};  // changes to the default customer
    std::vector<Row> rows = {}; // further rows of the local database
    std::function<void(PriceRequest &, Options &)> setup = {};
    std::vector<Answer> answers = {}; // answers to the questions, in order
    const char *price = "";           // wsPrice
    const char *price2 = "";          // wsPrice2
    const char *retail = "";          // wsRetail
    std::vector<Shown> shown = {};    // every box, in order
    const char *spMessage = nullptr;  // nullptr: left unchanged
    const char *subMessage = nullptr;
    int calcSelectCode = 0;     // 0: left unchanged
    const char *cost = nullptr; // wsCost; nullptr: left unchanged
    bool takesSpecialUnits = false;
};

// gtest finds this overload by argument-dependent lookup, so failure messages show the case name.
void PrintTo(const PriceCase &c, std::ostream *os)
{
    *os << c.name;
}

// A Cust_Pricing row for price class 5, by default for the fixture customer. Retail level 1 with
// no amount keeps the retail at the first retail.
Row rule(qint64 level, double adjustment = 0, bool percent = false, qint64 retailLevel = 1, double retailAmount = 0,
         qint64 customer = PricingFixture::Customer)
{
    return {"Cust_Pricing",
            {{"C_Number", customer},
             {"Price_Class", 5},
             {"Price_Level", level},
             {"Price_Adjustment", adjustment},
             {"Price_Adj_Pct", percent},
             {"Retail_Level", retailLevel},
             {"RetailAmount", retailAmount}}};
}

Row contract(double price, double retail, bool percent = false, double upc = 0,
             qint64 customer = PricingFixture::Customer)
{
    return {"Cust_Authorized",
            {{"C_Number", customer},
             {"Item_Number", PricingFixture::Item},
             {"Item_Price", price},
             {"Is_Percent", percent},
             {"Item_UPC", upc},
             {"Item_Retail", retail}}};
}

// A special on the fixture item that by default runs until Today with a 100-unit limit. A message
// starting with + is asked about when the customer's status does not start with +, and spMessage
// then loses the +. A + customer gets the special unasked, with the message unchanged.
Row special(double price, const QString &message = "Deal", bool subtract = false, QVariant limit = 100.0,
            bool unlimited = false, const QString &start = "2024-06-01 00:00:00",
            const QString &end = "2024-06-15 00:00:00")
{
    return {"Inventory_Specials",
            {{"Item_Number", PricingFixture::Item},
             {"Start_Date", start},
             {"End_Date", end},
             {"Units_Limit", limit},
             {"Unlimited", unlimited},
             {"Special_Message", message},
             {"Subtract_From_List", subtract},
             {"Price", price}}};
}

// BreakDiscount is a fraction of the price: 0.05 at 7 units takes 20.00 to 19.00, and 0.1 at 10
// units gives 18.00.
Row qtyBreak(double quantity, double discount)
{
    return {"Inventory_QtyDiscounts",
            {{"Item_Number", PricingFixture::Item}, {"BreakQty", quantity}, {"BreakDiscount", discount}}};
}

// A class 2 customer takes Discount02 off as an amount, 20.00 - 0.50 = 19.50. subMessage gets the
// description cut to 28 characters.
Row subclass(const QString &cutoff, bool unlimited, double discount02)
{
    return {"Inventory_Subclass",
            {{"Price_Subclass", "A1"},
             {"Cutoff_Date", cutoff},
             {"UnlimitedFlag", unlimited},
             {"Subclass_description", "Summer tins discount for class two stores"},
             {"Discount02", discount02}}};
}

// The row with the latest Invoice_Date wins, not the last one inserted, so LastPriceCharged gets
// 18.50.
Row history(const QString &date, double price)
{
    return {"Item_Tracking",
            {{"C_Number", PricingFixture::Customer},
             {"Item_Number", PricingFixture::Item},
             {"Invoice_Date", date},
             {"Price", price}}};
}

auto quantity(double q)
{
    // q is captured by value, so the returned setup outlives this call.
    return [q](PriceRequest &r, Options &) { r.quantity = q; };
}

// Turns custom pricing on with every host override off. As the cases use it, select 1 is cost
// plus, 2 a list level and 3 the last price charged.
auto customRule(qint32 select, qint64 costPlus = 0, qint64 level = 1, bool roundUp = false)
{
    return [=](PriceRequest &r, Options &o) {
        o.priceCalcExpanded = true;
        o.hostOverride.fill(false);
        o.roundUp = roundUp;
        r.custom.calcSelect = select;
        // Cost plus works as a gross margin: 10 percent on a 10.00 cost gives 10 / 0.9 = 11.111.
        // That is 11.11, or 11.12 with roundUp.
        r.custom.calcCostPlus = ExactNumber(costPlus);
        r.custom.calcListLevel = level;
    };
}

// The message names the fixture's customer 500 and item 100.
const QString NotAuthorized = "Customer: 500 Item: 100 - This item is not authorized to be sold to this customer.";

// Each case starts from the fixture item and customer, under STD, at quantity 1 on Today. The
// expectations read as list prices 20, 18 and 16 for levels 1 to 3, retails 2.99, 2.79 and 2.59, a
// base cost of 12.00 and a net cost of 11.00. A contract price beats level, breaks and special,
// while wsPrice2 keeps the level's list price. With cascading, a zero level falls back to the next
// lower price.
const PriceCase Cases[] = {
    // No rules at all: the list price and the first retail.
    {.name = "NoRulesListPrice", .price = "20", .price2 = "20", .retail = "2.99"},
    // Cash/delivered prices leave contract, level, breaks and special out.
    {.name = "QemCashPrice1",
     .rows = {contract(15.5, 2.49), rule(3), qtyBreak(1, 0.5), special(10)},
     .setup =
         [](PriceRequest &r, Options &) {
             // QEM with cashFlag prices at Price1 with retail 0 and skips contract, level, break
             // and special. Without cashFlag, the next case gets Price2, 18.00.
             r.pricingOption = "QEM";
             r.cashFlag = true;
         },
     .price = "20",
     .price2 = "20",
     .retail = "0"},
    {.name = "QemDeliveredPrice2",
     .rows = {contract(15.5, 2.49), special(10)},
     .setup = [](PriceRequest &r, Options &) { r.pricingOption = "QEM"; },
     .price = "18",
     .price2 = "18",
     .retail = "0"},
    // Contract items.
    {.name = "ContractPriceAndRetailWin",
     .rows = {contract(15.5, 2.49), rule(3, 0, false, 2), qtyBreak(1, 0.5), special(10)},
     .price = "15.5",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "ContractMarkupOnCost",
     .rows = {contract(10, 2.49, true, 1)},
     .price = "13.2",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "ContractDiscountFromList",
     .rows = {contract(12.5, 2.49, true, 0)},
     .price = "17.5",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "ContractRetailOnlyKeptOverRule",
     .rows = {contract(0, 2.49), rule(3, 0, false, 2)},
     .price = "16",
     .price2 = "16",
     .retail = "2.49"},
    {.name = "ContractPriceOnlyRetailFromRule",
     .rows = {contract(15, 0), rule(3, 0, false, 2), qtyBreak(1, 0.5), special(10)},
     .price = "15",
     .price2 = "20",
     .retail = "2.79"},
    {.name = "AuthorizedOnlyWarned",
     .customer = {{"C_AuthorizedOnly", true}},
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .shown = {{NotAuthorized, "Authorized List Warning"}}},
    {.name = "AuthorizedOnlyOnlyShownNotWarned",
     .customer = {{"C_AuthorizedOnly", true}},
     .setup = [](PriceRequest &r, Options &) { r.purpose = PriceRequest::Purpose::ShowOnly; },
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "AuthorizedOnlyWithContractNotWarned",
     .customer = {{"C_AuthorizedOnly", true}},
     .rows = {contract(15.5, 2.49)},
     .price = "15.5",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "PricingAccountContractWithPricingPlus",
     .customer = {{"C_PricingAccount", 900}},
     .rows = {contract(15.5, 2.49, false, 0, 900)},
     .price = "15.5",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "PricingAccountContractNotWithoutPricingPlus",
     .customer = {{"C_PricingAccount", 900}},
     .rows = {contract(15.5, 2.49, false, 0, 900)},
     .setup = [](PriceRequest &, Options &o) { o.pricingPlus = false; },
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    // Price levels.
    {.name = "LevelWithAmountAdjustment", .rows = {rule(3, -0.5)}, .price = "15.5", .price2 = "16", .retail = "2.99"},
    {.name = "LevelWithPercentAdjustment",
     .rows = {rule(2, 10, true, 3)},
     .price = "19.8",
     .price2 = "18",
     .retail = "2.59"},
    {.name = "NullLevelDropsRule", .rows = {rule(4, 1, false, 3)}, .price = "20", .price2 = "20", .retail = "2.99"},
    {.name = "ZeroLevelKeepsRule", .rows = {rule(5, 1, false, 2)}, .price = "21", .price2 = "20", .retail = "2.79"},
    {.name = "CascadeLevel3ToPrice2",
     .item = {{"Price3", 0.0}},
     .rows = {rule(3)},
     .setup = [](PriceRequest &r, Options &) { r.cascadeFlag = true; },
     .price = "18",
     .price2 = "18",
     .retail = "2.99"},
    {.name = "CascadeLevel3ToPrice1",
     .item = {{"Price3", 0.0}, {"Price2", 0.0}},
     .rows = {rule(3)},
     .setup = [](PriceRequest &r, Options &) { r.cascadeFlag = true; },
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "NoCascadeZeroLevelToPrice1",
     .item = {{"Price3", 0.0}},
     .rows = {rule(3)},
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "Level6ZeroToPrice1DespiteCascade",
     .rows = {rule(6)},
     .setup = [](PriceRequest &r, Options &) { r.cascadeFlag = true; },
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "Level9CostPlusPercent", .rows = {rule(9, 10, true)}, .price = "13.2", .price2 = "20", .retail = "2.99"},
    {.name = "Level9ZeroCostNoFallback",
     .item = {{"BaseCost", 0.0}},
     .rows = {rule(9)},
     .price = "0",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "Level8NetCostPlusAmount", .rows = {rule(8, 0.75)}, .price = "11.75", .price2 = "20", .retail = "2.99"},
    {.name = "Level12FromExpandedPrices",
     .rows = {rule(12), {"Inventory_ExpandPrice", {{"Item_Number", PricingFixture::Item}, {"Price12", 14.25}}}},
     .price = "14.25",
     .price2 = "14.25",
     .retail = "2.99"},
    {.name = "PricingAccountLevelWhenClassMissing",
     .customer = {{"C_PricingAccount", 900}},
     .rows = {rule(3, 0, false, 1, 0, 900)},
     .price = "16",
     .price2 = "16",
     .retail = "2.99"},
    // Quantity breaks (largest first) and the case discount.
    {.name = "BreakBetweenTakesLower",
     .item = {{"CaseDiscount_Pct", 0.5}},
     .rows = {qtyBreak(10, 0.1), qtyBreak(5, 0.05)},
     .setup = quantity(7),
     .price = "19",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "BreakAtLowerBoundary",
     .rows = {qtyBreak(10, 0.1), qtyBreak(5, 0.05)},
     .setup = quantity(5),
     .price = "19",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "BreakAtUpperBoundary",
     .rows = {qtyBreak(10, 0.1), qtyBreak(5, 0.05)},
     .setup = quantity(10),
     .price = "18",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "BelowBreaksNoCaseDiscount",
     .item = {{"CaseDiscount_Pct", 0.5}, {"CaseCount", 3}},
     .rows = {qtyBreak(10, 0.1), qtyBreak(5, 0.05)},
     .setup = quantity(4),
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "BreakOnCreditQuantity",
     .rows = {qtyBreak(10, 0.1), qtyBreak(5, 0.05)},
     .setup = quantity(-7),
     .price = "19",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "BreakNotForCustomerWithoutCaseDiscount",
     .customer = {{"C_CaseDiscount", false}},
     .rows = {qtyBreak(1, 0.1)},
     .setup = quantity(7),
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "CaseDiscountAtCaseCount",
     .item = {{"CaseDiscount_Pct", 0.125}},
     .setup = quantity(5),
     .price = "17.5",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "CaseDiscountBelowCaseCount",
     .item = {{"CaseDiscount_Pct", 0.125}},
     .setup = quantity(4),
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    // Specials.
    {.name = "SpecialPriceGiven",
     .rows = {rule(3), special(14, "Summer deal")},
     .price = "14",
     .price2 = "16",
     .retail = "2.99",
     .spMessage = "Summer deal",
     .takesSpecialUnits = true},
    {.name = "SpecialSubtractedAfterBreak",
     .item = {{"Price1", 25.0}},
     .rows = {qtyBreak(1, 0.2), special(1, "Dollar off", true)},
     .price = "19",
     .price2 = "25",
     .retail = "2.99",
     .spMessage = "Dollar off",
     .takesSpecialUnits = true},
    {.name = "PlusSpecialAskedYes",
     .rows = {special(14, "+Ask first")},
     .answers = {Answer::Yes},
     .price = "14",
     .price2 = "20",
     .retail = "2.99",
     .shown = {{"OK to give special pricing ?", "Special Prompt"}},
     .spMessage = "Ask first",
     .takesSpecialUnits = true},
    {.name = "PlusSpecialAskedNo",
     .rows = {special(14, "+Ask first")},
     .answers = {Answer::No},
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .shown = {{"OK to give special pricing ?", "Special Prompt"}},
     .spMessage = "Ask first"},
    {.name = "PlusCustomerNotAsked",
     .customer = {{"C_Status", "+AB"}},
     .rows = {special(14, "+Ask first")},
     .price = "14",
     .price2 = "20",
     .retail = "2.99",
     .spMessage = "+Ask first",
     .takesSpecialUnits = true},
    {.name = "PlusSpecialOnlyShownIsNotAskedNorGiven",
     .rows = {special(14, "+Ask first")},
     .setup = [](PriceRequest &r, Options &) { r.purpose = PriceRequest::Purpose::ShowOnly; },
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .spMessage = "Ask first"},
    {.name = "PlusCustomerOnlyShownGetsTheSpecialWithoutUnits",
     .customer = {{"C_Status", "+AB"}},
     .rows = {special(14, "+Ask first")},
     .setup = [](PriceRequest &r, Options &) { r.purpose = PriceRequest::Purpose::ShowOnly; },
     .price = "14",
     .price2 = "20",
     .retail = "2.99",
     .spMessage = "+Ask first"},
    {.name = "SpecialBeforeStartDate",
     .rows = {special(14, "Later", false, 100.0, false, "2024-06-16 00:00:00", "2024-06-30 00:00:00")},
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "SpecialAfterEndDate",
     .rows = {special(14, "Over", false, 100.0, false, "2024-06-01 00:00:00", "2024-06-14 00:00:00")},
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "LimitedSpecialWholeLimit",
     .rows = {special(14, "Limited", false, 5.0)},
     .setup = quantity(5),
     .price = "14",
     .price2 = "20",
     .retail = "2.99",
     .spMessage = "Limited",
     .takesSpecialUnits = true},
    {.name = "LimitedSpecialOverLimit",
     .rows = {special(14, "Limited", false, 5.0)},
     .setup = quantity(6),
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "LimitedSpecialNotOnCredit",
     .rows = {special(14, "Limited", false, 5.0)},
     .setup = quantity(-2),
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "LimitedSpecialNullLimit",
     .rows = {special(14, "Limited", false, QVariant())},
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "UnlimitedSpecialOnCredit",
     .rows = {special(14, "Always", false, QVariant(), true)},
     .setup = quantity(-2),
     .price = "14",
     .price2 = "20",
     .retail = "2.99",
     .spMessage = "Always",
     .takesSpecialUnits = true},
    // Retail.
    {.name = "MarginRetailRoundsUp", .rows = {rule(1, 0, false, 25)}, .price = "20", .price2 = "20", .retail = "2.67"},
    {.name = "MarginRetailSmallPartCut",
     .item = {{"Price1", 19.953}},
     .rows = {rule(1, 0, false, 25)},
     .price = "19.95",
     .price2 = "19.953",
     .retail = "2.66"},
    {.name = "RetailAmountWins", .rows = {rule(1, 0, false, 2, 3.49)}, .price = "20", .price2 = "20", .retail = "3.49"},
    {.name = "RetailLevelZero", .rows = {rule(1, 0, false, 0)}, .price = "20", .price2 = "20", .retail = "0"},
    // Custom pricing.
    {.name = "CostPlus",
     .item = {{"BaseCost", 10.0}},
     .setup = customRule(1, 10),
     .price = "11.11",
     .price2 = "20",
     .retail = "2.99",
     .calcSelectCode = 1000},
    {.name = "CostPlusRoundUp",
     .item = {{"BaseCost", 10.0}},
     .setup = customRule(1, 10, 1, true),
     .price = "11.12",
     .price2 = "20",
     .retail = "2.99",
     .calcSelectCode = 1000},
    {.name = "CustomLevelReplacesSpecial",
     .rows = {special(14)},
     .setup = customRule(2, 0, 2),
     .price = "18",
     .price2 = "20",
     .retail = "2.99",
     .spMessage = "Deal",
     .calcSelectCode = 1000,
     .takesSpecialUnits = true},
    {.name = "CustomHostOverride",
     .setup =
         [](PriceRequest &r, Options &o) {
             // An override on the item's category 2 blocks custom pricing. It shows a box titled
             // with the item's description, and the list price stays.
             o.priceCalcExpanded = true;
             o.hostOverride[2] = true;
             r.custom.calcSelect = 2;
             r.custom.calcListLevel = 2;
         },
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .shown = {{"Price Overrides Not Authorized For This Item Category (2)", "Item: Snuff Tin"}}},
    {.name = "CustomOffWithoutPriceCalcExpanded",
     .setup =
         [](PriceRequest &r, Options &) {
             // Without priceCalcExpanded the custom fields are ignored and no calcSelectCode is
             // reported.
             r.custom.calcSelect = 2;
             r.custom.calcListLevel = 2;
         },
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "LastPriceCharged",
     .rows = {history("2024-05-01 00:00:00", 17.25), history("2024-06-01 00:00:00", 18.5),
              history("2024-04-01 00:00:00", 19.0)},
     .setup = customRule(3),
     .price = "18.5",
     .price2 = "20",
     .retail = "2.99",
     .calcSelectCode = 1000},
    {.name = "LastPriceChargedBelowCost",
     .rows = {history("2024-06-01 00:00:00", 11.5)},
     .setup = customRule(3),
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .shown = {{"Last Price Charged Is Now Below Cost", "Pricing Not Allowed"}},
     .calcSelectCode = 1000},
    {.name = "LastPriceChargedNoHistory",
     .setup = customRule(3),
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .shown = {{"No Sales History Was Found For This Item", "No Sales"}},
     .calcSelectCode = 1000},
    // Subclass discounts.
    {.name = "SubclassDiscount",
     .item = {{"Price_Subclass", "A1"}},
     .customer = {{"C_Class", 2}},
     .rows = {subclass("2024-06-15 00:00:00", false, 0.5)},
     .price = "19.5",
     .price2 = "19.5",
     .retail = "2.99",
     .subMessage = "Summer tins discount for cla"},
    {.name = "SubclassDiscountOffCustomPrice",
     .item = {{"Price_Subclass", "A1"}},
     .customer = {{"C_Class", 2}},
     .rows = {subclass("2024-06-15 00:00:00", false, 0.5)},
     .setup = customRule(2, 0, 3),
     .price = "15.5",
     .price2 = "19.5",
     .retail = "2.99",
     .subMessage = "Summer tins discount for cla",
     .calcSelectCode = 1000},
    {.name = "SubclassExpired",
     .item = {{"Price_Subclass", "A1"}},
     .customer = {{"C_Class", 2}},
     .rows = {subclass("2024-06-14 00:00:00", false, 0.5)},
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    {.name = "SubclassUnlimitedAfterCutoff",
     .item = {{"Price_Subclass", "a1"}},
     .customer = {{"C_Class", 2}},
     .rows = {subclass("2024-06-14 00:00:00", true, 0.5)},
     .price = "19.5",
     .price2 = "19.5",
     .retail = "2.99",
     .subMessage = "Summer tins discount for cla"},
    {.name = "SubclassZeroDiscountClearsText",
     .item = {{"Price_Subclass", "A1"}},
     .customer = {{"C_Class", 3}},
     .rows = {subclass("2024-06-15 00:00:00", false, 0.5)},
     .price = "20",
     .price2 = "20",
     .retail = "2.99",
     .subMessage = ""},
    {.name = "SubclassNotForClassZero",
     .item = {{"Price_Subclass", "A1"}},
     .rows = {subclass("2024-06-15 00:00:00", false, 0.5)},
     .price = "20",
     .price2 = "20",
     .retail = "2.99"},
    // The below-cost guard, on the case price.
    {.name = "BelowCostRefused",
     .rows = {contract(11, 2.49)},
     .setup = [](PriceRequest &, Options &o) { o.allowBelowCost = false; },
     .price = "20",
     .price2 = "20",
     .retail = "2.49",
     .shown = {{"Price Lower Than Cost Not Authorized", "Pricing Not Allowed"}}},
    {.name = "BelowCostAllowed", .rows = {contract(11, 2.49)}, .price = "11", .price2 = "20", .retail = "2.49"},
    {.name = "BelowCostWhileProductListOpen",
     .rows = {contract(11, 2.49)},
     .setup =
         [](PriceRequest &r, Options &o) {
             // With the product list open the guard stays silent, so the 11.00 contract price
             // stands below the 12.00 cost.
             o.allowBelowCost = false;
             r.ordersListOpen = true;
         },
     .price = "11",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "AtCostNotRefused",
     .rows = {contract(12, 2.49)},
     .setup = [](PriceRequest &, Options &o) { o.allowBelowCost = false; },
     .price = "12",
     .price2 = "20",
     .retail = "2.49"},
    {.name = "BelowCostTestedOnCasePrice",
     .item = {{"Price1", 24.0}, {"Pack", 24}},
     .setup =
         [](PriceRequest &r, Options &o) {
             // The unit price 1.00 is 24.00 / 24, and the unit cost 0.50 is 12.00 / 24. On the
             // case price, 24.00 is above 12.00, so no box is shown.
             r.dChar = "U";
             o.allowBelowCost = false;
         },
     .price = "1",
     .price2 = "24",
     .retail = "2.99",
     .cost = "0.5"},
    // Unit sales.
    {.name = "UnitPriceReplacesRules",
     .item = {{"Unit_Price", 1.25}, {"Pack", 24}},
     .rows = {contract(15.5, 2.49), special(14)},
     .setup = [](PriceRequest &r, Options &) { r.dChar = "U"; },
     .price = "1.25",
     .price2 = "20",
     .retail = "2.49",
     .cost = "0.5"},
    {.name = "UnitUpchargeMarkup",
     .item = {{"Price1", 24.0}, {"Pack", 24}, {"Unit_Upcharge", 10.0}},
     .setup = [](PriceRequest &r, Options &) { r.dChar = "U"; },
     .price = "1.1",
     .price2 = "24",
     .retail = "2.99",
     .cost = "0.5"},
    {.name = "UnitUpchargeGrossMargin",
     .item = {{"Price1", 24.0}, {"Pack", 24}, {"Unit_Upcharge", 10.0}},
     .setup =
         [](PriceRequest &r, Options &o) {
             // As a gross margin the upcharge gives 1.00 / 0.9 = 1.111, which is 1.11. The markup
             // in the case before gives 1.10.
             r.dChar = "U";
             o.upchargeIsGp = true;
         },
     .price = "1.11",
     .price2 = "24",
     .retail = "2.99",
     .cost = "0.5"},
    {.name = "UnitUpchargeNotForZob",
     .item = {{"Price1", 24.0}, {"Pack", 24}, {"Unit_Upcharge", 10.0}},
     .customer = {{"C_Status", "ZOB"}},
     .setup = [](PriceRequest &r, Options &) { r.dChar = "U"; },
     .price = "1",
     .price2 = "24",
     .retail = "2.99",
     .cost = "0.5"},
    {.name = "UnitSaleNoBreaks",
     .item = {{"Price1", 24.0}, {"Pack", 24}},
     .rows = {qtyBreak(1, 0.5)},
     .setup =
         [](PriceRequest &r, Options &) {
             // Unit sales skip quantity breaks: 3 units against a 0.5 break still cost 24.00 / 24
             // = 1.00.
             r.dChar = "U";
             r.quantity = 3;
         },
     .price = "1",
     .price2 = "24",
     .retail = "2.99",
     .cost = "0.5"},
};

// Each case builds its own fixture, so no rows carry over between cases.
class LinePricerTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(LinePricerTest, PricesTheLine)
{
    const PriceCase &c = GetParam();
    PricingFixture f;
    // The item and customer go in first with the case's changes, then the extra rows.
    f.addItem(c.item);
    f.addCustomer(c.customer);
    for (const Row &row : c.rows)
        f.add(row.table, row.values);

    Options options;
    // Every host override starts off, so only a case's setup can block a category.
    options.hostOverride.fill(false);
    PriceRequest request;
    // Defaults are set before setup so that a case can replace any of them.
    request.quantity = 1;
    request.invoiceDate = Today;
    request.pricingOption = "STD";
    if (c.setup)
        c.setup(request, options);

    ScriptedPrompts prompts;
    prompts.setStrict(true);
    for (Answer a : c.answers)
        prompts.answer(a);
    // After the scripted answers, one Ok is queued for each remaining expected box, so answers and
    // boxes pair up in order.
    for (size_t i = c.answers.size(); i < c.shown.size(); ++i)
        prompts.answer(Answer::Ok);

    const PricingCustomer customer = f.customer();
    CustomerPriceLists lists;
    // The lists load after setup. A case that turns pricingPlus off therefore changes what is
    // loaded as well as how it is searched.
    lists.load(f.db(), customer.number, customer.pricingAccount, options.pricingPlus);
    LinePricer pricer(f.db(), prompts, options, lists);
    const PriceResult r = pricer.getPrice(f.item(), customer, request);

    // On failure, the actual amount is printed to four places.
    EXPECT_EQ(r.wsPrice, Currency::fromString(c.price)) << r.wsPrice.toString(4).toStdString();
    EXPECT_EQ(r.wsPrice2, Currency::fromString(c.price2)) << r.wsPrice2.toString(4).toStdString();
    EXPECT_EQ(r.wsRetail, Currency::fromString(c.retail)) << r.wsRetail.toString(4).toStdString();
    // ASSERT stops the test before the loop below can index past the shorter list. The message
    // joins every text that was shown.
    ASSERT_EQ(prompts.shown.size(), c.shown.size()) << prompts.texts().join(" | ").toStdString();
    for (size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(prompts.shown[i].text, c.shown[i].text);
        EXPECT_EQ(prompts.shown[i].title, c.shown[i].title);
    }
    // An unset result and a nullptr expectation both become this marker, so a case that gives no
    // message requires the pricer to leave it unset.
    const QString unchanged = "<unchanged>";
    EXPECT_EQ(r.spMessage.value_or(unchanged), c.spMessage ? QString(c.spMessage) : unchanged);
    EXPECT_EQ(r.subMessage.value_or(unchanged), c.subMessage ? QString(c.subMessage) : unchanged);
    EXPECT_EQ(r.calcSelectCode.value_or(0), c.calcSelectCode);
    // Only the unit-sale cases expect wsCost, at 0.50 a unit.
    EXPECT_EQ(r.wsCost.has_value(), c.cost != nullptr);
    EXPECT_EQ(r.wsCost.value_or(Currency()), c.cost ? Currency::fromString(c.cost) : Currency());
    EXPECT_EQ(r.specialUse.has_value(), c.takesSpecialUnits);
    // A special that is taken claims exactly the request's quantity.
    EXPECT_EQ(r.specialUse ? r.specialUse->quantity : 0.0, c.takesSpecialUnits ? request.quantity : 0.0);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Rules, LinePricerTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The remaining units of a limited special: taken only by stored lines, and only when the
// caller's transaction that stores the line commits.
class SpecialUnitsTest : public ::testing::Test {
protected:
    // Sets up an 8-unit special at 14.00 that covers Today, and no price rules.
    void SetUp() override
    {
        f.addItem();
        f.addCustomer();
        f.add("Inventory_Specials", {{"Item_Number", PricingFixture::Item},
                                     {"Start_Date", "2024-06-01 00:00:00"},
                                     {"End_Date", "2024-06-30 00:00:00"},
                                     {"Units_Limit", 8.0},
                                     {"Unlimited", false},
                                     {"Special_Message", "Limited"},
                                     {"Price", 14.0}});
        // The lists are loaded once with no pricing account, and every price call below reuses
        // them.
        lists.load(f.db(), PricingFixture::Customer, 0, true);
    }

    PriceResult price(double quantity, PriceRequest::Purpose purpose)
    {
        PriceRequest request;
        request.quantity = quantity;
        request.invoiceDate = Today;
        request.purpose = purpose;
        // Each call builds a new pricer that shares the same lists and options, so only the
        // database carries units from one call to the next.
        LinePricer pricer(f.db(), prompts, options, lists);
        return pricer.getPrice(f.item(), f.customer(), request);
    }

    // Units_Limit holds the units still left, and apply lowers it.
    double unitsLeft() { return f.db().scalar("SELECT Units_Limit FROM Inventory_Specials").toDouble(); }

    PricingFixture f;
    ScriptedPrompts prompts;
    Options options;
    CustomerPriceLists lists;
};

TEST_F(SpecialUnitsTest, ShowingThePriceTakesNoUnits)
{
    for (int i = 0; i < 3; ++i) {
        // ShowOnly prices at the special but returns no use, so repeated showings leave 8 units.
        const PriceResult r = price(5, PriceRequest::Purpose::ShowOnly);
        EXPECT_EQ(r.wsPrice, Currency::fromCents(1400));
        EXPECT_FALSE(r.specialUse.has_value());
    }
    EXPECT_EQ(unitsLeft(), 8.0);
}

TEST_F(SpecialUnitsTest, StoredLinesRunTheSpecialOut)
{
    struct Step {
        double quantity;
        qint64 priceCents;
        double left;
    };
    // 8 units: 5 are given, then 5 more are too many, 3 are the rest, then nothing is left.
    const Step steps[] = {{5, 1400, 3}, {5, 2000, 3}, {3, 1400, 0}, {1, 2000, 0}};
    for (const Step &s : steps) {
        const PriceResult r = price(s.quantity, PriceRequest::Purpose::StoreLine);
        EXPECT_EQ(r.wsPrice, Currency::fromCents(s.priceCents)) << s.quantity;
        // The transaction stands for the caller storing the line. apply writes inside it, and
        // commit makes the reduction last.
        db::Transaction storing(f.db());
        // The second and fourth steps get no special, so nothing is applied.
        if (r.specialUse)
            r.specialUse->apply(f.db());
        storing.commit();
        EXPECT_EQ(unitsLeft(), s.left) << s.quantity;
    }
}

TEST_F(SpecialUnitsTest, FailedAddTakesNoUnits)
{
    const PriceResult r = price(5, PriceRequest::Purpose::StoreLine);
    ASSERT_TRUE(r.specialUse.has_value());
    {
        db::Transaction storing(f.db());
        // apply runs, but the block ends without commit, and the test then finds 8 units again.
        r.specialUse->apply(f.db());
        // The line cannot be stored: the transaction ends without commit.
    }
    EXPECT_EQ(unitsLeft(), 8.0);
}

} // namespace
