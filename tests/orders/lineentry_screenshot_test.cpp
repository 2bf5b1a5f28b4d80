// Pictures of line entry, taken when TARVONEL_SCREENSHOT_DIR names a folder: a new order on the
// sample installation (TARVONEL_SCREENSHOT_SAMPLE) with an item typed by number and one by UPC,
// an order of fifteen lines under the shortcut list with the longest description on the input
// line, and the description lookup and promotion choice on the test fixture.
#include "lineentryfixture.h"
#include "orders/openorder.h"
#include "orders/orderlinesmodel.h"
#include "orders/windows/orderlookupitem.h"
#include "shared/optionsloader.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::LineEntryFixture;

namespace {

class LineEntryScreenshot : public LineEntryFixture {
protected:
    void SetUp() override
    {
        // The check comes before LineEntryFixture::SetUp, so a skipped test sets up nothing.
        m_dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
        if (m_dir.isEmpty())
            GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
        LineEntryFixture::SetUp();
        // A display without printers, as under Xvfb.
        t.printers.setNone();
        // Printing is switched off as well, so no part of the screen reaches for a printer.
        t.state.printingDisabled = true;
    }

    // The sample's local database, order counter and options in the fixture's folders.
    void useSampleWithOptions(const QString &sampleRoot)
    {
        useSample(sampleRoot);
        // Copies the sample's options file into the fixture's data folder, where the loader below
        // reads it.
        copyWritable(sampleRoot + "/data/remote_options.txt", folders.dataPath() + "remote_options.txt");
        // Any tmpitems.txt left in the data folder is removed before the options are loaded.
        QFile::remove(folders.dataPath() + "tmpitems.txt");
        OptionsLoader options(t.state);
        // Order matters: defaults first, then the options file, then the database options.
        options.setDefaults();
        options.loadOptions();
        options.loadOptionsDB();
    }

