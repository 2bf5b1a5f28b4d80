/*
 * Tests of the order entry window, driven through OrderScreenFixture. Each test opens the screen,
 * either with openScreen or with an OrderEntryWindow plus showOrderScreen under the scripted modal
 * runner. It then checks widgets found by object name, rows in the local database, and what the
 * fixture recorded in t.modal.shown and t.prompts. A dialog the code will open modally must be
 * scripted beforehand: t.modal.expect for the screen itself, expectLookup for the customer lookup.
 * So each expectLookup comes before the call that opens the lookup (newOrder, Command3 or F2).
 * Settings in t.state are read when the screen loads, so tests set them before opening it.
 */
#include "orders/customerlistmodel.h"
#include "orders/orderlinesmodel.h"
#include "orderscreenfixture.h"
#include "platform/apperror.h"
#include "platform/ui/kepttaillabel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderScreenFixture;

namespace {

// The order screen opened with its Reports menu off, closed at once with Main Menu.
int closedWithPrintingOff(QDialog &dialog)
{
    // The check runs while the scripted runner holds the dialog open, so it sees the Reports menu
    // as the screen set it at opening, before anything else touches it.
    EXPECT_FALSE(test::child<QMenu>(dialog, "mnuReports")->menuAction()->isEnabled());
    test::click(dialog, "Command2");
    // Returning Closed reports that the script itself ended the dialog, so the runner does not
    // close it a second way.
    return test::ScriptedModalRunner::Closed;
}

TEST_F(OrderScreenFixture, MenusCarryTheirCaptionsAndKeys)
{
    auto screen = openScreen();
    EXPECT_EQ(screen->windowTitle(), "Order Entry");
    // An empty key means the action must have no shortcut, because the check compares against a
    // default QKeySequence; a stray shortcut on a captioned-only item fails the test.
    const struct {
        const char *name;
        const char *caption;
        QKeySequence key;
    } items[] = {
        {"mnuFileExit", "&Main Menu", {}},
        {"mnuNew", "&New Order", Qt::Key_F2},
        {"mnuRecall", "&Recall an Order", Qt::Key_F4},
        {"mnuPriceQuote", "Print Order Price Quote", {}},
        {"mnuInvoice", "Print &Invoice", Qt::Key_F8},
        {"mnuStatus", "Change Order Status", Qt::Key_F5},
        {"mnuDelete", "&Delete This Order", {}},
        {"mnuChangeLine", "Chan&ge Line", Qt::Key_F3},
        {"mnuDeleteLine", "Delete &Line", Qt::Key_F6},
        {"mnuSubT", "Display &Subtotal", Qt::Key_F12},
        {"mnuSubProf", "Display Subtotal w/Profit", Qt::CTRL | Qt::Key_F12},
        {"mnuOrderMessage", "Order Message", {}},
        {"mnuReceive", "Receive Items From Handheld", {}},
        {"mnuPayments", "Process Payments", Qt::CTRL | Qt::Key_P},
        {"mnuQuick", "Quick Item Entry", Qt::CTRL | Qt::Key_Q},
        {"mnuQAll", "Quick Item Entry (All Items - History Only)", Qt::CTRL | Qt::Key_H},
        {"mnuProd", "Customer Product List w/Ordering", {}},
        {"mnuDeals", "Deal Sheets", Qt::CTRL | Qt::Key_D},
        {"mnuCustInfo", "Customer Information", Qt::CTRL | Qt::Key_I},
        {"mnuMultiple", "Change Status for Multiple Orders", {}},
        {"mnuCustom", "Custom Pricing ON | OFF", Qt::Key_F9},
        {"mnuRunning", "Clear Running Total", Qt::CTRL | Qt::Key_T},
        {"mnu01", "Input Screen 01", Qt::SHIFT | Qt::Key_F1},
        {"mnu09", "Input Screen 09", Qt::SHIFT | Qt::Key_F9},
        {"mnu10", "Input Screen 10", Qt::SHIFT | Qt::Key_F11},
        {"mnuSortLine", "Sort by Line Number", {}},
        {"mnuSortCat", "Sort by Category/Description", {}},
        {"mnuAddExisting", "Add to Existing Line Item", {}},
        {"mnuAutoScan", "Auto Scan Qty = 1", {}},
        {"mnuEditQty", "Edit Quantities in Grid", {}},
        {"mnuHide", "Hide Shortcut Select", {}},
        {"mnuOrders", "Order Listing", {}},
        {"mnuRegister", "Invoice Register", {}},
        {"mnuPayList", "Payment Listing", {}},
    };
    for (const auto &item : items) {
        auto *action = test::child<QAction>(*screen, item.name);
        // Stops at the first missing action rather than dereferencing a null pointer in the checks
        // below.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption) << item.name;
        EXPECT_EQ(action->shortcut(), item.key) << item.name;
    }
    QStringList menus;
    for (const char *name : {"mnuFile", "mnuEdit", "mnuTools", "mnuSort", "mnuOptions", "mnuReports"})
        menus << test::child<QMenu>(*screen, name)->title();
    // The titles are compared as one list, so a failure prints every title; "Options" carries no
    // ampersand and so no Alt mnemonic.
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Tools", "&Sort", "Options", "&Reports"}));
    // Line-number order is the sort checked when the window opens.
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuSortLine")->isChecked());

    // The shortcut combo's entries are read in index order; entry 0 is the "Select an Option"
    // entry that another test shows does nothing.
    auto *shortcuts = test::child<QComboBox>(*screen, "Combo1");
    QStringList entries;
    for (int i = 0; i < shortcuts->count(); ++i)
        entries << shortcuts->itemText(i);
    EXPECT_EQ(entries, QStringList({"Select an Option", "Change Line", "Delete Line", "Quick Item Entry",
                                    "Quick Item Entry (All Items - History Only)"}));
    // The expected text is a constant, so this holds only while the fixture supplies a fixed
    // current day.
    EXPECT_EQ(test::child<QLabel>(*screen, "Label8")->text(), "Friday, March 15, 2024");
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(4)")->text(), "Count: 0");
    // The running-total value label stays hidden unless showRunningTotal is set, as the next test
    // shows by setting it.
    EXPECT_TRUE(test::child<QLabel>(*screen, "Label1(5)")->isHidden());
    // pickReport reports the printer setup taken at opening: the fixture's printer, sent to it,
    // one copy.
    EXPECT_EQ(screen->pickReport().printerName, "Test Printer");
    EXPECT_EQ(screen->pickReport().destination, ReportControl::Destination::Printer);
    EXPECT_EQ(screen->pickReport().copiesToPrinter, 1);
}

TEST_F(OrderScreenFixture, OptionsSetTheirCheckMarksAtLoad)
{
    // The flags are set before opening because the screen reads them at load; mnuAddExisting is
    // left unset and must stay unchecked.
    t.state.options.editQtyInGrid = true;
    t.state.options.autoScanQty = true;
    t.state.options.showRunningTotal = true;
    auto screen = openScreen();
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuEditQty")->isChecked());
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuAutoScan")->isChecked());
    EXPECT_FALSE(test::child<QAction>(*screen, "mnuAddExisting")->isChecked());
    EXPECT_FALSE(test::child<QLabel>(*screen, "Label1(5)")->isHidden());
    // A zero running total is shown as "$ .00", with no leading zero.
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(5)")->text(), "$ .00");
}

TEST_F(OrderScreenFixture, WithPrintingDisabledOpensWithoutPrinterSetUp)
{
    t.state.printingDisabled = true;
    // With printing off and no printer present, the screen must open without looking for a printer
    // and without any prompt.
    t.printers.setNone();
    t.modal.expect("frmOrderEntry", closedWithPrintingOff);
    OrderEntryWindow screen(t.context(), tables);
    screen.showOrderScreen();
    EXPECT_EQ(t.modal.shown, QStringList({"frmOrderEntry"}));
    EXPECT_TRUE(t.prompts.shown.empty());
    // With printing disabled the screen reports itself ready, yet no printer name is picked.
    EXPECT_TRUE(screen.printerReady());
    EXPECT_EQ(screen.pickReport().printerName, "");
}

// Printing was on at start-up, but no printer is there any more (a portable printer switched
// off): the screen says so once, as the first check does, and opens with printing off; the next
// opening says nothing more.
TEST_F(OrderScreenFixture, PrinterGoneSinceStartUpOpensTheScreenWithPrintingOff)
{
    // printerChecked says start-up already found a printer; setNone makes it disappear afterwards.
    t.state.printerChecked = true;
    t.printers.setNone();
    for (int opening = 0; opening < 2; ++opening) {
        t.modal.expect("frmOrderEntry", closedWithPrintingOff);
        OrderEntryWindow screen(t.context(), tables);
        screen.showOrderScreen();
        EXPECT_TRUE(screen.printerReady());
    }
    // Both openings reach the screen, but only one prompt is recorded: the first opening sets
    // printingDisabled, so the second takes the printing-off path and says nothing.
    EXPECT_EQ(t.modal.shown, QStringList({"frmOrderEntry", "frmOrderEntry"}));
    EXPECT_TRUE(t.state.printingDisabled);
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].title, "Error: 484");
    // The message uses \r\n pairs, giving one blank line between its two sentences.
    EXPECT_EQ(t.prompts.shown[0].text,
              "Printer Error (or no printers are available)\r\n\r\nPrinting options have been disabled");
}

