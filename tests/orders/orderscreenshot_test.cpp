// Pictures of the order screen and the customer lookup, taken when TARVONEL_SCREENSHOT_DIR names
// a folder. With TARVONEL_SCREENSHOT_SAMPLE naming a sample installation the windows run on a
// copy of its local data; otherwise on the test fixture.
#include "orderscreenfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderScreenFixture;

namespace {

// Adds a helper that puts order lines straight into the local database, so the grid and the
// running totals have rows to show in the pictures.
class OrderScreenshot : public OrderScreenFixture {
protected:
    // A few lines of real items for the new order, so that the grid shows something.
    void addLines(qint32 order)
    {
        // Takes the first items priced above zero in item-number order. If there are fewer than
        // four such items, fewer lines are written.
        db::Database db = local();
        db::Recordset items = db.openRecordset(
            "SELECT Item_Number, Description, Size, Pack, Sales_Category, Price1, Taxable FROM Inventory "
            "WHERE Price1 > 0 ORDER BY Item_Number",
            {}, true);
        for (int line = 1; line <= 4 && !items.eof(); ++line, items.moveNext()) {
            const double quantity = line == 3 ? -1 : line;
            test::insertRow(db, "Order_Detail",
                            {{"Order_Number", order},
                             {"Line_Number", line},
                             {"Item_Number", items.value(0)},
                             {"Description", items.value(1)},
                             {"Size", items.value(2)},
                             {"Pack", items.value(3)},
                             {"Sales_Category", items.value(4)},
                             {"Price", items.value(5)},
                             {"Quantity_Ordered", quantity},
                             {"Quantity_Shipped", quantity},
                             {"Taxable", items.value(6)},
                             {"OTP_Amount_State", line == 2 ? 0.35 : 0.0}});
        }
    }
};

TEST_F(OrderScreenshot, OrderScreenAndCustomerLookup)
{
    // Without a target folder the test only skips, so a normal run never writes images.
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    if (!sample.isEmpty()) {
        // useSample replaces the fixture's local database and order counter with writable copies
        // from the sample and then runs the start-up upgrade on them.
        useSample(sample);
    } else {
        // The fixture has no items of its own: a few, one of them dear, for the grid and the totals.
        db::Database db = local();
        // At 89.45, item 1201 is the dearest of these four. The large-totals step below picks it
        // as the item to add.
        test::insertRows(db, "Inventory",
                         {{{"Item_Number", 1201},
                           {"Description", "MARLBORO RED KS"},
                           {"Size", "KS"},
                           {"Pack", 10},
                           {"Sales_Category", 1},
                           {"Price1", 89.45},
                           {"Taxable", true}},
                          {{"Item_Number", 2205},
                           {"Description", "COCA COLA 20OZ"},
                           {"Size", "20OZ"},
                           {"Pack", 24},
                           {"Sales_Category", 3},
                           {"Price1", 21.60},
                           {"Taxable", true}},
                          {{"Item_Number", 3310},
                           {"Description", "DORITOS NACHO"},
                           {"Size", "2.75OZ"},
                           {"Pack", 12},
                           {"Sales_Category", 4},
                           {"Price1", 11.25},
                           {"Taxable", false}},
                          {{"Item_Number", 4402},
                           {"Description", "SLIM JIM ORIGINAL"},
                           {"Size", ".28OZ"},
                           {"Pack", 100},
                           {"Sales_Category", 4},
                           {"Price1", 26.00},
                           {"Taxable", false}}});
    }
    // A display without printers, as under Xvfb.
    t.printers.setNone();
    // Printing is turned off and the running total turned on before the screen is made, so
    // openScreen's load sees these settings.
    t.state.printingDisabled = true;
    t.state.options.showRunningTotal = true;

    // The window is shown and waited on until it is exposed, so that grab() captures painted
    // pixels rather than an empty frame.
    auto screen = openScreen();
    screen->show();
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));

    // Filled in by the lookup script and later compared with the header caption, to check that the
    // picked customer reached the order.
    QString chosen;
    // The script picks the third row (index 2), so the list must hold at least three rows. The
    // captured name is what the header is expected to start with.
    expectLookup([&](OrderLookup &lookup) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&lookup));
        auto *list = test::child<QListView>(lookup, "DBList1");
        ASSERT_GT(list->model()->rowCount(), 2);
        const QModelIndex third = list->model()->index(2, 0);
        list->setCurrentIndex(third);
        chosen = third.data().toString();
        // Lets the new current row be painted before the lookup is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(lookup.grab().save(dir + "/OrderLookup.png"));
        // Clicking Command1 closes the lookup, so expectLookup's script reports Closed instead of
        // Rejected.
        test::click(lookup, "Command1");
    });
    // F2 is New Order.
    QTest::keyClick(screen.get(), Qt::Key_F2);
    // If F2 did not bring up any modal, New Order is started through its menu item. Either way a
    // lookup is shown and the order is created.
    if (t.modal.shown.isEmpty())
        newOrder(*screen);
    // A current order of 0 would mean no order was started. Every step after this needs one.
    ASSERT_NE(screen->order().currentOrder(), 0);
    EXPECT_TRUE(screen->headerCaption(0).startsWith(chosen)) << screen->headerCaption(0).toStdString();

    // These rows are written behind the window's back. setOrderDetail reloads the grid from the
    // table, and refreshRunningTotal recomputes the totals from it.
    addLines(screen->order().currentOrder());
    screen->setOrderDetail();
    screen->refreshRunningTotal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(dir + "/frmOrderEntry.png"));

    // Large figures: each running total keeps to its own part of the frame. The dearest item is taken,
    // so that the test fixture (whose prices are small) has one as well as a sample installation.
    const qint64 item = local()
                            .scalar("SELECT Item_Number FROM Inventory WHERE Price1 > 0 "
                                    "ORDER BY Price1 DESC, Item_Number LIMIT 1")
                            .toLongLong();
    // The item must be found by the screen's item source, or addNewItem below could not price it.
    ASSERT_TRUE(screen->orderContext().itemSource().findItem(item));
    t.prompts.setStrict(false);
    // The order is told the highest line number now stored for it, because addLines wrote its rows
    // straight to the table.
    screen->order().setLastLine(local()
                                    .scalar("SELECT MAX(Line_Number) FROM Order_Detail WHERE Order_Number = ?",
                                            {screen->order().currentOrder()})
                                    .toInt());
    // With the fixture's items this adds 99999 × 89.45 = 8,944,910.55 on one line, which widens
    // every running total figure.
    ASSERT_TRUE(screen->addNewItem(item, 99999.0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(dir + "/frmOrderEntry_largeTotals.png"));
}

