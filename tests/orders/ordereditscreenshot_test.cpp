// Pictures of the windows that correct, total and recall orders, taken when
// TARVONEL_SCREENSHOT_DIR names a folder. With TARVONEL_SCREENSHOT_SAMPLE naming a sample
// installation the windows run on a copy of its local data; otherwise on the test fixture.
#include "ordereditfixture.h"
#include "orders/orderlistmodel.h"
#include "orders/windows/changemultipleorderswindow.h"
#include "orders/windows/orderrecall.h"
#include "platform/currency.h"

#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderEditFixture;

namespace {

// Adds sample stock lines and orders of other customers to the fixture's order screen, so the
// recall, totals and change windows have something to show.
class OrderEditScreenshot : public OrderEditFixture {
protected:
    // Lines of real items, one a credit, and a few other orders of other customers.
    void addOrders(qint32 order, qint32 customer)
    {
        db::Database db = local();
        // Inventory is filled only when it is empty, so a sample installation keeps its own items;
        // the fixture instead gets items 11001 to 11005, with Price1 from 11.0 to 15.0.
        if (db.scalar("SELECT COUNT(*) FROM Inventory").toInt() == 0) {
            for (int i = 1; i <= 5; ++i)
                test::insertRow(db, "Inventory",
                                {{"Item_Number", 11000 + i},
                                 {"Description", QString("SAMPLE ITEM %1").arg(i)},
                                 {"Size", "EA"},
                                 {"Pack", 10},
                                 {"Sales_Category", 1},
                                 {"Price1", 10.0 + i},
                                 {"BaseCost", 8.0 + i},
                                 {"Retail1", 12.99}});
        }
        // Only items with a positive Price1, in item-number order; the fields below are read by
        // position: 0 item, 5 Price1, 6 BaseCost, 8 Retail1.
        db::Recordset items = db.openRecordset(
            "SELECT Item_Number, Description, Size, Pack, Sales_Category, Price1, BaseCost, Taxable, Retail1 "
            "FROM Inventory WHERE Price1 > 0 ORDER BY Item_Number",
            {}, true);
        // At most five lines, and fewer when fewer priced items exist; line numbers start at 1 and
        // step with each item.
        for (int line = 1; line <= 5 && !items.eof(); ++line, items.moveNext()) {
            const double quantity = line == 4 ? -1 : line;
            const bool taxable = line % 2 == 1;
            const double price = items.value(5).toDouble();
            test::insertRow(db, "Order_Detail",
                            {{"Order_Number", order},
                             {"Line_Number", line},
                             {"Item_Number", items.value(0)},
                             {"Description", items.value(1)},
                             {"Size", items.value(2)},
                             {"Pack", items.value(3)},
                             {"Sales_Category", items.value(4)},
                             {"Price", price},
                             {"Price_Reference", price},
                             {"Cost", items.value(6)},
                             {"Retail", items.value(8)},
                             {"Quantity_Ordered", quantity},
                             {"Quantity_Shipped", quantity},
                             {"Taxable", taxable},
                             {"Sales_Tax", taxable ? Currency::roundMoney(price * quantity * 0.04) : 0.0},
                             {"DepositAmount", line == 2 ? 0.05 : 0.0}});
        }
        // The customer of the open order is left out, so the recall list also shows orders of
        // other customers.
        db::Recordset customers =
            db.openRecordset("SELECT C_Number FROM Customer WHERE C_Number <> ? ORDER BY C_Number", {customer}, true);
        // Up to six orders, numbered order + 10 to order + 15; those with i of 0 and 3 carry
        // Invoice_Number 1.
        for (int i = 0; i < 6 && !customers.eof(); ++i, customers.moveNext())
            test::insertRow(db, "Order_Header",
                            {{"Order_Number", order + 10 + i},
                             {"C_Number", customers.value(0)},
                             {"Invoice_Number", i % 3 == 0 ? 1 : 0},
                             {"Order_Date", "2024-03-14 00:00:00"}});
    }
};

// The test takes pictures and checks little beyond the order being opened and recalled.
TEST_F(OrderEditScreenshot, RecallSubtotalsAndChangeLine)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    // Without a folder to save to, the test does nothing.
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    // The sample has to be in place before the screen opens, so the windows run on its data.
    if (!sample.isEmpty())
        useSample(sample);
    // Printing is turned off and the running total, profit and price calculation options are
    // switched on before the screen opens.
    t.printers.setNone();
    t.state.printingDisabled = true;
    t.state.options.showRunningTotal = true;
    t.state.options.viewProfit = true;
    t.state.options.priceCalcExpanded = true;
    t.state.options.hostOverride.fill(false);
    t.state.commissionRates.fill(0.05);