// After a start-up that ended before its printer check, the order screen makes the check: with
// no printer it says so and opens with printing off.
TEST_F(OrderScreenFixture, PrinterCheckTheStartUpNeverMadeRunsAtOpening)
{
    // An unchecked printer makes the screen do the check itself, with the same result as a printer
    // that disappeared.
    t.state.printerChecked = false;
    t.printers.setNone();
    t.modal.expect("frmOrderEntry", closedWithPrintingOff);
    OrderEntryWindow screen(t.context(), tables);
    screen.showOrderScreen();
    EXPECT_EQ(t.modal.shown, QStringList({"frmOrderEntry"}));
    EXPECT_TRUE(t.state.printingDisabled);
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].title, "Error: 484");
    EXPECT_EQ(t.prompts.shown[0].text,
              "Printer Error (or no printers are available)\r\n\r\nPrinting options have been disabled");
}

// After a start-up that ended before it read the data folder, opening the order screen says
// what to correct instead of naming a file ''.
TEST_F(OrderScreenFixture, NoDataFolderGivesTheDataPathMessage)
{
    // An empty data path stands for a start-up that never read the data folder.
    t.state.localDatabasePath.clear();
    OrderEntryWindow screen(t.context(), tables);
    try {
        // showOrderScreen must throw; if it returns, the test is marked failed and the catch is
        // skipped.
        screen.showOrderScreen();
        ADD_FAILURE() << "the screen opened without a local database";
    } catch (const AppError &e) {
        // The error keeps the file-not-found number but carries a message that tells the user what
        // to correct.
        EXPECT_EQ(e.number(), AppError::FileNotFound);
        EXPECT_EQ(e.description(), "Data Path is not correct. Click 'Edit | Options'; set a valid data path; exit and "
                                   "restart the application.");
    }
    // Nothing was shown, so the throw comes before the dialog is run.
    EXPECT_TRUE(t.modal.shown.isEmpty());
}

