// Recalling an order: the recall list with its filters and sorts, the recalled screen, the hold
// on the order's header, deleting the order, and changing order status one and several at a time.
#include "ordereditfixture.h"
#include "orders/orderlistmodel.h"
#include "orders/orderrecordlock.h"
#include "orders/windows/changemultipleorderswindow.h"
#include "orders/windows/orderrecall.h"
#include "support/errorof.h"
#include "support/processrecordlock.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListView>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvonel;
using test::OrderEditFixture;

namespace {

// Fixture that seeds six order headers, the lines of orders 2003 and 2002, and item 501 in
// Inventory, then offers helpers to add an item, script the recall dialog and read a menu action's
// state. Many expectations below depend on these exact rows: the list contents per filter, the
// last line number 5 and the running total 6.
class OrderRecallTest : public OrderEditFixture {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs first, so the rows below are added on top of what it
        // prepares.
        OrderEditFixture::SetUp();
        db::Database db = local();
        // Every header shares truck "4", stop 11 and tax rate 0.04; only the order, customer,
        // Invoice_Number, date and Wand_Order differ. The tests read Invoice_Number as the order's
        // status: 0 is shown as not transmitted, 1 as previously transmitted, and 57 is shown as
        // an invoice number.
        auto header = [&](qint32 order, qint32 customer, qint64 status, const char *date, bool payment = false) {
            test::insertRow(db, "Order_Header",
                            {{"Order_Number", order},
                             {"C_Number", customer},
                             {"Invoice_Number", status},
                             {"Order_Date", date},
                             {"Wand_Order", payment},
                             {"C_Truck", "4"},
                             {"C_Stop", 11},
                             {"TaxRate", 0.04}});
        };
        header(2001, 103, 0, "2024-03-01 00:00:00");
        // Status 1 keeps 2002 out of every not-transmitted list case, while 2006 with status 57
        // stays in them.
        header(2002, 101, 1, "2024-03-01 00:00:00");
        header(2003, 102, 0, "2024-03-02 00:00:00");
        // Order 2004 is missing only from the route-mode list case, which lists every status but
        // no payment.
        header(2004, 101, 0, "2024-03-02 00:00:00", true); // a payment
        // Customer 999 has no customer row, and 2005 appears in none of the list cases or in the
        // five rows the model counts.
        header(2005, 999, 0, "2024-03-03 00:00:00");       // its customer is missing
        header(2006, 102, 57, "2024-03-04 00:00:00");      // invoiced
        // Order 2003's lines: the highest number is not the last by category and description.
        insertLine(2003, 1,
                   {{"Item_Number", 501},
                    {"Sales_Category", 3},
                    {"Description", "ZZZ"},
                    {"Quantity_Ordered", 2.0},
                    {"Quantity_Shipped", 2.0},
                    {"Price", 1.5}});
        insertLine(2003, 5,
                   {{"Item_Number", 502},
                    {"Sales_Category", 1},
                    {"Description", "AAA"},
                    {"Quantity_Ordered", 1.0},
                    {"Quantity_Shipped", 1.0},
                    {"Price", 40.0}});
        // Quantities 2, 1 and 3 over the three lines give the running total of 6.0 that the recall
        // test expects.
        insertLine(2003, 3,
                   {{"Item_Number", 503},
                    {"Sales_Category", 3},
                    {"Description", "BBB"},
                    {"Quantity_Ordered", 3.0},
                    {"Quantity_Shipped", 3.0},
                    {"Price", 1.0}});
        // Order 2002 has one line, so deleting 2003 can be checked to leave another order's lines
        // alone.
        insertLine(2002, 1, {{"Item_Number", 501}, {"Quantity_Ordered", 1.0}, {"Price", 1.0}});
        // Item 501 must exist in Inventory for findItem in addItem to succeed.
        test::insertRow(db, "Inventory",
                        {{"Item_Number", 501},
                         {"Description", "GUM"},
                         {"Size", "EA"},
                         {"Pack", 1},
                         {"Sales_Category", 5},
                         {"Price1", 1.0},
                         {"BaseCost", 0.5}});
    }

    // Adds one unit of item 501 to the open order; the number of the line stored.
    qint64 addItem(OrderEntryWindow &screen)
    {
        // Both steps are EXPECTs, so a failed lookup or add is reported while the helper still
        // returns the last entry of the stored line numbers.
        EXPECT_TRUE(screen.orderContext().itemSource().findItem(501));
        EXPECT_TRUE(screen.addNewItem(501, 1.0));
        return lineNumbers(screen.order().currentOrder()).last();
    }

    // F4 with the order chosen (0: Cancel).
    void recall(OrderEntryWindow &screen, qint32 order)
    {
        // The expectation is registered before the menu is triggered, because the scripted runner
        // handles the dialog when it opens. Order 0 means Cancel (Command2) and opens nothing.
        t.modal.expect("OrderRecall", [order](QDialog &dialog) {
            auto &window = static_cast<OrderRecall &>(dialog);
            if (order == 0) {
                test::click(window, "Command2");
                return test::ScriptedModalRunner::Closed;
            }
            // All orders are listed first, so a transmitted order such as 2002 can be chosen too.
            test::click(window, "Option1"); // all orders
            // A row below zero means the order is not listed; it is reported with the order
            // number.
            const int row = window.model().rowOfOrder(order);
            EXPECT_GE(row, 0) << order;
            test::child<QListView>(window, "DBList1")
                ->setCurrentIndex(window.model().index(row, OrderListModel::CustomerColumn));
            // Command1 confirms the chosen row, which makes the screen recall that order.
            test::click(window, "Command1");
            return test::ScriptedModalRunner::Closed;
        });
        test::child<QAction>(screen, "mnuRecall")->trigger();
    }