    auto screen = openScreen();
    screen->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // Pending events are processed first so the grab holds the latest painting; a failed save
    // names the picture that was lost.
    auto save = [&dir](QWidget &window, const char *name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png")) << name;
    };

    // A new order for the first customer of the lookup, with lines.
    expectLookup([](OrderLookup &lookup) { test::click(lookup, "Command1"); });
    // Command1 in the lookup takes the first customer it offers.
    newOrder(*screen);
    // ASSERT ends the test here, since without an order none of the windows below has anything to
    // show.
    ASSERT_NE(screen->order().currentOrder(), 0);
    const qint32 order = screen->order().currentOrder();
    addOrders(order, screen->order().currentCustomer());

    // Recall it.
    t.modal.expect("OrderRecall", [&](QDialog &dialog) {
        // The runner hands over a QDialog; the cast reaches the recall window's model.
        auto &window = static_cast<OrderRecall &>(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        test::click(window, "Option1");
        // The order is found by its row in the list model and selected in the customer column.
        test::child<QListView>(window, "DBList1")
            ->setCurrentIndex(window.model().index(window.model().rowOfOrder(order), OrderListModel::CustomerColumn));
        save(window, "OrderRecall");
        test::click(window, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    // Each expectation is queued before the menu action that opens its dialog, and is answered
    // when that dialog runs modally.
    test::child<QAction>(*screen, "mnuRecall")->trigger();
    ASSERT_EQ(screen->order().currentOrder(), order);
    save(*screen, "frmOrderEntryRecalled");

    // Totals with profit.
    t.modal.expect("oSubtotal", [&](QDialog &window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        save(window, "oSubtotal");
        return int(QDialog::Accepted);
    });
    test::child<QAction>(*screen, "mnuSubProf")->trigger();

    // Change Line 2, and its prompt; the discounted cigarette price of the VRD option is shown.
    screen->orderContext().settings().pricingOption = "VRD";
    t.modal.expect("MyInputBox", [&](QDialog &box) {
        test::child<QLineEdit>(box, "Text1")->setText("2");
        save(box, "MyInputBox");
        test::click(box, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    t.modal.expect("OrderChangeLine", [&](QDialog &window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        save(window, "OrderChangeLine");
        // Rejected closes the window without accepting it.
        return int(QDialog::Rejected);
    });
    test::child<QAction>(*screen, "mnuChangeLine")->trigger();

    // The other dialogs.
    answerLineNumber("3");
    t.modal.expect("OrderDeleteLine", [&](QDialog &window) {
        save(window, "OrderDeleteLine");
        return int(QDialog::Rejected);
    });
    test::child<QAction>(*screen, "mnuDeleteLine")->trigger();
    t.modal.expect("orderMessage", [&](QDialog &window) {
        test::child<QLineEdit>(window, "Text1")->setText("DELIVER TO THE BACK DOOR");
        save(window, "orderMessage");
        return int(QDialog::Rejected);
    });
    test::child<QAction>(*screen, "mnuOrderMessage")->trigger();
    // Line number 0 given to Change Line is followed by the truck stop window, as the next
    // expectation shows.
    answerLineNumber("0");
    t.modal.expect("orderTruckStop", [&](QDialog &window) {
        save(window, "orderTruckStop");
        return int(QDialog::Rejected);
    });
    test::child<QAction>(*screen, "mnuChangeLine")->trigger();
    t.modal.expect("customPricing", [&](QDialog &window) {
        save(window, "customPricing");
        return int(QDialog::Rejected);
    });
    test::child<QAction>(*screen, "mnuCustom")->trigger();
    t.modal.expect("changeMultiple", [&](QDialog &dialog) {
        auto &window = static_cast<ChangeMultipleOrdersWindow &>(dialog);
        // The first row is selected so that the picture shows a selection.
        window.grid()->selectRow(0);
        save(window, "changeMultiple");
        return int(QDialog::Rejected);
    });
    test::child<QAction>(*screen, "mnuMultiple")->trigger();
}

} // namespace