TEST_F(OrderScreenFixture, MainMenuClearsAndCloses)
{
    // The whole script runs inside the modal run of the screen; its lookup is opened from there by
    // the New Order button.
    t.modal.expect("frmOrderEntry", [this](QDialog &dialog) {
        auto &screen = static_cast<OrderEntryWindow &>(dialog);
        expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
        test::click(screen, "Command3"); // New Order button
        // 1001 is the number the first new order gets in these tests; later orders follow as 1002.
        EXPECT_EQ(screen.order().currentOrder(), 1001);
        // Esc belongs to the input line; the window stays.
        screen.reject();
        EXPECT_TRUE(screen.isVisible());
        test::child<QAction>(screen, "mnuFileExit")->trigger();
        // Main Menu clears the current order to 0 and ends editing of the header before the window
        // closes.
        EXPECT_EQ(screen.order().currentOrder(), 0);
        EXPECT_FALSE(screen.order().headerForTests().editing());
        return test::ScriptedModalRunner::Closed;
    });
    OrderEntryWindow screen(t.context(), tables);
    screen.showOrderScreen();
    // The runner records dialogs in the order they opened: the screen first, then the lookup
    // opened from it.
    EXPECT_EQ(t.modal.shown, QStringList({"frmOrderEntry", "OrderLookup"}));
    // The header stays stored.
    EXPECT_EQ(headerRow(1001).value("C_Number"), "101");
}

