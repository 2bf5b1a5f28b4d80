// The open order as a document: every line stored through the line adder is announced once by
// the open order (lineStored with its number, totalsChanged with the new totals), a refused or
// missing item announces nothing, and opening or clearing the order announces its header.
#include "lineentryfixture.h"
#include "orders/lineadder.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderpricing.h"

#include <QSignalSpy>

namespace tarvonel::test {
namespace {

class OpenOrderDocumentTest : public LineEntryFixture {
protected:
    void SetUp() override
    {
        LineEntryFixture::SetUp();
        context.load();
        context.startupBuilds();
        order.counterPause = std::chrono::milliseconds(0);
    }

    OrderContext context{t.state, tables, t.clock};
    OpenOrder order{context, t.prompts, t.clock};
    OrderPricing pricing{context, order, t.prompts};
    LineAdder adder{context, order, pricing, t.prompts};
};

TEST_F(OpenOrderDocumentTest, EachStoredLineIsAnnouncedOnce)
{
    QSignalSpy header(&order, &OpenOrder::headerChanged);
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer, false));
    pricing.loadCustomer();
    EXPECT_EQ(header.count(), 1);

    t.state.options.allowCredits = false;
    const struct {
        const char *name;
        qint64 item;
        QString typed;
        bool merge;
        QList<qint32> announced; // the line numbers lineStored carries, in order
        double count;            // runningTotal afterwards
    } cases[] = {
        {"a new line", 1001, "2", true, {1}, 2},
        {"merged into its line", 1001, "3", true, {1}, 5},
        {"a new line beside it", 1001, "1", false, {2}, 6},
        {"a code letter makes its own line", 13, "4M", true, {3}, 10},
        {"a credit refused: nothing", 1002, "-1", true, {}, 10},
        {"an item not there: nothing", 4242, "1", true, {}, 10},
    };
    for (const auto &c : cases) {
        QSignalSpy stored(&order, &OpenOrder::lineStored);
        QSignalSpy totals(&order, &OpenOrder::totalsChanged);
        order.invoiceChanges = false;
        const std::optional<LineAdder::Result> result = adder.addTypedItem(c.item, "ITEM", c.typed, c.merge);
        QList<qint32> announced;
        for (const QList<QVariant> &arguments : stored)
            announced << arguments.at(0).toInt();
        EXPECT_EQ(announced, c.announced) << c.name;
        EXPECT_EQ(totals.count(), c.announced.size()) << c.name;
        EXPECT_EQ(result.has_value(), c.item != 4242) << c.name;
        EXPECT_EQ(order.invoiceChanges, result.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(order.runningTotal, c.count) << c.name;
    }

    QSignalSpy totals(&order, &OpenOrder::totalsChanged);
    order.clear();
    EXPECT_EQ(header.count(), 2);
    EXPECT_EQ(totals.count(), 1);
    EXPECT_DOUBLE_EQ(order.runningTotal, 0);
}

// Each request carries its own code letters and each stored line's priced figures come back in
// its result: nothing of one line is left for the next to clear.
TEST_F(OpenOrderDocumentTest, RequestCarriesItsCodesAndResultItsFigures)
{
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer, false));
    pricing.loadCustomer();
    const struct {
        const char *name;
        qint64 item;
        double quantity;
        QString dChar, dChar2;
        double stored;     // Quantity_Ordered
        const char *code;  // Delivery_Code
        const char *price; // the result's wsPrice, as stored in Price
        const char *cost;
    } cases[] = {
        {"cases of cola", 1001, 2, "C", "2C", 8, "", "9.00", "7.00"},
        {"the next line has no codes", 1001, 1, "", "", 1, "", "9.00", "7.00"},
        {"mixed", 1002, 3, "M", "3M", 3, "M", "15.00", "12.00"},
        {"free is refused: priced", 13, 1, "F", "1F", 1, "", "5.00", "3.00"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(context.itemSource.findItem(c.item)) << c.name;
        LineAdder::Request request;
        request.quantity = c.quantity;
        request.dChar = c.dChar;
        request.dChar2 = c.dChar2;
        const LineAdder::Result result = adder.addNewItem(request);
        ASSERT_EQ(result.outcome, LineAdder::Outcome::Added) << c.name;
        db::Recordset row = context.myDb.openRecordset(
            "SELECT Quantity_Ordered, Delivery_Code, Price, Cost FROM Order_Detail WHERE Order_Number = ? AND "
            "Line_Number = ?",
            {order.currentOrder, result.lineNumber}, true);
        ASSERT_FALSE(row.eof()) << c.name;
        EXPECT_DOUBLE_EQ(row.value(0).toDouble(), c.stored) << c.name;
        EXPECT_DOUBLE_EQ(result.quantity, c.stored) << c.name;
        EXPECT_EQ(row.value(1).toString(), c.code) << c.name;
        EXPECT_EQ(result.figures.wsPrice, Currency::fromString(c.price)) << c.name;
        EXPECT_EQ(Currency::fromVariant(row.value(2)), result.figures.wsPrice) << c.name;
        EXPECT_EQ(result.figures.wsCost, Currency::fromString(c.cost)) << c.name;
        EXPECT_EQ(Currency::fromVariant(row.value(3)), result.figures.wsCost) << c.name;
    }
}

// A recalled order: its header read by the open order, the next line number and the running
// totals from its stored lines whatever their order, and whether the screen may be cleared from
// the header's invoice number, not from what a label shows.
TEST_F(OpenOrderDocumentTest, RecalledOrderNumbersOnAndDecidesClearing)
{
    {
        db::Database db = local();
        insertRows(db, "Order_Header",
                   {{{"Order_Number", 70}, {"C_Number", 101}, {"Invoice_Number", 5012}},
                    {{"Order_Number", 71}, {"C_Number", 101}, {"Invoice_Number", 0}}});
        insertRows(db, "Order_Detail",
                   {{{"Order_Number", 70}, {"Line_Number", 7}, {"Quantity_Ordered", 2.0}, {"Price", 1.25}},
                    {{"Order_Number", 70}, {"Line_Number", 12}, {"Quantity_Ordered", -1.0}, {"Price", 3.0}},
                    {{"Order_Number", 70},
                     {"Line_Number", 3},
                     {"Quantity_Ordered", 4.0},
                     {"Price", 0.5},
                     {"DepositAmount", 0.05}}});
    }
    const struct {
        qint32 order;
        qint32 lastLine;
        double count;
        const char *dollars;
        bool clearable[2][2]; // [routeMode][changes], recalled
    } cases[] = {
        {70, 12, 6, "$ 1.70", {{true, true}, {true, false}}},
        {71, 0, 0, "$ .00", {{true, true}, {true, true}}},
    };
    for (const auto &c : cases) {
        order.currentOrder = c.order;
        order.openHeader();
        order.readStoredLines();
        EXPECT_EQ(order.lastLine, c.lastLine) << c.order;
        EXPECT_DOUBLE_EQ(order.runningTotal, c.count) << c.order;
        EXPECT_EQ(order.dollarsLabelText(), c.dollars) << c.order;
        for (bool route : {false, true}) {
            for (bool changes : {false, true}) {
                order.invoiceChanges = changes;
                EXPECT_EQ(order.mayClear(route, true), c.clearable[route][changes]) << c.order << route << changes;
                // An order not recalled may always be cleared.
                EXPECT_TRUE(order.mayClear(route, false)) << c.order;
            }
        }
    }
}

} // namespace
} // namespace tarvonel::test
