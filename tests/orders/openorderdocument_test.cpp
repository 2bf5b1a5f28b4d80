// The open order as a document: every line stored through the line adder is announced once by
// the open order (lineStored with its number, totalsChanged with the new totals), a refused or
// missing item announces nothing, and opening or clearing the order announces its header.
#include "lineentryfixture.h"
#include "orders/lineadder.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderheaderchanges.h"
#include "orders/orderpricing.h"
#include "orders/orderrecordlock.h"
#include "platform/db/connection.h"
#include "platform/files/counterfile.h"
#include "support/errorof.h"

#include <QSignalSpy>
#include <array>
#include <functional>
#include <sqlite3.h>

namespace tarvonel::test {
namespace {

class OpenOrderDocumentTest : public LineEntryFixture {
protected:
    void SetUp() override
    {
        LineEntryFixture::SetUp();
        context.load();
        context.startupBuilds();
        order.setCounterPause(std::chrono::milliseconds(0));
    }

    OrderContext context{t.state, tables, t.clock};
    OpenOrder order{context, t.prompts, t.clock};
    OrderPricing pricing{context, order, t.prompts};
    LineAdder adder{context, order, pricing, t.prompts};
    OrderRecordLock hold; // the open order's hold, as the order screen keeps it
};

TEST_F(OpenOrderDocumentTest, EachStoredLineIsAnnouncedOnce)
{
    QSignalSpy header(&order, &OpenOrder::headerChanged);
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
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
        order.clearInvoiceMarks();
        const std::optional<LineAdder::Result> result = adder.addTypedItem(c.item, "ITEM", c.typed, c.merge);
        QList<qint32> announced;
        for (const QList<QVariant> &arguments : stored)
            announced << arguments.at(0).toInt();
        EXPECT_EQ(announced, c.announced) << c.name;
        EXPECT_EQ(totals.count(), c.announced.size()) << c.name;
        EXPECT_EQ(result.has_value(), c.item != 4242) << c.name;
        EXPECT_EQ(order.invoiceChanges(), result.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(order.runningTotal(), c.count) << c.name;
    }

    QSignalSpy totals(&order, &OpenOrder::totalsChanged);
    order.clear();
    EXPECT_EQ(header.count(), 2);
    EXPECT_EQ(totals.count(), 1);
    EXPECT_DOUBLE_EQ(order.runningTotal(), 0);
}

// Every add that runs marks the order changed since its last invoice, whether it stored a line
// or refused it, so no caller has to remember to.
TEST_F(OpenOrderDocumentTest, EveryAddMarksTheOrderChanged)
{
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
    pricing.loadCustomer();
    t.state.options.allowCredits = false;
    const struct {
        const char *name;
        qint64 item;
        double quantity;
        QString dChar;
        LineAdder::Outcome outcome;
    } cases[] = {
        {"stored", 1001, 2, "", LineAdder::Outcome::Added},
        {"merged", 1001, 1, "", LineAdder::Outcome::Merged},
        {"a credit refused", 1002, -1, "", LineAdder::Outcome::CreditRefused},
        {"too large", 1002, 1e14, "", LineAdder::Outcome::TooLarge},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(context.itemSource().findItem(c.item)) << c.name;
        order.clearInvoiceMarks();
        LineAdder::Request request;
        request.itemNumber = c.item;
        request.quantity = c.quantity;
        request.dChar = c.dChar;
        request.mergeIntoExisting = true;
        EXPECT_EQ(adder.addNewItem(request).outcome, c.outcome) << c.name;
        EXPECT_TRUE(order.invoiceChanges()) << c.name;
    }
}

// The open order changes only through its operations, and each announces what it changed by its
// own signal, once: whoever shows the order needs no call from the window that changed it.
TEST_F(OpenOrderDocumentTest, EachOperationAnnouncesItsChangeOnce)
{
    {
        db::Database db = local();
        insertRows(db, "Order_Header", {{{"Order_Number", 70}, {"C_Number", 101}, {"Invoice_Number", 5012}}});
        insertRows(db, "Order_Detail", {{{"Order_Number", 70}, {"Line_Number", 4}, {"Quantity_Ordered", 2.0}}});
    }
    enum Signal { Header, Invoice, Balances, LinesQuery, Totals, Number, SignalCount };
    QSignalSpy header(&order, &OpenOrder::headerChanged);
    QSignalSpy invoice(&order, &OpenOrder::invoiceStateChanged);
    QSignalSpy balances(&order, &OpenOrder::balancesChanged);
    QSignalSpy linesQuery(&order, &OpenOrder::linesQueryChanged);
    QSignalSpy totals(&order, &OpenOrder::totalsChanged);
    QSignalSpy number(&order, &OpenOrder::numberTaken);
    QSignalSpy *spies[SignalCount] = {&header, &invoice, &balances, &linesQuery, &totals, &number};
    const struct {
        const char *name;
        std::function<void()> operation;
        std::array<int, SignalCount> announced;
        std::function<bool()> after; // the state the operation left
    } cases[] = {
        {"open a stored order",
         [&] { order.openOrder(70, 101); },
         {1, 0, 0, 0, 0, 0},
         [&] { return order.currentOrder() == 70 && order.currentCustomer() == 101; }},
        {"read its header",
         [&] { order.openHeader(); },
         {1, 0, 0, 0, 0, 0},
         [&] { return order.header().value("Invoice_Number").toInt() == 5012; }},
        {"hold its header", [&] { order.holdHeader(); }, {0, 0, 0, 0, 0, 0}, [&] { return order.header().editing(); }},
        {"read its lines",
         [&] { order.readStoredLines(); },
         {0, 0, 0, 0, 1, 0},
         [&] { return order.lastLine() == 4 && order.runningTotal() == 2; }},
        {"show its pieces",
         [&] { order.showPieceCount(7); },
         {0, 0, 0, 0, 1, 0},
         [&] { return order.runningTotal() == 7; }},
        {"mark it changed", [&] { order.markChanged(); }, {0, 1, 0, 0, 0, 0}, [&] { return order.invoiceChanges(); }},
        {"clear its marks",
         [&] { order.clearInvoiceMarks(); },
         {0, 1, 0, 0, 0, 0},
         [&] { return !order.invoiceChanges() && !order.hasBeenInvoiced(); }},
        {"its receivables",
         [&] { order.getReceivableBalance(); },
         {0, 0, 1, 0, 0, 0},
         [&] { return order.AR_Balance().has_value(); }},
        {"its invoices",
         [&] { order.getCurrentBalance(); },
         {0, 0, 1, 0, 0, 0},
         [&] { return order.currentInvoice_Balance() == Currency(); }},
        {"sort by category",
         [&] { order.setSortByLine(false); },
         {0, 0, 0, 1, 0, 0},
         [&] { return order.OrderDetail_SQL() == OrderContext::orderDetailSql(false); }},
        {"its message, truck and stop edited",
         [&] {
             OrderHeaderChanges changes(order);
             changes.setMessage("  CALL FIRST ");
             changes.setTruckStop(" 7A", "4.7");
             changes.commit();
         },
         {1, 0, 0, 0, 0, 0},
         [&] {
             db::Recordset stored = context.myDb().openRecordset(
                 "SELECT Message, C_Truck, C_Stop FROM Order_Header WHERE Order_Number = 70", {}, true);
             return stored.value(0) == "CALL FIRST" && stored.value(1) == "7A" && stored.value(2).toInt() == 4 &&
                    order.header().editing();
         }},
        {"its invoice recorded",
         [&] { order.recordInvoice({}, {}, 7); },
         {1, 0, 0, 0, 0, 0},
         [&] {
             const QVariant invoice =
                 context.myDb().scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = 70");
             return invoice.toInt() >= 2 && invoice.toInt() != 5012 &&
                    context.myDb().scalar("SELECT COUNT(*) FROM Invoices WHERE Invoice_Order_Number = 70").toInt() == 1;
         }},
        {"not transmitted",
         [&] { order.setNotTransmitted(); },
         {1, 0, 0, 0, 0, 0},
         [&] {
             return context.myDb().scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = 70").toInt() ==
                    0;
         }},
        {"another customer",
         [&] { order.setCustomer(102); },
         {1, 0, 0, 0, 0, 0},
         [&] { return order.currentCustomer() == 102; }},
        {"a number taken",
         [&] { order.getOrderNumber(); },
         {0, 0, 0, 0, 0, 1},
         [&] { return order.myOrderCounter() > 70; }},
        {"the receivable lock let go",
         [&] { order.unlockAR(102); },
         {0, 1, 0, 0, 0, 0},
         [&] { return !order.hasBeenInvoiced(); }},
        {"closed",
         [&] { order.clear(); },
         {1, 1, 0, 0, 1, 0},
         [&] { return !order.isOpen() && order.runningTotal() == 0; }},
    };
    for (const auto &c : cases) {
        for (QSignalSpy *spy : spies)
            spy->clear();
        c.operation();
        for (int s = 0; s < SignalCount; ++s)
            EXPECT_EQ(spies[s]->count(), c.announced[s]) << c.name << " signal " << s;
        EXPECT_TRUE(c.after()) << c.name;
    }
}

// Each request carries its own code letters and each stored line's priced figures come back in
// its result: nothing of one line is left for the next to clear.
TEST_F(OpenOrderDocumentTest, RequestCarriesItsCodesAndResultItsFigures)
{
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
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
        ASSERT_TRUE(context.itemSource().findItem(c.item)) << c.name;
        LineAdder::Request request;
        request.itemNumber = c.item;
        request.quantity = c.quantity;
        request.dChar = c.dChar;
        request.dChar2 = c.dChar2;
        const LineAdder::Result result = adder.addNewItem(request);
        ASSERT_EQ(result.outcome, LineAdder::Outcome::Added) << c.name;
        db::Recordset row = context.myDb().openRecordset(
            "SELECT Quantity_Ordered, Delivery_Code, Price, Cost FROM Order_Detail WHERE Order_Number = ? AND "
            "Line_Number = ?",
            {order.currentOrder(), result.lineNumber}, true);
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
// A request names its item: the adder adds that item wherever the item source stood, and an item
// that is not there is error 3021 with nothing stored or marked.
TEST_F(OpenOrderDocumentTest, RequestNamesTheItemItAdds)
{
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
    pricing.loadCustomer();
    const struct {
        qint64 standsOn; // where the item source stands before the add
        qint64 item;     // the item the request names
        const char *description;
        const char *price;
        double unitsLimit; // the candy special's units left
    } cases[] = {
        {1002, 1001, "COLA 12OZ CAN", "9.00", 10},
        {1001, 1002, "CANDY BAR", "15.00", 9},
        {13, 13, "LIGHTER", "5.00", 9},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(context.itemSource().findItem(c.standsOn)) << c.item;
        LineAdder::Request request;
        request.itemNumber = c.item;
        request.quantity = 1;
        const LineAdder::Result result = adder.addNewItem(request);
        ASSERT_EQ(result.outcome, LineAdder::Outcome::Added) << c.item;
        const QMap<QString, QString> row = lineRow(order.currentOrder(), result.lineNumber);
        EXPECT_EQ(row.value("Item_Number").toLongLong(), c.item);
        EXPECT_EQ(row.value("Description"), c.description);
        EXPECT_EQ(Currency::fromString(row.value("Price")), Currency::fromString(c.price)) << c.item;
        EXPECT_EQ(result.figures.wsPrice, Currency::fromString(c.price)) << c.item;
        EXPECT_DOUBLE_EQ(unitsLimit(), c.unitsLimit) << c.item;
    }

    order.clearInvoiceMarks();
    LineAdder::Request missing;
    missing.itemNumber = 4242;
    missing.quantity = 1;
    EXPECT_EQ(errorOf([&] { adder.addNewItem(missing); }), AppError::NoCurrentRecord);
    EXPECT_EQ(lineCount(), 3);
    EXPECT_FALSE(order.invoiceChanges());
}

// Each pricing returns only what it priced: a special's message, a subclass message, a cost or a
// change flag of one item is not in the figures of the next.
TEST_F(OpenOrderDocumentTest, EachPricingReturnsOnlyItsOwnFigures)
{
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
    pricing.loadCustomer();
    auto priceOf = [&](qint64 item, const QString &dChar) {
        EXPECT_TRUE(context.itemSource().findItem(item)) << item;
        return pricing.getPrice(1, dChar, PriceRequest::Purpose::ShowOnly);
    };
    const PriceResult candy = priceOf(1002, "U");
    EXPECT_EQ(candy.spMessage, "CANDY DEAL");
    EXPECT_TRUE(candy.wsCost.has_value());
    const PriceResult cola = priceOf(1001, "");
    EXPECT_EQ(cola.wsPrice, Currency::fromCents(900));
    EXPECT_FALSE(cola.spMessage || cola.subMessage || cola.wsCost || cola.calcSelectCode);

    // Added lines: the candy's special and the cola's own message, each in its own figures.
    const struct {
        qint64 item;
        const char *spMessage;
        const char *itemMessage;
        const char *cost;
    } lines[] = {{1002, "CANDY DEAL", "CANDY DEAL", "12.00"}, {1001, "", "ICE COLD", "7.00"}};
    for (const auto &c : lines) {
        LineAdder::Request request;
        request.itemNumber = c.item;
        request.quantity = 1;
        const LineAdder::Result result = adder.addNewItem(request);
        ASSERT_EQ(result.outcome, LineAdder::Outcome::Added) << c.item;
        EXPECT_EQ(result.figures.spMessage, c.spMessage) << c.item;
        EXPECT_EQ(result.figures.wsCost, Currency::fromString(c.cost)) << c.item;
        EXPECT_EQ(lineRow(order.currentOrder(), result.lineNumber).value("Item_Message"), c.itemMessage) << c.item;
    }
}

TEST_F(OpenOrderDocumentTest, RecalledOrderNumbersOnAndDecidesClearing)
{
    using enum ClearScreenCheck::Stop;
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
        ClearScreenCheck::Stop stop[2][2]; // [routeMode][changes], recalled
    } cases[] = {
        {70, 12, 6, "$ 1.70", {{None, TransmittedChanged}, {None, ReprintInvoice}}},
        {71, 0, 0, "$ .00", {{None, None}, {None, None}}},
    };
    for (const auto &c : cases) {
        order.openOrder(c.order, 101);
        order.openHeader();
        order.readStoredLines();
        EXPECT_EQ(order.lastLine(), c.lastLine) << c.order;
        EXPECT_DOUBLE_EQ(order.runningTotal(), c.count) << c.order;
        EXPECT_EQ(order.dollarsLabelText(), c.dollars) << c.order;
        for (bool route : {false, true}) {
            for (bool changes : {false, true}) {
                if (changes)
                    order.markChanged();
                else
                    order.clearInvoiceMarks();
                EXPECT_EQ(order.clearStop(route, true), c.stop[route][changes]) << c.order << route << changes;
                // An order not recalled may always be cleared.
                EXPECT_EQ(order.clearStop(route, false), None) << c.order;
            }
        }
    }
}

} // namespace
namespace {

// Asked by a trigger on the order's own connection while its header row is being stored: whether
// another holder is refused the order at that moment. The lock files are real, so only a hold
// really taken refuses.
struct HoldProbe {
    QString dataPath;
    QList<int> refusals; // the error each try to take the order met (3260: held)
};

void probeHold(sqlite3_context *call, int, sqlite3_value **args)
{
    auto *probe = static_cast<HoldProbe *>(sqlite3_user_data(call));
    OrderRecordLock otherCopy;
    probe->refusals << errorOf([&] { otherCopy.acquire(probe->dataPath, sqlite3_value_int64(args[0])); });
    sqlite3_result_null(call);
}

} // namespace

// A new order is held before its header row is stored: another copy's send or purge never finds
// the header alone, with its lines still to come, and takes it.
TEST_F(OpenOrderDocumentTest, NewOrderIsHeldBeforeItsHeaderIsStored)
{
    HoldProbe probe{folders.dataPath(), {}};
    sqlite3 *handle = context.myDb().connection()->handle;
    ASSERT_EQ(sqlite3_create_function(handle, "probe_hold", 1, SQLITE_UTF8, &probe, probeHold, nullptr, nullptr),
              SQLITE_OK);
    context.myDb().execute("CREATE TEMP TRIGGER probe_new_header BEFORE INSERT ON main.Order_Header "
                           "BEGIN SELECT probe_hold(NEW.Order_Number); END");
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
    EXPECT_EQ(probe.refusals, QList<int>({AppError::Locked}));
    EXPECT_TRUE(hold.isHeld());
    EXPECT_EQ(hold.orderNumber(), order.currentOrder());
    EXPECT_EQ(headerCount(), 1);
}

// A header that cannot be stored, or a number that another copy holds already, leaves no header
// and no hold of this copy behind.
TEST_F(OpenOrderDocumentTest, NewOrderThatCannotBeHeldOrStoredLeavesNeitherHeaderNorHold)
{
    const struct {
        const char *name;
        bool heldElsewhere;  // another copy holds the number that comes next
        const char *trigger; // run on the order's connection before the header is made
        int error;           // 0: whatever error the database gives
    } cases[] = {
        {"held elsewhere", true, "", AppError::Locked},
        {"row refused", false,
         "CREATE TEMP TRIGGER refuse_header BEFORE INSERT ON main.Order_Header "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 next = CounterFile::read(CounterFile::localOrderPath(folders.dataPath())) + 1;
        OrderRecordLock otherCopy;
        if (c.heldElsewhere)
            otherCopy.acquire(folders.dataPath(), next);
        if (*c.trigger)
            context.myDb().execute(c.trigger);
        ASSERT_TRUE(context.getCust(101));
        const int error = errorOf([&] { order.createOrderHeader(context.rstCustomer(), false, hold); });
        if (c.error != 0)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, 0);
        EXPECT_EQ(headerCount(), 0);
        EXPECT_FALSE(hold.isHeld());
        otherCopy.release();
        EXPECT_EQ(errorOf([&] { otherCopy.acquire(folders.dataPath(), next); }), 0);
        if (*c.trigger)
            context.myDb().execute("DROP TRIGGER temp.refuse_header");
    }
}

} // namespace tarvonel::test