TEST_F(OrderScreenFixture, ClearScreenKeepsARecalledInvoicedOrderWithChanges)
{
    // Route mode is set so the invoice rule applies to this order.
    t.state.options.routeMode = true; // invoices are printed in route-sales mode only
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    // As a recall of an invoiced order leaves it: the header carries its invoice number.
    screen->order().headerForTests().setValue("Invoice_Number", 5001);
    screen->setRecalledOrder(true);
    screen->order().markChanged();
    // Command6 is the clear-screen button; with changes on an invoiced order it refuses, keeps
    // order 1001 and shows one prompt.
    test::click(*screen, "Command6");
    EXPECT_EQ(screen->order().currentOrder(), 1001);
    EXPECT_EQ(t.prompts.texts(), QStringList({"Changes have been made to the current invoice.\rYou must re-print "
                                              "the invoice before proceeding."}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Invoice: Changes Made"}));

    // Once the invoice marks are cleared the same button clears the screen: order 0 and an empty
    // first header caption.
    screen->order().clearInvoiceMarks();
    test::click(*screen, "Command6");
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(screen->headerCaption(0), "");
}

TEST_F(OrderScreenFixture, ShortcutFrameAndItsHideButton)
{
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    auto *frame = test::child<QGroupBox>(*screen, "Frame3");
    EXPECT_FALSE(frame->isHidden());
    EXPECT_TRUE(frame->isEnabled());
    // With the combo on its first entry, the Command8 button neither acts nor prompts.
    test::click(*screen, "Command8"); // "Select an Option": nothing happens
    EXPECT_TRUE(t.prompts.shown.empty());
    // Command9 hides the shortcut frame and checks the matching menu item, so the two stay in
    // step.
    test::click(*screen, "Command9");
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuHide")->isChecked());

    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "102"); });
    newOrder(*screen);
    // Hiding lasts across orders: a new order does not show the frame again.
    EXPECT_TRUE(frame->isHidden());
}

TEST_F(OrderScreenFixture, SortChoiceRebindsTheGridAndLastsForTheWindow)
{
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    {
        db::Database db = local();
        // Lines are chosen so the two sorts differ: by line number 1, 2, 3; by category then
        // description (1,A)=3, (1,C)=2, (2,B)=1, giving 3, 2, 1.
        test::insertRows(db, "Order_Detail",
                         {{{"Order_Number", 1001}, {"Line_Number", 1}, {"Sales_Category", 2}, {"Description", "B"}},
                          {{"Order_Number", 1001}, {"Line_Number", 2}, {"Sales_Category", 1}, {"Description", "C"}},
                          {{"Order_Number", 1001}, {"Line_Number", 3}, {"Sales_Category", 1}, {"Description", "A"}}});
    }
    auto *grid = test::child<QTableView>(*screen, "DBGrid1");
    // Fatal mode aborts as soon as the grid's model breaks the model contract while the sort
    // rebinds it.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Column 0 of the grid holds the line number, so the list reads the row order as line numbers.
    auto lines = [&] {
        QStringList out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, 0).data().toString();
        return out;
    };
    test::child<QAction>(*screen, "mnuSortCat")->trigger();
    EXPECT_EQ(lines(), QStringList({"3", "2", "1"}));
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuSortCat")->isChecked());
    EXPECT_FALSE(test::child<QAction>(*screen, "mnuSortLine")->isChecked());

    // The next order keeps the choice.
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    // The query text is compared case for case, including the different spelling of "By" in the
    // two ORDER BY clauses.
    EXPECT_TRUE(screen->order().OrderDetail_SQL().endsWith("Order by Sales_Category, Description"));
    test::child<QAction>(*screen, "mnuSortLine")->trigger();
    EXPECT_TRUE(screen->order().OrderDetail_SQL().endsWith("Order By Line_Number"));
    // After the re-sort the grid is bound to order 1002, which has no lines, so the grid is empty.
    EXPECT_EQ(grid->model()->rowCount(), 0); // order 1002 has no lines

    // A new opening of the window starts in line order.
    auto again = openScreen();
    EXPECT_TRUE(test::child<QAction>(*again, "mnuSortLine")->isChecked());
}

