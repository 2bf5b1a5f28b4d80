/*
 * Checks the order screen's running count and value over an order's stored lines, the text forms
 * these use, the current customer's receivable and invoice balances, and the shared number
 * counter. Each parameter case writes detail rows straight into the local database, then
 * mnuRunning counts them again and Command6 clears the screen. The balance cases include host rows
 * whose amounts, alone or summed, money cannot hold; these show as the grids' overflow mark.
 */
#include "orders/orderlinesmodel.h"
#include "orderscreenfixture.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderScreenFixture;

namespace {

// One detail row to store; price and deposit are text read through Currency::fromString.
struct Line {
    double quantity;
    const char *price;
    const char *deposit;
};

// One case: the stored lines and the exact texts expected on the two labels.
struct TotalsCase {
    const char *name;
    QList<Line> lines;
    const char *count;   // the count label
    const char *dollars; // the value label
};

class OrderRunningTotals : public OrderScreenFixture, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(OrderRunningTotals, CountAndValueOfTheStoredLines)
{
    const TotalsCase &c = GetParam();
    t.state.options.showRunningTotal = true;
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    // The new order for customer 101 supplies the order number that the rows are stored under.
    newOrder(*screen);
    {
        db::Database db = local();
        // Line numbers run 1, 2, 3 in case order.
        int number = 0;
        for (const Line &line : c.lines) {
            ++number;
            test::insertRow(db, "Order_Detail",
                            {{"Order_Number", screen->order().currentOrder()},
                             {"Line_Number", number},
                             {"Quantity_Ordered", line.quantity},
                             {"Price", Currency::fromString(line.price).toVariant()},
                             {"DepositAmount", Currency::fromString(line.deposit).toVariant()}});
        }
        // Lines of another order never count.
        test::insertRow(db, "Order_Detail",
                        {{"Order_Number", 77}, {"Line_Number", 1}, {"Quantity_Ordered", 9}, {"Price", 1.0}});
    }
    // Clear Running Total counts the stored lines again.
    test::child<QAction>(*screen, "mnuRunning")->trigger();
    // Label1(4) holds the count and Label1(5) the value.
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(4)")->text(), c.count);
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(5)")->text(), c.dollars);

