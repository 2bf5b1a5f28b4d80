// Subtotals: the sums of an order's stored lines and the order totals window.
#include "ordereditfixture.h"
#include "pricing/ordersubtotals.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderEditFixture;

namespace {

// One stored order line as the cases give it. The money fields are strings read by
// Currency::fromString. shipped is also written as the ordered quantity, and a negative shipped
// makes the line a credit. In these cases cigPack picks the stamp rate (10, 20 or 25) and pack
// multiplies the cartons into stamped packs.
struct Line {
    int category;
    double shipped;
    const char *price;
    const char *cost;
    const char *salesTax;
    const char *deposit;
    int pack;
    int cigPack;
};

// A cigarette order with a credit, a non-taxable line and its credit, and a taxable line with a
// deposit.
const QList<Line> MixedOrder{
    {1, 3, "45.00", "40.00", "10.80", "0", 10, 20},  // taxable cartons
    {3, 4, "5.00", "3.00", "0", "0", 1, 0},          // not taxable
    {3, -2, "5.00", "3.00", "0", "0", 1, 0},         // its credit
    {4, 6, "1.25", "0.80", "0.60", "0.05", 6, 0},    // taxable, with a deposit
    {1, -1, "45.00", "40.00", "-3.60", "0", 10, 20}, // a carton credited
};

// One parameter set. The lines, the pricing option and viewProfit go in. The remaining fields are
// the strings expected on screen, compared as formatted text rather than as numbers.
struct TotalsCase {
    const char *name;
    QList<Line> lines;
    const char *pricingOption;
    bool viewProfit;
    // Expected, as the window shows them.
    const char *pieces;
    const char *cartons;
    const char *subtotal;
    const char *salesTax;
    const char *deposit; // "" when the deposit line is hidden
    const char *stamp;   // "" when the stamp line is hidden
    const char *total;
    const char *profit; // "" when not computed
    const char *commission;
};

class OrderSubtotalsSums : public OrderEditFixture, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(OrderSubtotalsSums, AgainstHandComputedFigures)
{
    const TotalsCase &c = GetParam();
    {
        // The rows go in under the fixture's Order, numbered from 1, inside their own scope so
        // this handle is gone before compute opens another.
        db::Database db = local();
        int number = 0;
        for (const Line &l : c.lines) {
            ++number;
            test::insertRow(db, "Order_Detail",
                            {{"Order_Number", Order},
                             {"Line_Number", number},
                             {"Sales_Category", l.category},
                             {"Quantity_Ordered", l.shipped},
                             {"Quantity_Shipped", l.shipped},
                             {"Price", Currency::fromString(l.price).toVariant()},
                             {"Cost", Currency::fromString(l.cost).toVariant()},
                             {"Sales_Tax", Currency::fromString(l.salesTax).toVariant()},
                             {"DepositAmount", Currency::fromString(l.deposit).toVariant()},
                             {"Pack", l.pack},
                             {"Cig_Pack", l.cigPack}});
        }
        // This line of order 77 appears in none of the expected figures, so the sums must keep to
        // one order. Counted, its 9 at 100 would add 900.00 to every subtotal.
        test::insertRow(db, "Order_Detail",
                        {{"Order_Number", 77}, {"Line_Number", 1}, {"Quantity_Shipped", 9.0}, {"Price", 100.0}});
    }
    // The rates are set here rather than read from settings, so every expected figure follows from
    // these numbers. The window test below stores the same 20-pack rate and commission rates,
    // which is why its figures match MixedNewYork.
    OrderSubtotals::Rates rates;
    rates.pricingOption = c.pricingOption;
    rates.NYSRate10 = Currency::fromString("0.30");
    rates.NYSRate20 = Currency::fromString("0.425");
    rates.NYSRate25 = Currency::fromString("0.65");
    rates.viewProfit = c.viewProfit;
    rates.commissionRates[1] = 0.05;
    rates.commissionRates[3] = 0.1;
    rates.commissionRates[4] = 0.02;
    db::Database db = local();
    const OrderSubtotals s = OrderSubtotals::compute(db, Order, rates);
    // Pieces count only positive quantities. CreditLeftOutOfPieces ships 4 and credits 2 and shows
    // 4 pieces, while its subtotal 5 × 4 − 5 × 2 = 10.00 still takes the credit off.
    EXPECT_EQ(OpenOrder::countText(s.pieces), c.pieces);
    EXPECT_EQ(OpenOrder::countText(s.cartons), c.cartons);
    // FractionalUnits: 1.5 × 2.25 + 0.25 × 1.01 = 3.6275, shown to two places as 3.63; its pieces
    // keep the fraction as 1.75.
    EXPECT_EQ(OrderSubtotals::amountText(s.subtotal), c.subtotal);
    EXPECT_EQ(OrderSubtotals::amountText(s.salesTax), c.salesTax);
    // A zero deposit or stamp is compared as an empty string, matching the cases that expect that
    // line hidden. Under STD the stamp is zero even for cigarette lines (MixedOutsideNewYork).
    EXPECT_EQ(s.deposit.isZero() ? QString() : OrderSubtotals::amountText(s.deposit), c.deposit);
    // StampByPackSize under NY: 2 × 10 × 0.30 + 1 × 10 × 0.65 = 12.50, added to a 30.00 subtotal
    // for 42.50.
    EXPECT_EQ(s.stampTax.isZero() ? QString() : OrderSubtotals::amountText(s.stampTax), c.stamp);
    // The total adds subtotal, sales tax, deposit and stamp: 107.50 + 7.80 + 0.30 + 8.50 = 124.10,
    // or 115.60 without the stamp.
    EXPECT_EQ(OrderSubtotals::amountText(s.invoiceTotal()), c.total);
    // An empty expected profit marks a case run without viewProfit, where profit and commission
    // must stay zero.
    if (*c.profit) {
        // Commission is each category's profit times its rate. ProfitAndCommission: 10 × (2.00 −
        // 1.50) = 5.00, then 5.00 × 0.1 = 0.50. A loss gives a negative commission, written
        // "-$0.10". Category 15 has no rate and gives $0.00.
        EXPECT_EQ(OrderSubtotals::dollarText(s.profit), c.profit);
        EXPECT_EQ(OrderSubtotals::dollarText(s.commission), c.commission);
    } else {
        EXPECT_TRUE(s.profit.isZero());
        EXPECT_TRUE(s.commission.isZero());
    }
}

// MixedOrder traced: pieces 3 + 4 + 6 = 13 with credits left out; cartons 3 from the carton line.
// Subtotal 135 + 20 − 10 + 7.50 − 45 = 107.50 with credits in, and sales tax 10.80 + 0.60 − 3.60 =
// 7.80. Deposit 6 × 0.05 = 0.30, and the NYS stamp 2 net cartons × 10 × 0.425 = 8.50. Profit 15 +
// 8 − 4 + 2.70 − 5 = 16.70, and commission 10 × 0.05 + 4 × 0.1 + 2.70 × 0.02 shows as 0.95.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderSubtotalsSums,
    ::testing::Values(TotalsCase{"MixedNewYork", MixedOrder, "NYS", true, "13", "3", "107.50", "7.80", "0.30", "8.50",
                                 "124.10", "$16.70", "$0.95"},
                      TotalsCase{"MixedOutsideNewYork", MixedOrder, "STD", false, "13", "3", "107.50", "7.80", "0.30",
                                 "", "115.60", "", ""},
                      TotalsCase{"CartonsOfOneLine",
                                 {{1, 3, "45.00", "40.00", "10.80", "0", 10, 20}},
                                 "STD",
                                 false,
                                 "3",
                                 "3",
                                 "135.00",
                                 "10.80",
                                 "",
                                 "",
                                 "145.80",
                                 "",
                                 ""},
                      TotalsCase{"CreditLeftOutOfPieces",
                                 {{3, -2, "5.00", "4", "0", "0", 1, 0}, {3, 4, "5.00", "4", "0", "0", 1, 0}},
                                 "STD",
                                 false,
                                 "4",
                                 "0",
                                 "10.00",
                                 "0.00",
                                 "",
                                 "",
                                 "10.00",
                                 "",
                                 ""},
                      TotalsCase{"StampByPackSize",
                                 {{1, 2, "10", "0", "0", "0", 10, 10}, {1, 1, "10", "0", "0", "0", 10, 25}},
                                 "NY",
                                 false,
                                 "3",
                                 "3",
                                 "30.00",
                                 "0.00",
                                 "",
                                 "12.50",
                                 "42.50",
                                 "",
                                 ""},
                      TotalsCase{"ProfitAndCommission",
                                 {{3, 10, "2.00", "1.50", "0", "0", 1, 0}},
                                 "STD",
                                 true,
                                 "10",
                                 "0",
                                 "20.00",
                                 "0.00",
                                 "",
                                 "",
                                 "20.00",
                                 "$5.00",
                                 "$0.50"},
                      TotalsCase{"LossShowsNegative",
                                 {{3, 2, "1.00", "1.50", "0", "0", 1, 0}},
                                 "STD",
                                 true,
                                 "2",
                                 "0",
                                 "2.00",
                                 "0.00",
                                 "",
                                 "",
                                 "2.00",
                                 "-$1.00",
                                 "-$0.10"},
                      TotalsCase{"CategoryWithoutCommissionRate",
                                 {{15, 1, "3.00", "1.00", "0", "0", 1, 0}},
                                 "STD",
                                 true,
                                 "1",
                                 "0",
                                 "3.00",
                                 "0.00",
                                 "",
                                 "",
                                 "3.00",
                                 "$2.00",
                                 "$0.00"},
                      TotalsCase{"FractionalUnits",
                                 {{3, 1.5, "2.25", "0", "0", "0", 1, 0}, {3, 0.25, "1.01", "0", "0", "0", 1, 0}},
                                 "STD",
                                 false,
                                 "1.75",
                                 "0",
                                 "3.63",
                                 "0.00",
                                 "",
                                 "",
                                 "3.63",
                                 "",
                                 ""},
                      TotalsCase{
                          "NoLines", {}, "NYS", true, "0", "0", "0.00", "0.00", "", "", "0.00", "$0.00", "$0.00"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The window ------------------------------------------------------------------------------

class OrderSubtotalsWindow : public OrderEditFixture {
protected:
    // Shows the totals window through the menu item and reads what it shows.
    QMap<QString, QString> showTotals(OrderEntryWindow &screen, const char *item)
    {
        // Only visible labels are kept, keyed by object name, so a hidden deposit, stamp or profit
        // line is missing from the map rather than empty. Command1 closes the window.
        QMap<QString, QString> out;
        t.modal.expect("oSubtotal", [&out](QDialog &window) {
            EXPECT_EQ(window.windowTitle(), "Order Totals");
            for (QLabel *label : window.findChildren<QLabel *>())
                if (label->isVisible())
                    out[label->objectName()] = label->text();
            test::click(window, "Command1");
            return test::ScriptedModalRunner::Closed;
        });
        // The handler is set before the action fires, and it has filled the map by the time
        // trigger returns.
        test::child<QAction>(screen, item)->trigger();
        return out;
    }
};

TEST_F(OrderSubtotalsWindow, ShowsTheFiguresAndProfitOnlyWhereAllowed)
{
    {
        db::Database db = local();
        // NYS pricing with a 0.425 Tax20 rate, plus the commission rates below, reproduce the
        // MixedNewYork inputs through the real window.
        db.execute("UPDATE Settings SET Pricing_Option = 'NYS'");
        db.execute("UPDATE NYS_SalesTax SET Tax20 = 0.425");
    }
    t.state.options.viewProfit = true;
    t.state.commissionRates[1] = 0.05;
    t.state.commissionRates[3] = 0.1;
    t.state.commissionRates[4] = 0.02;
    auto screen = openOrder();
    int number = 0;
    for (const Line &l : MixedOrder)
        insertLine(Order, ++number,
                   {{"Sales_Category", l.category},
                    {"Quantity_Shipped", l.shipped},
                    {"Price", Currency::fromString(l.price).toVariant()},
                    {"Cost", Currency::fromString(l.cost).toVariant()},
                    {"Sales_Tax", Currency::fromString(l.salesTax).toVariant()},
                    {"DepositAmount", Currency::fromString(l.deposit).toVariant()},
                    {"Pack", l.pack},
                    {"Cig_Pack", l.cigPack}});

    // F12: no profit.
    QMap<QString, QString> shown = showTotals(*screen, "mnuSubT");
    // mnuSubT leaves out the profit lines even with viewProfit on.
    EXPECT_EQ(shown.value("Pieces"), "13");
    EXPECT_EQ(shown.value("Cartons"), "3");
    EXPECT_EQ(shown.value("Subtotal"), "107.50");
    EXPECT_EQ(shown.value("SalesTax"), "7.80");
    EXPECT_EQ(shown.value("DepositCaption"), "Deposit:");
    EXPECT_EQ(shown.value("Deposit"), "0.30");
    EXPECT_EQ(shown.value("StampTaxCaption"), "NYS Cig Sales Tax:");
    EXPECT_EQ(shown.value("StampTax"), "8.50");
    // Only the total carries the "$ " prefix.
    EXPECT_EQ(shown.value("InvoiceTotal"), "$ 124.10");
    EXPECT_EQ(shown.value("CreditsNote"), "(Credits are not included in above totals)");
    EXPECT_FALSE(shown.contains("Profit"));

    // Ctrl+F12 with viewProfit.
    shown = showTotals(*screen, "mnuSubProf");
    EXPECT_EQ(shown.value("Profit"), "Total Profit: $16.70");
    EXPECT_EQ(shown.value("Commission"), "Total Commission: $0.95");

    // Without viewProfit nothing of it is shown.
    t.state.options.viewProfit = false;
    // viewProfit is consulted at each showing, so clearing it on the same screen hides both lines.
    shown = showTotals(*screen, "mnuSubProf");
    EXPECT_FALSE(shown.contains("Profit"));
    EXPECT_FALSE(shown.contains("Commission"));

    // Nothing was written.
    EXPECT_EQ(lineRow(Order, 1).value("Price").toDouble(), 45.0);
}

TEST_F(OrderSubtotalsWindow, NoOrderOpenShowsZeros)
{
    t.state.options.viewProfit = true;
    auto screen = openScreen();
    // With no order open, mnuSubT is disabled but mnuSubProf still opens the window. It shows
    // zeros, hides the zero deposit and stamp, and gives a zero profit.
    EXPECT_FALSE(test::child<QAction>(*screen, "mnuSubT")->isEnabled());
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuSubProf")->isEnabled());
    const QMap<QString, QString> shown = showTotals(*screen, "mnuSubProf");
    EXPECT_EQ(shown.value("Pieces"), "0");
    EXPECT_EQ(shown.value("Cartons"), "0");
    EXPECT_EQ(shown.value("InvoiceTotal"), "$ 0.00");
    EXPECT_FALSE(shown.contains("Deposit"));
    EXPECT_FALSE(shown.contains("StampTax"));
    EXPECT_EQ(shown.value("Profit"), "Total Profit: $0.00");
}

} // namespace
