// What one order line moves on the host: quantities, prices, taxes, history and stock.
#include "exchange/routelinefigures.h"
#include "platform/apperror.h"

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using Line = RouteLineFigures::Line;
using Stock = RouteLineFigures::Stock;

// Wraps Currency::fromDouble so the tests can write money as plain numbers such as 1.50.
Currency money(double v)
{
    return Currency::fromDouble(v);
}

// Builds a sale line in cases with category 2, pack 12, price 10, cost 7.5 and both tax-added
// flags 0; later tests rely on these values, e.g. cases(3) gives salesMtd 3 × 10 = 30 and costMtd
// 3 × 7.5 = 22.5.
Line cases(double quantity, double price = 10.0, double cost = 7.5)
{
    Line line;
    line.salesCategory = 2;
    line.quantityShipped = quantity;
    line.quantityOrdered = quantity;
    line.pack = 12;
    line.price = money(price);
    line.cost = money(cost);
    line.taxAddedToPrice = 0;
    line.taxAddedToCost = 0;
    return line;
}

// Turns the same line into loose units with delivery code "U" and the given sales category.
Line units(double quantity, int category)
{
    Line line = cases(quantity);
    line.deliveryCode = "U";
    line.salesCategory = category;
    return line;
}

// TaxCodes handed to most tests; only the tax-information tests depend on their values.
const RouteLineFigures::TaxCodes codes{1, 5, 0};

TEST(RouteLineFiguresTest, LooseUnitsOfCigarettesGoAsTheShareOfACase)
{
    // Five loose units of a pack of 12 go as 5 / 12 ≈ 0.4167, expected as 0.42.
    Line line = units(5, 1);
    line.quantityOrdered = 6;
    const RouteLineFigures f(line, codes, 1);
    // Though 6 were ordered, orderedQuantity is expected to be the same 0.42 share as the shipped
    // 5.
    EXPECT_DOUBLE_EQ(f.lineQuantity(), 0.42);
    EXPECT_DOUBLE_EQ(f.orderedQuantity(), 0.42);
    // The share goes only to brokenUnits; the week and month-to-date counters stay at 0.
    EXPECT_DOUBLE_EQ(f.history().brokenUnits, 0.42);
    EXPECT_DOUBLE_EQ(f.history().week01, 0);
    EXPECT_DOUBLE_EQ(f.history().salesMtd, 0);
    // The truck gives up 5 units and no whole case.
    EXPECT_DOUBLE_EQ(f.truckTaken().unitsOnHand, 5);
    EXPECT_DOUBLE_EQ(f.truckTaken().onHand, 0);
    // Warehouse units drop by the case share, 3 − 0.42 = 2.58, while the 10 cases stay untouched.
    const Stock after = f.warehouseAfter({10, 3}, 12);
    EXPECT_DOUBLE_EQ(after.unitsOnHand, 2.58);
    EXPECT_DOUBLE_EQ(after.onHand, 10);
}

// A pack below 1 (none, or a negative one from the host) counts as 1: loose units of such an item
// go as that many cases, never as a negative number of them.
TEST(RouteLineFiguresTest, LooseUnitsOfAnItemWithAPackBelowOneGoAsCasesOfOne)
{
    // Each pack value is expected to give the whole 5, not a share of a case.
    for (double pack : {0.0, -12.0, 0.5}) {
        Line line = units(5, 1);
        line.pack = pack;
        const RouteLineFigures f(line, codes, 1);
        EXPECT_DOUBLE_EQ(f.lineQuantity(), 5) << pack;
        EXPECT_DOUBLE_EQ(f.orderedQuantity(), 5) << pack;
    }
}