    // Clearing the screen shows the empty order again.
    test::click(*screen, "Command6");
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(4)")->text(), "Count: 0");
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(5)")->text(), "$ .00");
    EXPECT_EQ(screen->order().runningTotal(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderRunningTotals,
    ::testing::Values(
        TotalsCase{"NoLines", {}, "Count: 0", "$ .00"},
        TotalsCase{"CreditLineLowersTheValue",
                   {{5, "2.00", "0"}, {-2, "3.00", "0"}, {1.5, "4.00", "0"}},
                   "Count: 6.5",
                   "$ 10.00"},
        TotalsCase{"DepositsCountOncePerLine", {{24, "1.00", "0.05"}, {1, "3.00", "0"}}, "Count: 25", "$ 28.20"},
        TotalsCase{"FreeLineStillAddsItsDeposit", {{12, "0", "0.10"}}, "Count: 12", "$ 1.20"},
        TotalsCase{"EachLineRoundedToCents",
                   {{3, "0.3333", "0"}, {1, "0.005", "0"}, {1, "1234.5", "0"}},
                   "Count: 5",
                   "$ 1235.51"},
        TotalsCase{"ThreeUnits", {{1, "1.00", "0"}, {1, "1.00", "0"}, {1, "0.25", "0"}}, "Count: 3", "$ 2.25"}),
    [](const auto &info) { return std::string(info.param.name); });

// dotZeroZero rounds to cents and drops the zero before the point, so -12.345 becomes "-12.35" and
// 0.004 becomes ".00". countText prints the shortest form, so the binary noise in 0.1 + 0.2 never
// shows.
TEST(OrderRunningTotalText, DotZeroZeroFormat)
{
    const struct {
        const char *value;
        const char *text;
    } cases[] = {{"0", ".00"},     {"0.5", ".50"},        {"1234.5", "1234.50"},
                 {"-0.5", "-.50"}, {"-12.345", "-12.35"}, {"0.004", ".00"}};
    for (const auto &c : cases)
        EXPECT_EQ(OpenOrder::dotZeroZero(Currency::fromString(c.value)), c.text) << c.value;
    EXPECT_EQ(OpenOrder::countText(12), "12");
    EXPECT_EQ(OpenOrder::countText(2.5), "2.5");
    EXPECT_EQ(OpenOrder::countText(0.1 + 0.2), "0.3");
}

// ---- Balances ---------------------------------------------------------------------------

TEST_F(OrderScreenFixture, BalancesOfTheCurrentCustomer)
{
    {
        db::Database db = local();
        // Customer 101: (100.10 - 40.05) + (0.2 - 0.1) + 5.0 = 65.15, with the null Applied
        // counted as zero.
        test::insertRows(db, "Cust_Receivables",
                         {{{"C_Number", 101}, {"Amount", 100.10}, {"Applied", 40.05}},
                          {{"C_Number", 101}, {"Amount", 0.2}, {"Applied", 0.1}},
                          {{"C_Number", 101}, {"Amount", 5.0}, {"Applied", QVariant()}},
                          {{"C_Number", 102}, {"Amount", 999.0}, {"Applied", 0.0}},
                          // Damaged host rows: amounts, or a sum, beyond what money holds.
                          {{"C_Number", 104}, {"Amount", 1e15}, {"Applied", 0.0}},
                          {{"C_Number", 105}, {"Amount", 5.0}, {"Applied", 1e300}},
                          {{"C_Number", 106}, {"Amount", 9e14}, {"Applied", 0.0}},
                          {{"C_Number", 106}, {"Amount", 9e14}, {"Applied", 0.0}}});
        // Customer 101's invoices: 10.10 + 0 + 20.20 = 30.30. Customer 103 has no rows and shows
        // 0.00.
        test::insertRows(db, "Invoices",
                         {{{"C_Number", 101}, {"Invoice_Total", 10.10}},
                          {{"C_Number", 101}, {"Invoice_Total", 0.0}}, // a re-opened invoice, zeroed
                          {{"C_Number", 101}, {"Invoice_Total", 20.20}},
                          {{"C_Number", 102}, {"Invoice_Total", 7.0}}});
    }
    auto screen = openScreen();
    const struct {
        int customer;
        const char *receivables;
        const char *invoices;
    } cases[] = {{101, "65.15", "30.30"}, {102, "999.00", "7.00"}, {103, "0.00", "0.00"},
                 {104, "#####", "0.00"},  {105, "#####", "0.00"},  {106, "#####", "0.00"}};
    // Customers 104 and 105 each have one amount out of range. Customer 106 has two rows that each
    // fit but together make 1.8e15, also beyond money. For these three, AR_Balance is empty and
    // the test compares OverflowMark in its place.
    for (const auto &c : cases) {
        screen->order().setCustomer(c.customer);
        screen->getReceivableBalance();
        screen->getCurrentBalance();
        // A balance beyond money is none, shown as the grids show such an amount.
        EXPECT_EQ(screen->order().AR_Balance() ? screen->order().AR_Balance()->toString()
                                               : OrderLinesModel::OverflowMark,
                  c.receivables)
            << c.customer;
        EXPECT_EQ(screen->order().currentInvoice_Balance().toString(), c.invoices) << c.customer;
    }
}

// getOrderNumber takes 1001 and the next new order gets 1002, so both draw on one counter.
TEST_F(OrderScreenFixture, PaymentsTakeNumbersFromTheSameCounter)
{
    auto screen = openScreen();
    ASSERT_TRUE(screen->getOrderNumber());
    EXPECT_EQ(screen->order().myOrderCounter(), 1001);
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    EXPECT_EQ(screen->order().currentOrder(), 1002);
}

} // namespace