// A customer of a 40-character name (the number stays in sight) with a line of a million
// dollars (the extension shown whole).
TEST_F(OrderScreenshot, LongNameAndAMillionDollarLine)
{
    // Skipped like the other screenshot tests when no folder is named.
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    t.printers.setNone();
    t.state.printingDisabled = true;
    t.state.options.showRunningTotal = true;
    // Customer 101 is renamed before the screen opens, so the lookup and the header show the long
    // name.
    local().execute("UPDATE Customer SET C_Name = 'NORTHWAY CONVENIENCE STORE AND DELI #2' WHERE C_Number = 101");
    auto screen = openScreen();
    screen->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // typeCustomer switches to typed mode with F5 if the lookup is in list mode, enters 101 and
    // presses OK.
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    const qint32 order = screen->order().currentOrder();
    ASSERT_NE(order, 0);
    {
        db::Database db = local();
        test::insertRow(db, "Order_Detail",
                        {{"Order_Number", order},
                         {"Line_Number", 1},
                         {"Item_Number", 1201},
                         {"Description", "MARLBORO RED KS MASTER CASE"},
                         {"Size", "KS"},
                         {"Pack", 10},
                         {"Sales_Category", 1},
                         {"Price", 100192.5},
                         {"Quantity_Ordered", 10},
                         {"Quantity_Shipped", 10}});
        test::insertRow(db, "Order_Detail",
                        {{"Order_Number", order},
                         {"Line_Number", 2},
                         {"Item_Number", 1202},
                         {"Description", "RETURNED CASE"},
                         {"Size", "KS"},
                         {"Pack", 10},
                         {"Sales_Category", 1},
                         {"Price", 999999.99},
                         {"Quantity_Ordered", -9},
                         {"Quantity_Shipped", -9}});
    }
    // Reloads the grid and the totals from the rows just written, then lets them paint before the
    // grab.
    screen->setOrderDetail();
    screen->refreshRunningTotal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(dir + "/frmOrderEntry_longNameMillion.png"));
}

// The lookup with its optional frames: the filter and the price choice in list mode, the typed
// customer number in typed mode.
TEST_F(OrderScreenshot, CustomerLookupFrames)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    {
        db::Database db = local();
        // The pricing setting is changed in the database before the screen is opened and loaded.
        db.execute("UPDATE Settings SET Pricing_Option = 'QEM'");
    }
    // Turned on before openScreen, so the screen is made with this option set.
    t.state.options.allowInactive = true;
    auto screen = openScreen();
    expectLookup([&](OrderLookup &lookup) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&lookup));
        // The list-mode picture is taken with ACME MARKET highlighted.
        highlight(lookup, "ACME MARKET");
        EXPECT_TRUE(lookup.grab().save(dir + "/OrderLookupList.png"));
        // F5 switches the lookup to typed mode. The text entered is customer 102's alternate
        // number, which contains an apostrophe.
        pressKey(lookup, Qt::Key_F5);
        test::child<QLineEdit>(lookup, "Text1")->setText("O'B-2");
        QCoreApplication::processEvents();
        EXPECT_TRUE(lookup.grab().save(dir + "/OrderLookupTyped.png"));
        test::click(lookup, "Command1");
    });
    // The customer check after New Order shows that the typed alternate number O'B-2 resolved to
    // customer 102.
    newOrder(*screen);
    EXPECT_EQ(screen->order().currentCustomer(), 102);
}

} // namespace