TEST(RouteLineFiguresTest, WarehouseStockOfLooseUnitsOpensCasesWhenShort)
{
    struct Case {
        double quantity, onHand, unitsOnHand, pack;
        Stock expected;
    };
    const Case table[] = {
        {10, 5, 3, 24, {4, 17}}, // 1 case opened: 3 + 24 - 10
        {20, 5, 0, 10, {3, 0}},  // exactly 2 cases
        {4, 5, 4, 10, {5, 0}},   // "at least": no case opened
        {1, 5, 0, 200, {5, -1}}, // 1/200 + 0.99 stays below 1: no case (as written)
        {3, 5, 1, 0, {5, -2}},   // no pack: no case, units below zero
    };
    for (const Case &c : table) {
        // Every row here uses category 3, and only the warehouse stock after the line is checked.
        const RouteLineFigures f(units(c.quantity, 3), codes, 1);
        const Stock after = f.warehouseAfter({c.onHand, c.unitsOnHand}, c.pack);
        EXPECT_DOUBLE_EQ(after.onHand, c.expected.onHand) << c.quantity << " / " << c.pack;
        EXPECT_DOUBLE_EQ(after.unitsOnHand, c.expected.unitsOnHand) << c.quantity << " / " << c.pack;
    }
}

TEST(RouteLineFiguresTest, ACreditLineLowersTheCountersAndReturnsStockOnlyWhenMarked)
{
    // The counters are the same either way; only monthReturns and warehouse stock depend on the
    // return flag.
    for (bool returned : {true, false}) {
        Line line = cases(-2);
        line.creditReturnToStock = returned;
        const RouteLineFigures f(line, codes, 1);
        const RouteLineFigures::History h = f.history();
        // A credit of −2 cases lowers week01 and unitsYtd by 2, salesMtd by 2 × 10 = 20 and
        // costMtd by 2 × 7.5 = 15.
        EXPECT_DOUBLE_EQ(h.week01, -2);
        EXPECT_DOUBLE_EQ(h.unitsYtd, -2);
        EXPECT_DOUBLE_EQ(h.salesMtd, -20);
        EXPECT_DOUBLE_EQ(h.costMtd, -15);
        EXPECT_DOUBLE_EQ(h.monthSales, 0);
        EXPECT_DOUBLE_EQ(h.monthReturns, returned ? 2 : 0);
        // A returned credit puts 2 cases back, 10 → 12; the truck's onHand is −2 in both cases.
        EXPECT_DOUBLE_EQ(f.warehouseAfter({10, 0}, 1).onHand, returned ? 12 : 10);
        EXPECT_DOUBLE_EQ(f.truckTaken().onHand, -2);
    }
}

TEST(RouteLineFiguresTest, ASaleOfCasesAndALineOfNothing)
{
    const RouteLineFigures sale(cases(3), codes, 1);
    EXPECT_DOUBLE_EQ(sale.history().week01, 3);
    EXPECT_DOUBLE_EQ(sale.history().monthSales, 3);
    EXPECT_DOUBLE_EQ(sale.history().salesMtd, 30);
    EXPECT_DOUBLE_EQ(sale.history().costMtd, 22.5);
    EXPECT_DOUBLE_EQ(sale.warehouseAfter({10, 0}, 1).onHand, 7);

    // A zero quantity leaves the counters at 0 and warehouse cases and units as they were.
    const RouteLineFigures nothing(cases(0), codes, 1);
    EXPECT_DOUBLE_EQ(nothing.history().week01, 0);
    EXPECT_DOUBLE_EQ(nothing.history().monthSales, 0);
    EXPECT_DOUBLE_EQ(nothing.warehouseAfter({10, 4}, 1).onHand, 10);
    EXPECT_DOUBLE_EQ(nothing.warehouseAfter({10, 4}, 1).unitsOnHand, 4);
}