TEST_F(OrderScreenFixture, PageDownMovesTheFocusToTheGrid)
{
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    // The screen reacts to the release of PageDown in the item box, so only a release event is
    // sent, delivered directly with no active window needed.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(test::child<QLineEdit>(*screen, "OInput"), &release);
    EXPECT_EQ(screen->focusWidget(), test::child<QTableView>(*screen, "DBGrid1"));
}

TEST_F(OrderScreenFixture, FunctionKeyTwoStartsANewOrder)
{
    auto screen = openScreen();
    screen->show();
    // A window-context shortcut such as F2 fires only in the active window, hence the activation
    // and the wait.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "102"); });
    QTest::keyClick(screen.get(), Qt::Key_F2);
    // Only the lookup is recorded, because openScreen did not show the screen through the modal
    // runner.
    EXPECT_EQ(t.modal.shown, QStringList({"OrderLookup"}));
    EXPECT_EQ(screen->order().currentCustomer(), 102);
}

TEST_F(OrderScreenFixture, CustomerListModelPassesTheModelTester)
{
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) {
        auto *list = test::child<QListView>(lookup, "DBList1");
        // The tester watches the lookup's list model while the script reads it and while getData
        // runs.
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->index(row, 0).data().toString();
        EXPECT_EQ(names, QStringList({"ACME MARKET", "O'BRIEN'S DELI", "ZED GAS"}));
        // Display text holds the customer name; NumberRole carries the customer number, 102 for
        // the second row.
        EXPECT_EQ(list->model()->index(1, 0).data(CustomerListModel::NumberRole).toInt(), 102);
        lookup.getData();
        test::click(lookup, "Command2");
    });
    newOrder(*screen);
}

} // namespace

// While the shortcut frame shows, the grid ends above it, so no row is hidden under the frame;
// hidden again, the grid has its whole height back.
TEST_F(OrderScreenFixture, ShortcutFrameHidesNoGridRow)
{
    auto screen = openScreen();
    auto *grid = test::child<QTableView>(*screen, "DBGrid1");
    auto *frame = test::child<QGroupBox>(*screen, "Frame3");
    // Measured before any order, while the frame is hidden, as the height to come back to.
    const int fullHeight = grid->height();
    expectLookup([](OrderLookup &lookup) { test::click(lookup, "Command1"); });
    newOrder(*screen);
    ASSERT_TRUE(frame->isVisibleTo(screen.get()));
    // Grid bottom at or above the frame's top means no grid row sits under the frame.
    EXPECT_LE(grid->geometry().bottom(), frame->geometry().top());
    // The shortened grid must still show more than four rows of default height.
    EXPECT_GT(grid->height(), 4 * grid->verticalHeader()->defaultSectionSize());

    test::click(*screen, "Command9"); // Hide
    EXPECT_FALSE(frame->isVisibleTo(screen.get()));
    EXPECT_EQ(grid->height(), fullHeight);
}