    QString m_dir;
};

// An item the customer pays at a price level of its own (no contract, special, discount or tax
// in the way), with the price that level gives.
struct LevelItem {
    qint64 item = 0;
    QString upc;
    int level = 0;
    Currency price;
    Currency deposit;
};

// Lists, in item order, the items the customer pays at price level 2, 3 or 4 with no price
// adjustment, special, authorization, cigarette promo code or price subclass, active and with a
// UPC.
QList<LevelItem> levelItems(db::Database &db, qint64 customer)
{
    QList<LevelItem> out;
    // Columns: 0 item, 1 UPC printed as digits with no decimals, 2 level, 3 to 5 Price2 to Price4,
    // 6 Price1, 7 BaseCost, 8 DepositAmount.
    db::Recordset rows = db.openRecordset(
        "SELECT i.Item_Number, printf('%.0f', i.upc_number), p.Price_Level, i.Price2, i.Price3, i.Price4, i.Price1, "
        "i.BaseCost, i.DepositAmount FROM Inventory i JOIN Cust_Pricing p ON p.Price_Class = i.Price_Class "
        "WHERE p.C_Number = ? AND p.Price_Level BETWEEN 2 AND 4 AND p.Price_Adjustment = 0 AND "
        "i.Sales_Category <> 1 AND i.I_Field02 = 0 AND i.Cig_Promo_Code = 0 AND i.i_inactive = 0 AND "
        "i.upc_number > 0 AND (i.Price_Subclass IS NULL OR i.Price_Subclass = '') AND "
        "NOT EXISTS (SELECT 1 FROM Inventory_Specials s WHERE s.Item_Number = i.Item_Number) AND "
        "NOT EXISTS (SELECT 1 FROM Cust_Authorized a WHERE a.C_Number = p.C_Number AND a.Item_Number = i.Item_Number) "
        "ORDER BY i.Item_Number",
        {customer}, true);
    for (; !rows.eof(); rows.moveNext()) {
        LevelItem li;
        li.item = rows.value(0).toLongLong();
        li.upc = rows.value(1).toString();
        li.level = rows.value(2).toInt();
        // Level plus one picks the level's column: level 2 reads column 3, Price2; level 4 reads
        // column 5, Price4.
        li.price = Currency::fromVariant(rows.value(1 + li.level));
        const Currency list = Currency::fromVariant(rows.value(6));
        // Skips an item whose level price is empty, zero, equal to Price1 or below BaseCost, so a
        // line priced at Price1 would not match.
        if (rows.value(1 + li.level).isNull() || li.price.isZero() || li.price == list ||
            li.price < Currency::fromVariant(rows.value(7)))
            continue;
        li.deposit = Currency::fromVariant(rows.value(8));
        out << li;
    }
    return out;
}

TEST_F(LineEntryScreenshot, ItemsByNumberAndUpcAtTheCustomersLevel)
{
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    if (sample.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_SAMPLE is not set";
    useSampleWithOptions(sample);
    // The sample's item codes are whole UPC-A codes without their leading zero: the whole-code
    // mode finds them.
    t.state.checkDigitMode = 2;

    // A customer priced by levels, without a pricing account, contract-only list or case discounts.
    qint64 customer = 0;
    QList<LevelItem> items;
    {
        db::Database db = local();
        db::Recordset customers = db.openRecordset(
            "SELECT C_Number FROM Customer WHERE C_PricingAccount = 0 AND C_CaseDiscount = 0 AND C_AuthorizedOnly = 0 "
            "AND NOT C_Inactive AND C_Number IN (SELECT C_Number FROM Cust_Pricing) ORDER BY C_Number",
            {}, true);
        // Stops at the first customer with two such items; if none has two, the last customer's
        // shorter list fails the assertion below.
        for (; !customers.eof() && items.size() < 2; customers.moveNext()) {
            customer = customers.value(0).toLongLong();
            items = levelItems(db, customer);
        }
    }
    ASSERT_GE(items.size(), 2) << "no customer of the sample pays two items at a level of its own";
    const LevelItem byNumber = items.first();
    const LevelItem byUpc = items.last();

    auto screen = openScreen();
    screen->show();
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // The scripted customer lookup types the chosen customer's number when newOrder opens it.
    expectLookup([customer](OrderLookup &lookup) { typeCustomer(lookup, QString::number(customer)); });
    newOrder(*screen);
    ASSERT_NE(screen->order().currentOrder(), 0);
    // Cleared so the check below sees only messages from the two entries.
    t.prompts.clear();

    enter(*screen, QString::number(byNumber.item), "2");
    // The UPC is typed as the printed digits read above; checkDigitMode 2 finds the item by that
    // whole code.
    enter(*screen, byUpc.upc, "3");
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    QCoreApplication::processEvents();

    const auto first = lineRow(screen->order().currentOrder(), 1);
    const auto second = lineRow(screen->order().currentOrder(), 2);
    EXPECT_EQ(first.value("Item_Number"), QString::number(byNumber.item));
    EXPECT_EQ(Currency::fromString(first.value("Price")), byNumber.price) << "level " << byNumber.level;
    EXPECT_EQ(second.value("Item_Number"), QString::number(byUpc.item));
    EXPECT_EQ(Currency::fromString(second.value("Price")), byUpc.price) << "level " << byUpc.level;

    // Deposit is added to each unit: at 1.00 plus 0.10 for two and 2.00 for three, the total is
    // 2.20 + 6.00 = 8.20.
    const Currency total = (byNumber.price + byNumber.deposit) * 2 + (byUpc.price + byUpc.deposit) * 3;
    EXPECT_EQ(screen->order().runningTotalDollars(), total);
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(5)")->text(), "$ " + OpenOrder::dotZeroZero(total));
    // The count is the units, 2 + 3, not the 2 lines.
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(4)")->text(), "Count: 5");
    EXPECT_EQ(screen->linesModel().rowCount(), 2);
    EXPECT_TRUE(screen->grab().save(m_dir + "/frmOrderEntry_lines.png"));
}

// Fifteen lines with the shortcut list shown: the grid ends above the list, so scrolled to its
// end every line shows whole; the item with the sample's longest description, typed on the input
// line, shows its description from the first character.
TEST_F(LineEntryScreenshot, FifteenLinesUnderTheShortcutsAndALongDescription)
{
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    if (sample.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_SAMPLE is not set";
    useSampleWithOptions(sample);
    t.state.checkDigitMode = 2;
    t.state.options.showRunningTotal = true;

    auto screen = openScreen();
    screen->show();
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // This time the customer lookup is closed with Command1 instead of a customer being typed.
    expectLookup([](OrderLookup &lookup) { test::click(lookup, "Command1"); });
    newOrder(*screen);
    ASSERT_NE(screen->order().currentOrder(), 0);
    t.prompts.clear();

    QString longest;
    QString longestDescription;
    {
        db::Database db = local();
        // The first fifteen active priced items are written into Order_Detail directly, each line
        // ordering its own line number, 1 to 15.
        db::Recordset items = db.openRecordset(
            "SELECT Item_Number, Description, Size, Pack, Sales_Category, Price1, Taxable FROM Inventory "
            "WHERE Price1 > 0 AND NOT i_inactive ORDER BY Item_Number LIMIT 15",
            {}, true);
        for (int line = 1; !items.eof(); ++line, items.moveNext()) {
            test::insertRow(db, "Order_Detail",
                            {{"Order_Number", screen->order().currentOrder()},
                             {"Line_Number", line},
                             {"Item_Number", items.value(0)},
                             {"Description", items.value(1)},
                             {"Size", items.value(2)},
                             {"Pack", items.value(3)},
                             {"Sales_Category", items.value(4)},
                             {"Price", items.value(5)},
                             {"Quantity_Ordered", line},
                             {"Quantity_Shipped", line},
                             {"Taxable", items.value(6)}});
        }
        // Ties on the longest trimmed description go to the lowest item number.
        db::Recordset item = db.openRecordset("SELECT Item_Number, Description FROM Inventory WHERE NOT i_inactive "
                                              "ORDER BY length(trim(Description)) DESC, Item_Number LIMIT 1",
                                              {}, true);
        ASSERT_FALSE(item.eof());
        longest = item.value(0).toString();
        longestDescription = item.value(1).toString().trimmed();
    }
    // The lines were written behind the screen, so the grid and running total are reloaded before
    // counting.
    screen->setOrderDetail();
    screen->refreshRunningTotal();
    ASSERT_EQ(screen->linesModel().rowCount(), 15);

    enter(*screen, longest);
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    QCoreApplication::processEvents();

    auto *description = test::child<QLineEdit>(*screen, "lblDescription");
    EXPECT_EQ(description->text().trimmed(), longestDescription);
    // The cursor at 0 keeps the start of the long description in view.
    EXPECT_EQ(description->cursorPosition(), 0);
    auto *grid = test::child<QTableView>(*screen, "DBGrid1");
    auto *shortcuts = test::child<QGroupBox>(*screen, "Frame3");
    ASSERT_TRUE(shortcuts->isVisible());
    const QRect gridOnScreen(grid->mapTo(screen.get(), QPoint(0, 0)), grid->size());
    const QRect shortcutsOnScreen(shortcuts->mapTo(screen.get(), QPoint(0, 0)), shortcuts->size());
    // Compared in the screen's coordinates, so the grid must end where the shortcut frame begins.
    EXPECT_FALSE(gridOnScreen.intersects(shortcutsOnScreen));
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    // Row 14 is the last of the fifteen lines; after scrolling it must fit wholly inside the
    // viewport.
    const QRect last = grid->visualRect(grid->model()->index(14, 0));
    EXPECT_TRUE(grid->viewport()->rect().contains(last)) << "the last line is not shown whole";
    EXPECT_TRUE(screen->grab().save(m_dir + "/frmOrderEntry_15lines.png"));
}

TEST_F(LineEntryScreenshot, DescriptionLookupAndPromotionChoice)
{
    {
        db::Database db = local();
        // Uses the fixture's data, not the sample, so this test needs only the screenshot folder.
        db.execute("UPDATE Inventory SET inventory_onhand = 12, inventory_UnitsOnHand = 3, Item_Message = "
                   "'SHIPS IN DISPLAY CARTON OF 36' WHERE Item_Number = 1002");
    }
    QDir().mkpath(folders.dataPath() + "PDF");
    // A one-line file named after item 1002 in the data folder's PDF subfolder, holding only the
    // PDF header.
    QFile sheet(folders.dataPath() + "PDF/1002.pdf");
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("%PDF-1.4\n");
    sheet.close();

    auto screen = screenWithOrder();
    screen->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    t.modal.expect("OrderLookupItem", [&](QDialog &dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(m_dir + "/OrderLookupItem.png"));
        // Command1 hands item 1002 back, checked on the item box below.
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    enter(*screen, "CANDY");
    ASSERT_EQ(test::child<QLineEdit>(*screen, "OInput")->text(), "1002");
    t.modal.expect("OrderPromotion", [&](QDialog &dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.grab().save(m_dir + "/OrderPromotion.png"));
        // Accepting without a choice, just after the picture, closes the promotion dialog.
        return int(QDialog::Accepted);
    });
    test::child<QLineEdit>(*screen, "OInputQ")->setText("2P");
    test::click(*screen, "Command5");
    enter(*screen, "1001");
    // The quantity is typed but not submitted, so the picture shows the input line filled.
    test::child<QLineEdit>(*screen, "OInputQ")->setText("3");
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(m_dir + "/frmOrderEntry_input.png"));
}

} // namespace