    // Looks up the QAction by object name and reports whether it is enabled.
    bool enabled(OrderEntryWindow &screen, const char *item) { return test::child<QAction>(screen, item)->isEnabled(); }
};

// ---- The recall list -------------------------------------------------------------------------

struct ListCase {
    // Used as the instantiated test's suffix through the name generator, so it must be a valid
    // test name.
    const char *name;
    bool route;
    // When false, the dialog's default filter is left in place.
    bool allOrders;  // "All Orders" chosen
    bool byCustomer; // the sort button pressed
    // The expected CustomerColumn text of each list row, in the order shown.
    QStringList rows;
    // The text of the row that is current when the dialog opens; its first word must match Label1.
    const char *selected;
};

// One fixture per ListCase, each with the seeded headers.
class OrderRecallList : public OrderRecallTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(OrderRecallList, FiltersAndSorts)
{
    const ListCase &c = GetParam();
    // Route mode changes which of the dialog's frame and labels are shown and which orders the
    // default filter lists.
    t.state.options.routeMode = c.route;
    auto screen = openScreen();
    t.modal.expect("OrderRecall", [&c](QDialog &dialog) {
        auto &window = static_cast<OrderRecall &>(dialog);
        QAbstractItemModelTester tester(&window.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(window.windowTitle(), "Order Recall");
        // Frame2 and Label4 show only outside route mode and Label9 only in route mode; each check
        // compares against the case's route flag.
        EXPECT_EQ(test::child<QGroupBox>(window, "Frame2")->isVisible(), !c.route);
        EXPECT_EQ(test::child<QLabel>(window, "Label4")->isVisible(), !c.route);
        EXPECT_EQ(test::child<QLabel>(window, "Label9")->isVisible(), c.route);
        if (c.allOrders)
            test::click(window, "Option1");
        // Command3 switches the sort, and its caption then names the other sort, so its text shows
        // which sort is in effect.
        if (c.byCustomer) {
            test::click(window, "Command3");
            EXPECT_EQ(test::child<QPushButton>(window, "Command3")->text(), "&Sort by Order Number");
        } else {
            EXPECT_EQ(test::child<QPushButton>(window, "Command3")->text(), "&Sort by Customer");
        }
        auto *list = test::child<QListView>(window, "DBList1");
        QStringList rows;
        // Rows are read through the view's own model, so they show what the list displays.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->index(row, OrderListModel::CustomerColumn).data().toString();
        EXPECT_EQ(rows, c.rows);
        // In every case sorted by order number the last row is current, and sorted by customer the
        // first; for example, AllByCustomer starts on "2002 : ACME MARKET".
        EXPECT_EQ(list->currentIndex().data().toString(), c.selected);
        // Takes "2006" from "2006 : O'BRIEN'S DELI", the part before the first space.
        const QString order = QString(c.selected).section(' ', 0, 0);
        EXPECT_EQ(test::child<QLabel>(window, "Label1")->text(), order);
        test::click(window, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    // Cancelling leaves no order open and no order chosen for recall.
    test::child<QAction>(*screen, "mnuRecall")->trigger();
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_FALSE(screen->orderChosenForRecall());
}

// Sorted by customer name, ACME comes before O'BRIEN'S and then ZED, and within one customer the
// order numbers rise, such as 2002 then 2004, or 2003 then 2006.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderRecallList,
    ::testing::Values(
        ListCase{"NotTransmittedByOrder",
                 false,
                 false,
                 false,
                 {"2001 : ZED GAS", "2003 : O'BRIEN'S DELI", "2004 : ACME MARKET", "2006 : O'BRIEN'S DELI"},
                 "2006 : O'BRIEN'S DELI"},
        ListCase{"AllByOrder",
                 false,
                 true,
                 false,
                 {"2001 : ZED GAS", "2002 : ACME MARKET", "2003 : O'BRIEN'S DELI", "2004 : ACME MARKET",
                  "2006 : O'BRIEN'S DELI"},
                 "2006 : O'BRIEN'S DELI"},
        ListCase{"NotTransmittedByCustomer",
                 false,
                 false,
                 true,
                 {"2004 : ACME MARKET", "2003 : O'BRIEN'S DELI", "2006 : O'BRIEN'S DELI", "2001 : ZED GAS"},
                 "2004 : ACME MARKET"},
        ListCase{"AllByCustomer",
                 false,
                 true,
                 true,
                 {"2002 : ACME MARKET", "2004 : ACME MARKET", "2003 : O'BRIEN'S DELI", "2006 : O'BRIEN'S DELI",
                  "2001 : ZED GAS"},
                 "2002 : ACME MARKET"},
        ListCase{"RouteModeEveryOrderNoPayment",
                 true,
                 false,
                 false,
                 {"2001 : ZED GAS", "2002 : ACME MARKET", "2003 : O'BRIEN'S DELI", "2006 : O'BRIEN'S DELI"},
                 "2006 : O'BRIEN'S DELI"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OrderRecallTest, DetailsOfTheChosenOrder)
{
    // Route mode is on, so Label9 shows the invoice number while Label4 still gets its text.
    t.state.options.routeMode = true;
    auto screen = openScreen();
    t.modal.expect("OrderRecall", [](QDialog &dialog) {
        auto &window = static_cast<OrderRecall &>(dialog);
        auto *list = test::child<QListView>(window, "DBList1");
        // Choosing a row fills the detail labels at once, with no button pressed.
        list->setCurrentIndex(window.model().index(window.model().rowOfOrder(2006), OrderListModel::CustomerColumn));
        EXPECT_EQ(test::child<QLabel>(window, "Label1")->text(), "2006");
        EXPECT_EQ(test::child<QLabel>(window, "Label7")->text(), "102");
        // The stored "2024-03-04 00:00:00" is shown as month/day/year without leading zeros.
        EXPECT_EQ(test::child<QLabel>(window, "Label2")->text(), "3/4/2024");
        EXPECT_EQ(test::child<QLabel>(window, "Label9")->text(), "Invoice Number: 57");
        list->setCurrentIndex(window.model().index(window.model().rowOfOrder(2001), OrderListModel::CustomerColumn));
        // Status 0 shows N/A in place of an invoice number.
        EXPECT_EQ(test::child<QLabel>(window, "Label9")->text(), "Invoice Number: N/A");
        EXPECT_EQ(test::child<QLabel>(window, "Label4")->text(), "Entered");
        test::click(window, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    // Command7 on the order screen opens the same recall dialog as the menu item; the check after
    // it confirms that only that dialog was shown.
    test::child<QPushButton>(*screen, "Command7")->click();
    EXPECT_EQ(t.modal.shown, QStringList{"OrderRecall"});
}

// A query the list cannot show (a field missing) is error 3265 and leaves the rows listed before.
TEST_F(OrderRecallTest, ListKeepsItsRowsWhenAQueryFails)
{
    db::Database db = local();
    OrderListModel model(db);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The stored recall query with all orders, sorted by order number, lists five rows: the six
    // headers less 2005.
    model.setQuery(OrderRecallQuery::sql(OrderRecallQuery::Filter::All, OrderRecallQuery::Sort::ByOrderNumber, false));
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(test::errorOf([&] {
                  // This query has no Expr1 column, which the list reads for its label, so
                  // setQuery fails with ItemNotFound.
                  model.setQuery("SELECT Order_Number, C_Number, Order_Date, Invoice_Number FROM Order_Header");
              }),
              AppError::ItemNotFound);
    // The rows of the earlier query stay, with their labels, dates and status; row 4 is 2006 with
    // 57.
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.label(0), "2001 : ZED GAS");
    EXPECT_EQ(model.orderDate(0), QDate(2024, 3, 1));
    EXPECT_EQ(model.invoiceNumber(4), 57);
}

// Each field as it may be stored: numbers as integers, reals or text, dates as text with or
// without a time, or none.
TEST_F(OrderRecallTest, ListReadsEveryStoredFormOfItsFields)
{
    const struct {
        // Column order of the inline row; Expr1 is the label shown as is.
        const char *values; // Order_Number, C_Number, Order_Date, Invoice_Number, Expr1
        qint32 order;
        qint32 customer;
        QDate date;
        qint64 status;
        const char *label;
    } cases[] = {
        {"2001, 103, '2024-03-01 00:00:00', 57, '2001 : ZED GAS'", 2001, 103, QDate(2024, 3, 1), 57, "2001 : ZED GAS"},
        {"2001.0, '103', '2024-03-01', 2.5, 'CAFÉ'", 2001, 103, QDate(2024, 3, 1), 2, "CAFÉ"},
        {"'2001', 103.4, '2024-02-30 00:00:00', '1', 12", 2001, 103, QDate(), 1, "12"},
        {"NULL, NULL, NULL, NULL, NULL", 0, 0, QDate(), 0, ""},
        {"1, 2, '03/01/2024', 0, 'X'", 1, 2, QDate(), 0, "X"},
        {"1, 2, '２０２４-03-01', 0, 'X'", 1, 2, QDate(), 0, "X"},
    };
    db::Database db = local();
    // One model is reused for every case, so each setQuery replaces the one row of the case
    // before.
    OrderListModel model(db);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values);
        // A WITH ... VALUES query builds the row without any table, so each stored type is fed
        // straight to the model.
        model.setQuery(QString("WITH t(Order_Number, C_Number, Order_Date, Invoice_Number, Expr1) AS (VALUES (%1)) "
                               "SELECT * FROM t")
                           .arg(QString::fromUtf8(c.values)));
        // ASSERT stops the case when no row was read, before the per-row getters are called on row
        // 0.
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.orderNumber(0), c.order);
        EXPECT_EQ(model.customerNumber(0), c.customer);
        EXPECT_EQ(model.orderDate(0), c.date);
        EXPECT_EQ(model.invoiceNumber(0), c.status);
        EXPECT_EQ(model.label(0), QString::fromUtf8(c.label));
    }
}

TEST_F(OrderRecallTest, EmptyListLeavesOnlyCancel)
{
    {
        // The handle is scoped so it goes out of scope before the screen opens; every header is
        // deleted.
        db::Database db = local();
        db.execute("DELETE FROM Order_Header");
    }
    auto screen = openScreen();
    t.modal.expect("OrderRecall", [](QDialog &window) {
        // With nothing listed, both the confirm button and the sort button are off, and only
        // Command2 is left to close the dialog.
        EXPECT_FALSE(test::child<QPushButton>(window, "Command1")->isEnabled());
        EXPECT_FALSE(test::child<QPushButton>(window, "Command3")->isEnabled());
        test::click(window, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuRecall")->trigger();
    EXPECT_EQ(screen->order().currentOrder(), 0);
}

// ---- The recalled order ----------------------------------------------------------------------

TEST_F(OrderRecallTest, RecallRestoresTheScreenAndLastLine)
{
    auto screen = openScreen();
    // Sorting is chosen while an order is open and stays chosen.
    recall(*screen, 2001);
    test::child<QAction>(*screen, "mnuSortCat")->trigger();
    recall(*screen, 2003);

    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    // A successful recall sets both the chosen flag and the recalled-order state.
    EXPECT_TRUE(screen->orderChosenForRecall());
    EXPECT_TRUE(screen->isRecalledOrder());
    EXPECT_EQ(screen->order().currentOrder(), 2003);
    EXPECT_EQ(screen->order().currentCustomer(), 102);
    // A fresh recall has no changes to the invoice yet.
    EXPECT_FALSE(screen->order().invoiceChanges());
    // The last line is the highest stored number, 5, even though the lines were inserted as 1, 5
    // and then 3.
    EXPECT_EQ(screen->order().lastLine(), 5);
    // Header captions by index, ending with N/A because 2003's status is 0.
    const QStringList captions{
        "O'BRIEN'S DELI : 102", "Phone: 518'555-0102", "9 MAIN ST", "TROY", "NY", "4", "11", "2003", "3/2/2024", "N/A"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(screen->headerCaption(i), captions[i]) << i;
    // The lines, in the screen's sort.
    ASSERT_EQ(screen->linesModel().rowCount(), 3);
    EXPECT_EQ(screen->linesModel().lineNumberAt(0), 5);
    // Quantities 2 + 1 + 3 of the three lines.
    EXPECT_EQ(screen->order().runningTotal(), 6.0);
    EXPECT_FALSE(screen->findChild<QWidget *>("FrameInput")->isHidden());
    EXPECT_FALSE(screen->findChild<QWidget *>("Frame3")->isHidden());
    // The transmitted caption stays hidden for 2003, which has status 0.
    EXPECT_FALSE(screen->findChild<QLabel *>("Label1(2)")->isVisibleTo(screen.get()));
    for (const char *item : {"mnuChangeLine", "mnuDeleteLine", "mnuDelete", "mnuOrderMessage", "mnuSubT", "mnuDeals",
                             "mnuReceive", "mnuQAll", "mnuProd", "mnuQuick", "mnu01", "mnu10", "mnuPriceQuote"})
        EXPECT_TRUE(enabled(*screen, item)) << item;
    // Change Order Status is off for an order that is not transmitted, and Invoice is off outside
    // route mode.
    EXPECT_FALSE(enabled(*screen, "mnuStatus"));
    EXPECT_FALSE(enabled(*screen, "mnuInvoice"));
    EXPECT_TRUE(enabled(*screen, "mnuProd"));
    // The next line follows the highest number, not the last line of the grid's sort.
    EXPECT_EQ(addItem(*screen), 6);

    // While it is open, another copy of the program cannot open it.
    OrderRecordLock other;
    // While the screen holds 2003, a second lock on it must throw AppError::Locked; getting it at
    // all is a failure.
    try {
        other.acquire(folders.dataPath(), 2003);
        ADD_FAILURE() << "the order is not held";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::Locked);
    }
    // Clearing the screen lets it go.
    test::click(*screen, "Command6");
    // Clearing the screen with Command6 lets go of the hold, so the same lock can now be taken.
    EXPECT_NO_THROW(other.acquire(folders.dataPath(), 2003));
}

TEST_F(OrderRecallTest, RecalledOrderWithoutLinesStartsAtLineOne)
{
    auto screen = openScreen();
    recall(*screen, 2001);
    EXPECT_EQ(screen->order().currentOrder(), 2001);
    EXPECT_EQ(screen->order().lastLine(), 0);
    EXPECT_EQ(screen->linesModel().rowCount(), 0);
    // With no stored lines the last line is 0, so the first added line is 1.
    EXPECT_EQ(addItem(*screen), 1);
}

TEST_F(OrderRecallTest, HeldOrderIsRefused)
{
    OrderRecordLock otherCopy;
    // The lock is taken before the recall, as another copy would hold it.
    otherCopy.acquire(folders.dataPath(), 2003);
    auto screen = openScreen();
    recall(*screen, 2003);
    // Exactly one prompt and one beep: the locked notice with the text that lockedText builds for
    // 2003.
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].title, "Order Record Locked");
    EXPECT_EQ(t.prompts.shown[0].text, OrderRecordLock::lockedText(2003));
    EXPECT_EQ(t.prompts.beeps, 1);
    // Nothing is opened: no current order, the input frame stays hidden and line changes are off.
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_FALSE(screen->isRecalledOrder());
    EXPECT_TRUE(screen->findChild<QWidget *>("FrameInput")->isHidden());
    EXPECT_FALSE(enabled(*screen, "mnuChangeLine"));
}

// A copy of the program that ends without letting go of an order (it crashed, or was killed)
// holds it no longer.
TEST_F(OrderRecallTest, HoldEndsWithTheProcessThatHeldIt)
{
    // Creates the Locks folder under the data path before the other holder is started.
    QDir().mkpath(folders.dataPath() + "Locks");
    // The other copy (here on another computer sharing the folder, whose lock arrives as a POSIX
    // record lock) holds the order's lock file until it is killed.
    test::ProcessRecordLock other(OrderRecordLock::lockPath(folders.dataPath(), 2003));

    auto screen = openScreen();
    recall(*screen, 2003);
    // While the other process holds the lock the recall is refused like any held order.
    EXPECT_EQ(t.prompts.titles(), QStringList{"Order Record Locked"});
    EXPECT_EQ(screen->order().currentOrder(), 0);

    // Once the other holder is released the lock is free; prompts are cleared so the next check
    // sees only the second recall's.
    other.release();
    t.prompts.clear();
    recall(*screen, 2003);
    EXPECT_TRUE(t.prompts.shown.empty());
    EXPECT_EQ(screen->order().currentOrder(), 2003);
}

TEST_F(OrderRecallTest, TransmittedOrderCanBeSetBack)
{
    auto screen = openScreen();
    // Order 2002 has status 1, so it opens with the transmitted caption and Change Order Status
    // enabled.
    recall(*screen, 2002);
    auto *transmitted = screen->findChild<QLabel *>("Label1(2)");
    EXPECT_TRUE(transmitted->isVisibleTo(screen.get()));
    EXPECT_EQ(transmitted->text(), "Order Previously Transmitted");
    EXPECT_TRUE(enabled(*screen, "mnuStatus"));
    EXPECT_TRUE(enabled(*screen, "mnuChangeLine"));

    // No leaves it as it is.
    t.prompts.answer(Prompts::Answer::No);
    test::child<QAction>(*screen, "mnuStatus")->trigger();
    // Answering No leaves Invoice_Number stored as "1".
    EXPECT_EQ(headerRow(2002).value("Invoice_Number"), "1");

    t.prompts.answer(Prompts::Answer::Yes);
    test::child<QAction>(*screen, "mnuStatus")->trigger();
    EXPECT_EQ(t.prompts.shown.back().text, "Change status to 'NON-TRANSMITTED' ?");
    EXPECT_EQ(t.prompts.shown.back().title, "Change Order Status");
    // Answering Yes after the confirmation stores status 0 and hides the transmitted caption.
    EXPECT_EQ(headerRow(2002).value("Invoice_Number"), "0");
    EXPECT_FALSE(transmitted->isVisibleTo(screen.get()));

    // A later change of the header keeps the new status.
    answerLineNumber("0");
    // The line-number prompt is answered with "0" and the orderTruckStop dialog accepted, so
    // Change Line rewrites the header; the status must still read "0".
    t.modal.accept("orderTruckStop");
    test::child<QAction>(*screen, "mnuChangeLine")->trigger();
    EXPECT_EQ(headerRow(2002).value("Invoice_Number"), "0");

    // It is listed as not transmitted again.
    t.modal.expect("OrderRecall", [](QDialog &dialog) {
        auto &window = static_cast<OrderRecall &>(dialog);
        // No filter is chosen here, so 2002 being listed shows the default list takes it as not
        // transmitted again.
        EXPECT_GE(window.model().rowOfOrder(2002), 0);
        test::click(window, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuRecall")->trigger();
}

TEST_F(OrderRecallTest, QemOrderShowsItsPrice)
{
    {
        db::Database db = local();
        // Both the QEM pricing option and the cash flag on 2003 are set before the screen opens.
        db.execute("UPDATE Settings SET Pricing_Option = 'QEM'");
        db.execute("UPDATE Order_Header SET CashFlag = 1 WHERE Order_Number = 2003");
    }
    auto screen = openScreen();
    recall(*screen, 2003);
    auto *label = screen->findChild<QLabel *>("Label1(2)");
    EXPECT_TRUE(label->isVisibleTo(screen.get()));
    // The same label that shows the transmitted notice shows CASH PRICE here.
    EXPECT_EQ(label->text(), "CASH PRICE");
}

TEST_F(OrderRecallTest, RouteModeShowsTheInvoiceNumber)
{
    t.state.options.routeMode = true;
    auto screen = openScreen();
    recall(*screen, 2003);
    // In route mode the invoice caption (index 9) is shown, N/A for status 0, along with
    // Label1(1).
    EXPECT_TRUE(test::child<QLabel>(*screen, "CLabel(9)")->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->headerCaption(9), "N/A");
    EXPECT_TRUE(screen->findChild<QLabel *>("Label1(1)")->isVisibleTo(screen.get()));
    EXPECT_TRUE(enabled(*screen, "mnuInvoice"));
    // A recalled order opens for editing in route-sales mode too, with the customer product list.
    EXPECT_TRUE(enabled(*screen, "mnuProd"));
    // Change Order Status and Price Quote stay off for this order in route mode.
    EXPECT_FALSE(enabled(*screen, "mnuStatus"));
    EXPECT_FALSE(enabled(*screen, "mnuPriceQuote"));
}

// Clear Screen on a recalled order with changes: outside route-sales mode no invoice is printed,
// so an order never sent asks for nothing, and the cleared screen shows no invoice caption. A
// transmitted order's new lines would never reach the office: Clear Screen keeps it and says to
// set it to not transmitted (F5), after which it clears.
// (Route-sales mode keeping an invoiced order until it is printed again: OrderScreenFixture.)
TEST_F(OrderRecallTest, ClearScreenAfterChanges)
{
    // Route flag, order, and whether Clear Screen stops: only the transmitted 2002 outside route
    // mode stops.
    const struct {
        bool route;
        qint32 order;
        bool stops;
    } cases[] = {{false, 2002, true}, {false, 2003, false}, {true, 2003, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        t.state.options.routeMode = c.route;
        t.prompts.clear();
        // A new screen per case, with prompts cleared, so nothing from the case before carries
        // over.
        auto screen = openScreen();
        recall(*screen, c.order);
        ASSERT_EQ(screen->order().currentOrder(), c.order) << t.prompts.texts().join(" | ").toStdString();
        // An added item and markChanged make the order count as changed before Clear Screen.
        addItem(*screen);
        screen->order().markChanged();
        t.prompts.clear();
        test::click(*screen, "Command6");
        // In the stopping case the order stays open with the one notice; setting the status back
        // with F5 and clearing again then empties the screen with no prompt.
        if (c.stops) {
            EXPECT_EQ(t.prompts.titles(), QStringList{"Order Previously Transmitted"});
            EXPECT_EQ(t.prompts.texts(),
                      QStringList{"Changes have been made to an order that was already transmitted.\r"
                                  "Set its status to 'NON-TRANSMITTED' (Change Order Status, F5) so that the "
                                  "changes are sent with the next send."});
            EXPECT_EQ(screen->order().currentOrder(), c.order);
            t.prompts.answer(Prompts::Answer::Yes);
            test::child<QAction>(*screen, "mnuStatus")->trigger();
            t.prompts.clear();
            test::click(*screen, "Command6");
        }
        EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(screen->order().currentOrder(), 0);
        // After clearing, neither the Label1(1) caption nor the invoice caption is shown.
        EXPECT_FALSE(screen->findChild<QLabel *>("Label1(1)")->isVisibleTo(screen.get()));
        EXPECT_FALSE(test::child<QLabel>(*screen, "CLabel(9)")->isVisibleTo(screen.get()));
    }
}

// The list was read before another copy of the program uploaded or deleted the chosen order: the
// recall says so in words and opens nothing, in route-sales mode (where the order is held before
// its invoice is touched) and outside it.
TEST_F(OrderRecallTest, OrderTakenAwayByAnotherCopyAfterTheListIsSaidSo)
{
    // Run outside and inside route mode with the same scripted recall.
    for (bool route : {false, true}) {
        SCOPED_TRACE(route);
        t.state.options.routeMode = route;
        t.prompts.clear();
        auto screen = openScreen();
        t.modal.expect("OrderRecall", [&](QDialog &dialog) {
            auto &window = static_cast<OrderRecall &>(dialog);
            test::click(window, "Option1");
            const int row = window.model().rowOfOrder(2006);
            EXPECT_GE(row, 0);
            test::child<QListView>(window, "DBList1")
                ->setCurrentIndex(window.model().index(row, OrderListModel::CustomerColumn));
            // Another copy, on its own connection, uploads the order meanwhile.
            db::Database other = local();
            other.execute("DELETE FROM Order_Header WHERE Order_Number = 2006");
            test::click(window, "Command1");
            return test::ScriptedModalRunner::Closed;
        });
        test::child<QAction>(*screen, "mnuRecall")->trigger();
        // One prompt, titled Order Recall, says the order is gone; nothing is opened or recalled.
        EXPECT_EQ(t.prompts.titles(), QStringList{"Order Recall"});
        EXPECT_EQ(t.prompts.texts(), QStringList{"Order 2006 is no longer stored on this computer: another copy of the "
                                                 "program uploaded or deleted it after the list of orders was shown. "
                                                 "Nothing was changed."});
        EXPECT_EQ(screen->order().currentOrder(), 0);
        EXPECT_FALSE(screen->isRecalledOrder());
        // The order is not written back by the failed recall.
        EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = 2006").toInt(), 0);
        db::Database db = local();
        // 2006 is stored again, with only a few fields, so the next pass can list and choose it.
        test::insertRow(db, "Order_Header", {{"Order_Number", 2006}, {"C_Number", 102}, {"Invoice_Number", 57}});
    }
}

// ---- Delete This Order -----------------------------------------------------------------------

TEST_F(OrderRecallTest, DeleteThisOrder)
{
    {
        db::Database db = local();
        // Each invoice row starts with Invoice_ChangedTo -1, so the changes the delete makes to
        // 2003's row can be told from 2001's.
        test::insertRows(db, "Invoices",
                         {{{"Invoice_Order_Number", 2003}, {"Invoice_ChangedTo", -1}, {"Invoice_Total", 5.0}},
                          {{"Invoice_Order_Number", 2001}, {"Invoice_ChangedTo", -1}, {"Invoice_Total", 7.0}}});
    }
    t.state.options.routeMode = true;
    auto screen = openScreen();
    recall(*screen, 2003);

    // Answering No leaves the order open with its three lines.
    t.prompts.answer(Prompts::Answer::No);
    test::child<QAction>(*screen, "mnuDelete")->trigger();
    EXPECT_EQ(t.prompts.shown.back().text, "Are you sure that you want to delete the current order ?");
    EXPECT_EQ(t.prompts.shown.back().title, "Confirm Order Delete");
    EXPECT_EQ(screen->order().currentOrder(), 2003);
    EXPECT_EQ(lineNumbers(2003).size(), 3);

    t.prompts.answer(Prompts::Answer::Yes);
    test::child<QAction>(*screen, "mnuDelete")->trigger();
    // Yes removes 2003's header and lines, while 2002's line stays.
    EXPECT_TRUE(headerRow(2003).isEmpty());
    EXPECT_TRUE(lineNumbers(2003).isEmpty());
    EXPECT_EQ(lineNumbers(2002).size(), 1);
    EXPECT_EQ(screen->order().currentOrder(), 0);
    db::Database db = local();
    // 2003's invoice row gets ChangedTo 0 and Deleted 1; 2001's row keeps -1 and 0.
    EXPECT_EQ(db.scalar("SELECT Invoice_ChangedTo FROM Invoices WHERE Invoice_Order_Number = 2003").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT Invoice_Deleted FROM Invoices WHERE Invoice_Order_Number = 2003").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Invoice_ChangedTo FROM Invoices WHERE Invoice_Order_Number = 2001").toInt(), -1);
    EXPECT_EQ(db.scalar("SELECT Invoice_Deleted FROM Invoices WHERE Invoice_Order_Number = 2001").toInt(), 0);
}

TEST_F(OrderRecallTest, DeleteThisOrderIsAllOrNothing)
{
    {
        db::Database db = local();
        // The trigger aborts any delete of a header, so the delete of this order fails.
        db.executeScript("CREATE TRIGGER keep_header BEFORE DELETE ON Order_Header "
                         "BEGIN SELECT RAISE(ABORT, 'header kept'); END;");
    }
    auto screen = openScreen();
    recall(*screen, 2003);
    t.prompts.answer(Prompts::Answer::Yes);
    test::child<QAction>(*screen, "mnuDelete")->trigger();
    // The failure is reported; the lines are still there and the order stays open.
    EXPECT_TRUE(t.prompts.shown.back().title.startsWith("Error: "));
    // The three lines are still there even though the header delete is what failed, so the lines
    // are not left deleted.
    EXPECT_EQ(lineNumbers(2003).size(), 3);
    EXPECT_FALSE(headerRow(2003).isEmpty());
    EXPECT_EQ(screen->order().currentOrder(), 2003);
}

// ---- Several orders at once ------------------------------------------------------------------

class OrderRecallMultiple : public OrderRecallTest {
protected:
    void SetUp() override
    {
        OrderRecallTest::SetUp();
        db::Database db = local();
        // Two more orders with status 1, so three transmitted orders are listed: 2002, 2007 and
        // 2008.
        test::insertRows(
            db, "Order_Header",
            {{{"Order_Number", 2007}, {"C_Number", 101}, {"Invoice_Number", 1}, {"Order_Date", "2024-03-05 00:00:00"}},
             {{"Order_Number", 2008},
              {"C_Number", 103},
              {"Invoice_Number", 1},
              {"Order_Date", "2024-03-06 00:00:00"}}});
    }

    // The order-number text of each grid row, in the order shown.
    QStringList gridOrders(ChangeMultipleOrdersWindow &window)
    {
        QStringList out;
        for (int row = 0; row < window.model().rowCount(); ++row)
            out << window.model().index(row, OrderListModel::OrderColumn).data().toString();
        return out;
    }

    // Chooses the rows of the orders in the grid.
    void choose(ChangeMultipleOrdersWindow &window, const QList<qint32> &orders)
    {
        // The selection is cleared first, so each call chooses exactly the given orders as whole
        // rows.
        window.grid()->clearSelection();
        for (qint32 order : orders)
            window.grid()->selectionModel()->select(window.model().index(window.model().rowOfOrder(order), 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Invoice_Number read back as the order's status number.
    qint64 status(qint32 order) { return headerRow(order).value("Invoice_Number").toLongLong(); }
};

TEST_F(OrderRecallMultiple, SetsTheChosenOrdersBack)
{
    auto screen = openScreen();
    // An order is open so the test can show the screen is cleared before the multiple-change
    // window.
    recall(*screen, 2003);
    t.modal.expect("changeMultiple", [this](QDialog &dialog) {
        auto &window = static_cast<ChangeMultipleOrdersWindow &>(dialog);
        QAbstractItemModelTester tester(&window.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(window.windowTitle(), "Change Status for Multiple Orders");
        // Only the transmitted orders are listed, with the newest date first: 3/6, 3/5, then 3/1.
        EXPECT_EQ(gridOrders(window), QStringList({"2008", "2007", "2002"}));
        EXPECT_EQ(window.model().index(0, OrderListModel::DateColumn).data().toString(), "3/6/2024");
        EXPECT_EQ(window.model().index(0, OrderListModel::CustomerColumn).data().toString(), "2008 : ZED GAS");

        // No row chosen.
        t.prompts.answer(Prompts::Answer::Yes);
        test::click(window, "Command1");
        EXPECT_EQ(t.prompts.shown.at(0).text,
                  "Selected orders will be set to 'Non-Transmitted' Status.\r\rAre you sure ?");
        EXPECT_EQ(t.prompts.shown.at(0).title, "Confirm Status Change");
        EXPECT_EQ(t.prompts.shown.at(1).text, "No Orders Were Selected");
        EXPECT_EQ(t.prompts.shown.at(1).title, "Status Change");

        // No: nothing changes.
        choose(window, {2008, 2002});
        t.prompts.answer(Prompts::Answer::No);
        test::click(window, "Command1");
        // Answering No keeps all three rows, and no status changes.
        EXPECT_EQ(gridOrders(window).size(), 3);

        choose(window, {2008, 2007, 2002});
        t.prompts.answer(Prompts::Answer::Yes);
        test::click(window, "Command1");
        // Once all three are set back they leave the grid, and the window stays open until
        // Command2.
        EXPECT_TRUE(gridOrders(window).isEmpty());
        EXPECT_TRUE(window.isVisible());
        test::click(window, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuMultiple")->trigger();
    // The screen was cleared first.
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_FALSE(screen->isNewOrder());
    for (qint32 order : {2002, 2007, 2008})
        EXPECT_EQ(status(order), 0) << order;
    // The invoiced 2006 keeps its status 57.
    EXPECT_EQ(status(2006), 57);
}

TEST_F(OrderRecallMultiple, AllOrNoneAndNotUnderAnotherCopy)
{
    OrderRecordLock otherCopy;
    // Order 2007 is held as another copy would hold it.
    otherCopy.acquire(folders.dataPath(), 2007);
    {
        db::Database db = local();
        // The trigger aborts updates to 2002 only, so an update that includes 2002 fails.
        db.executeScript("CREATE TRIGGER keep_2002 BEFORE UPDATE ON Order_Header WHEN old.Order_Number = 2002 "
                         "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    }
    auto screen = openScreen();
    t.modal.expect("changeMultiple", [this](QDialog &dialog) {
        auto &window = static_cast<ChangeMultipleOrdersWindow &>(dialog);
        // An order open in another copy: nothing changes.
        choose(window, {2008, 2007});
        t.prompts.answer(Prompts::Answer::Yes);
        test::click(window, "Command1");
        // With 2007 held, setting back 2008 and 2007 fails with this error title, and 2008 is not
        // changed either.
        EXPECT_EQ(t.prompts.shown.back().title, "Error: 3260");
        EXPECT_EQ(gridOrders(window).size(), 3);
        // A failing update: nothing changes either.
        choose(window, {2008, 2002});
        t.prompts.answer(Prompts::Answer::Yes);
        test::click(window, "Command1");
        // The failed update on 2002 also leaves 2008 as it was.
        EXPECT_TRUE(t.prompts.shown.back().title.startsWith("Error: "));
        EXPECT_EQ(gridOrders(window).size(), 3);
        test::click(window, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuMultiple")->trigger();
    // Every order keeps status 1 after both failures.
    for (qint32 order : {2002, 2007, 2008})
        EXPECT_EQ(status(order), 1) << order;
}

// The screen, after a recall with the focus in one of its boxes, closed with Main Menu or not,
// then destroyed: the focus moving on through another window's boxes reaches nothing of it (its
// boxes colour themselves only while it lives), and the other window's boxes keep their own look.
TEST_F(OrderRecallTest, FocusMovingOnAfterTheScreenIsGoneReachesNothingOfIt)
{
    QWidget other;
    // A separate window with two boxes, the second moved down so they do not overlap.
    auto *first = new QLineEdit(&other);
    auto *second = new QLineEdit(&other);
    second->move(0, 40);
    // Each of the five boxes is tried with the screen closed by Main Menu before it is destroyed,
    // and destroyed while still shown.
    for (const bool closeFirst : {true, false}) {
        for (const char *name : {"OInput", "lblSize", "lblDescription", "OinputPrice", "OInputQ"}) {
            SCOPED_TRACE(std::string(name) + (closeFirst ? ", closed" : ", destroyed while shown"));
            auto screen = openScreen();
            recall(*screen, 2003);
            screen->show();
            QApplication::setActiveWindow(screen.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
            auto *box = test::child<QLineEdit>(*screen, name);
            // Size, description and price are open for a category item.
            box->show();
            box->setEnabled(true);
            box->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), box);
            // The screen's box colours itself cyan while it has focus.
            EXPECT_TRUE(box->styleSheet().contains("cyan"));
            if (closeFirst) {
                test::click(*screen, "Command2"); // Main Menu
                EXPECT_FALSE(screen->isVisible());
            }
            // Destroys the screen, and the box that had focus with it.
            screen.reset();

            other.show();
            QApplication::setActiveWindow(&other);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            // Focus moves to first, second and first again, so each box both gains and loses focus
            // after the screen is gone.
            for (QLineEdit *next : {first, second, first}) {
                next->setFocus();
                EXPECT_EQ(QApplication::focusWidget(), next);
            }
            // Neither box gets a style sheet, so the destroyed screen's colouring reached neither.
            EXPECT_TRUE(first->styleSheet().isEmpty());
            EXPECT_TRUE(second->styleSheet().isEmpty());
            // Hidden again so the next pass shows and activates it afresh.
            other.hide();
        }
    }
}

} // namespace