// What the screen shows keeps to its place: the shortcut controls inside their frame and below its
// caption, a six-figure extension whole in its column, the care-of line clear of the order's
// figures, the item's figures dark in the boxes that cannot be typed into.
TEST_F(OrderScreenFixture, TextsAndControlsKeepToTheirPlaces)
{
    auto screen = openScreen();
    auto *frame = test::child<QGroupBox>(*screen, "Frame3");
    // contentsRect excludes the group box border and caption, so each control must lie below the
    // caption and inside the frame.
    for (const char *name : {"Combo1", "Command8", "Command9"})
        EXPECT_TRUE(frame->contentsRect().contains(test::child<QWidget>(*frame, name)->geometry())) << name;

    auto *grid = test::child<QTableView>(*screen, "DBGrid1");
    const int extension = 12;
    // Column 12 is checked here with 8 pixels of room added to the widest negative six-figure
    // amount.
    EXPECT_LE(grid->fontMetrics().horizontalAdvance("($999,999.99)") + 8, grid->columnWidth(extension));

    auto *careOfLabel = test::child<QLabel>(*screen, "CLabel(1)");
    // The label must be wide enough for a long phone and care-of line without cutting it.
    EXPECT_LE(careOfLabel->fontMetrics().horizontalAdvance("Phone: 518-555-0199   C/O: VINCENT J. KOWALSKI SR."),
              careOfLabel->width());
    const QRect careOf = careOfLabel->geometry();
    // Only labels that are direct children of Frame2, other than the care-of label itself, are
    // checked for overlap.
    for (QLabel *label : screen->findChildren<QLabel *>()) {
        if (label->objectName() != "CLabel(1)" && label->parentWidget() == test::child<QWidget>(*screen, "Frame2")) {
            EXPECT_FALSE(careOf.intersects(label->geometry())) << label->objectName().toStdString();
        }
    }

    for (const char *name : {"OInput", "lblSize", "lblDescription", "OinputPrice"}) {
        const QColor text = test::child<QLineEdit>(*screen, name)->palette().color(QPalette::Disabled, QPalette::Text);
        // QColor lightness runs 0 to 255; below 100 keeps the disabled text dark enough to read.
        EXPECT_LT(text.lightness(), 100) << name;
    }
}

// A text put into a box of the input line shows from its first character.
TEST_F(OrderScreenFixture, InputLineShowsTextsFromTheirStart)
{
    auto screen = openScreen();
    for (const char *name : {"lblDescription", "lblSize", "OinputPrice"}) {
        auto *box = test::child<QLineEdit>(*screen, name);
        // QLineEdit::setText leaves the cursor at the end, which scrolls a long text to its tail;
        // position 0 means the screen moves it back to the start.
        box->setText("NCH HAND BEEF JERKY TERIYAKI 3.25 OZ");
        EXPECT_EQ(box->cursorPosition(), 0) << name;
    }
}

// The running count and value stay whole and apart at any size: each fits its own label.
TEST_F(OrderScreenFixture, LargeRunningTotalsFitTheirLabels)
{
    t.state.options.showRunningTotal = true;
    auto screen = openScreen();
    auto *count = test::child<QLabel>(*screen, "Label1(4)");
    auto *dollars = test::child<QLabel>(*screen, "Label1(5)");
    const QFont normal = count->font();
    // The largest line the boxes accept (quantity 999999 at a price of 99999999), five times.
    {
        db::Database db = local();
        // Order 0 is the current order while none is started. Five lines of 999999 at 99999999
        // give a count of 4999995 and a value of 5 × 99999899000001 = 499999495000005.
        for (int line = 1; line <= 5; ++line)
            test::insertRows(
                db, "Order_Detail",
                {{{"Order_Number", 0}, {"Line_Number", line}, {"Quantity_Ordered", 999999}, {"Price", 99999999}}});
    }
    screen->refreshRunningTotal();
    EXPECT_EQ(count->text(), "Count: 4999995");
    EXPECT_EQ(dollars->text(), "$ 499999495000005.00");
    // Each text must fit its own label's content width, and the labels must not overlap, even at
    // this size.
    for (QLabel *label : {count, dollars})
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
    EXPECT_FALSE(count->geometry().intersects(dollars->geometry()));

    // Back to small values, the normal font again.
    {
        db::Database db = local();
        // Emptying the table brings the totals back to small values, so the label font must return
        // to the one it had before.
        db.execute("DELETE FROM Order_Detail");
    }
    screen->refreshRunningTotal();
    EXPECT_EQ(count->font(), normal);
}