TEST(RouteLineFiguresTest, OffInvoiceValuesLowerPricesButNeverBelowZero)
{
    Line line = cases(2, 1.50, 1.20);
    line.netCost = money(1.10);
    line.offInvoiceAmount = money(2.00);
    line.offInvoiceCost = money(0.25);
    const RouteLineFigures f(line, codes, 1);
    // Price 1.50 minus the off-invoice amount 2.00 would be −0.50 and is held at zero.
    EXPECT_EQ(f.trackingPrice(), Currency());
    // Cost 1.20 − 0.25 = 0.95, and net cost 1.10 − 0.25 = 0.85.
    EXPECT_EQ(f.trackingCost(), money(0.95));
    EXPECT_EQ(f.trackingNetCost(), money(0.85));
    // The history takes the off-invoice amount off both price and cost.
    EXPECT_DOUBLE_EQ(f.history().salesMtd, 0);
    EXPECT_DOUBLE_EQ(f.history().costMtd, 0);

    Line costOnly = cases(2, 1.50, 1.20);
    costOnly.offInvoiceCost = money(0.20);
    const RouteLineFigures g(costOnly, codes, 1);
    EXPECT_EQ(g.trackingPrice(), money(1.50));
    EXPECT_EQ(g.trackingCost(), money(1.00));
    // The tracking cost is 1.20 − 0.20 = 1.00, but the history keeps the full 2 × 1.20.
    EXPECT_DOUBLE_EQ(g.history().costMtd, 2.40); // the off-invoice cost alone does not count there
}

TEST(RouteLineFiguresTest, TaxInformationByGroupLevelCodesAndFlags)
{
    struct Case {
        const char *name;
        int mode;
        // A group below 0 leaves taxGroups unset, so the expected amounts are zero unless mode 2
        // uses the line's OTP amounts.
        int group; // -1 none
        qint64 level;
        QVariant toPrice, toCost;
        RouteLineFigures::TaxCodes codes;
        QString text;
        std::array<double, 3> amounts;
    };
    const Case table[] = {
        {"other tax 02", 1, 2, 0, 0, 0, {1, 5, 0}, "201050000", {0.10, 0.30, 0.05}},
        {"cigarettes first", 1, 0, 0, 0, 0, {1, 5, 0}, "601050000", {0.10, 0.30, 0.05}},
        {"no group, a level", 1, -1, 4, 0, 0, {1, 5, 0}, "401050000", {0, 0, 0}},
        {"no group, no level", 1, -1, 0, QVariant(), QVariant(), {QVariant(), 123, 7}, "00012307", {0, 0, 0}},
        {"mode 2 with both flags", 2, 2, 4, 1, 1, {1, 5, 0}, "011", {0.01, 0.02, 0.03}},
    };
    for (const Case &c : table) {
        Line line = cases(1);
        if (c.group >= 0)
            line.taxGroups[c.group] = {money(0.10), money(0.30), money(0.05)};
        line.otpAmounts = {money(0.01), money(0.02), money(0.03)};
        line.otpLevel = c.level;
        line.taxAddedToPrice = c.toPrice;
        line.taxAddedToCost = c.toCost;
        const RouteLineFigures f(line, c.codes, c.mode);
        EXPECT_EQ(f.taxInfoText(), c.text) << c.name;
        // taxInfo is expected to be the integer value of the same text.
        EXPECT_EQ(f.taxInfo(), c.text.toInt()) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.taxAmounts()[i], money(c.amounts[i])) << c.name << " " << i;
    }
}

TEST(RouteLineFiguresTest, ATaxInformationBeyondThirtyTwoBitsIsRefused)
{
    Line line = cases(1);
    // Level 22 makes the ten-digit text 2201050000, above the 32-bit limit of 2147483647.
    line.otpLevel = 22;
    const RouteLineFigures f(line, codes, 1);
    EXPECT_EQ(f.taxInfoText(), "2201050000");
    try {
        // The call must throw; reaching the next line fails the test.
        f.taxInfo();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::Overflow);
    }
}

TEST(RouteLineFiguresTest, EarlierDeliveriesAreKnownByTheirCode)
{
    // A lower-case "d" counts as well, and the empty code from cases() does not.
    for (const char *code : {"D", "M", "d"}) {
        Line line = cases(1);
        line.deliveryCode = code;
        EXPECT_TRUE(RouteLineFigures(line, codes, 1).isEarlierDelivery()) << code;
    }
    EXPECT_FALSE(RouteLineFigures(cases(1), codes, 1).isEarlierDelivery());
}

} // namespace
} // namespace tarvonel