// The box with the focus is cyan; the one it has left is back to the style's colour.
TEST_F(OrderScreenFixture, TheBoxWithTheFocusIsCyan)
{
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto *item = test::child<QLineEdit>(*screen, "OInput");
    auto *quantity = test::child<QLineEdit>(*screen, "OInputQ");
    // The quantity box is enabled by hand so that it can take the focus.
    quantity->setEnabled(true);
    // The sample is taken mid-width, four pixels above the bottom edge, so it reads the box fill
    // rather than text.
    auto inside = [](QLineEdit *box) { return box->grab().toImage().pixelColor(box->width() / 2, box->height() - 4); };
    // The two boxes swap roles so each is checked both with the focus and after losing it.
    for (auto [focused, other] : {std::pair{item, quantity}, std::pair{quantity, item}}) {
        focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focused);
        EXPECT_EQ(inside(focused), QColor(Qt::cyan)) << focused->objectName().toStdString();
        EXPECT_NE(inside(other), QColor(Qt::cyan)) << other->objectName().toStdString();
    }
}

// Alt with a letter that is no shortcut of the screen types nothing into the item box; the
// screen's keys still work (F2, New Order, once the screen is cleared).
TEST_F(OrderScreenFixture, AltLettersTypeNothingAndShortcutsStillWork)
{
    auto screen = openScreen();
    screen->show();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    ASSERT_EQ(screen->order().currentOrder(), 1001);
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto *item = test::child<QLineEdit>(*screen, "OInput");
    ASSERT_TRUE(item->isEnabled());
    item->setFocus();
    item->setText("12");
    // Alt with several letters, Alt with Shift, and Alt sent to the window itself must all leave
    // the typed "12" unchanged.
    for (Qt::Key key : {Qt::Key_Z, Qt::Key_Q, Qt::Key_W})
        QTest::keyClick(item, key, Qt::AltModifier);
    QTest::keyClick(item, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(screen->windowHandle(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(item->text(), "12");
    test::click(*screen, "Command6");
    // The screen is activated again before F2, since the shortcut fires only in the active window.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "102"); });
    QTest::keyClick(screen.get(), Qt::Key_F2);
    EXPECT_EQ(screen->order().currentCustomer(), 102);
}

// A long customer name gives way on the header's first line: the customer's number stays in
// sight, whole, within the line.
TEST_F(OrderScreenFixture, CustomerNumberStaysInSightAfterALongName)
{
    {
        db::Database db = local();
        // A 40-character name is long enough to overflow the header's first line.
        db.execute("UPDATE Customer SET C_Name = ? WHERE C_Number = 101", {QString(40, QLatin1Char('W'))});
    }
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    auto *line = test::child<QLabel>(*screen, "CLabel(0)");
    // text keeps the full string; shownText is what the label draws after shortening it.
    EXPECT_EQ(line->text(), QString(40, QLatin1Char('W')) + " : 101");
    const QString shown = static_cast<KeptTailLabel *>(line)->shownText();
    EXPECT_TRUE(shown.endsWith(" : 101")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("WWW")) << shown.toStdString();
    // The shortened text keeps the start of the name and the whole " : 101" tail, and fits the
    // content width.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
    // A short name is shown whole.
    test::click(*screen, "Command6");
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "102"); });
    newOrder(*screen);
    // A short name needs no shortening, so the shown text equals the full text.
    EXPECT_EQ(static_cast<KeptTailLabel *>(line)->shownText(), "O'BRIEN'S DELI : 102");
}

// The grid's Extension column shows a seven-figure amount in parentheses whole, within the
// style's margins, with the grid still inside its design width.
TEST_F(OrderScreenFixture, ExtensionColumnHoldsASevenFigureAmount)
{
    auto screen = openScreen();
    auto *grid = test::child<QTableView>(*screen, "DBGrid1");
    // The margin on each side is the style's focus-frame margin plus one pixel.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // The amount plus a margin on both sides must fit in the column, leaving one pixel to spare.
    EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance("($9,999,999.99)") + 2 * margin,
              grid->columnWidth(OrderLinesModel::ExtensionColumn) - 1);
    int columns = 0;
    for (int c = 0; c < OrderLinesModel::ColumnCount; ++c)
        columns += grid->columnWidth(c);
    // The summed column widths must fit inside the frame with room for a vertical scroll bar, so
    // no horizontal scrolling is needed.
    EXPECT_LE(columns, grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width());
    // The description column must be at least as wide as the item column.
    EXPECT_GE(grid->columnWidth(OrderLinesModel::DescriptionColumn), grid->columnWidth(OrderLinesModel::ItemColumn));
}
