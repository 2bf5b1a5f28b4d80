/*
 * Tests how the order entry window starts a new order: finding the customer in its lookup, the
 * header row and captions it writes, searches that find nothing, taking a number from the order
 * counter file, and holding the new order against other copies. Most tests open the screen, give
 * expectLookup a callback that works the lookup window while newOrder runs, then check the window,
 * the stored header and the prompts recorded in t.prompts. The counter file starts at 1000, so the
 * first order taken is 1001, and a counter still at 1000 afterwards shows that no number was
 * spent.
 */
#include "orders/orderrecordlock.h"
#include "orderscreenfixture.h"
#include "platform/apperror.h"
#include "support/actingprompts.h"
#include "support/counterholder.h"

#include <QLabel>
#include <QRadioButton>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tarvonel;
using test::OrderScreenFixture;

namespace {

// Gives the header caption at the given index; the header test reads indexes 0 to 9 with it.
QString caption(const OrderEntryWindow &screen, int index)
{
    return screen.headerCaption(index);
}

// ---- Finding the customer ---------------------------------------------------------------

struct FindCase {
    // Also becomes the test's name through the instantiation's name lambda.
    const char *name;
    bool typed;       // typed mode (F5) or the list
    const char *text; // the typed text, or the name highlighted in the list
    // The customer number the new order must end up with.
    int customer;
};

class OrderNewOrderFind : public OrderScreenFixture, public ::testing::WithParamInterface<FindCase> {};

// Each way of choosing a customer must give the same result: order 1001 for that customer, with no
// box shown and the lookup closed.
TEST_P(OrderNewOrderFind, OpensTheOrderForTheCustomer)
{
    const FindCase &c = GetParam();
    auto screen = openScreen();
    // The lambda holds c by reference; GetParam's case outlives newOrder, during which the
    // callback runs.
    expectLookup([&c](OrderLookup &lookup) {
        if (c.typed) {
            typeCustomer(lookup, c.text);
        } else {
            highlight(lookup, c.text);
            // Command1 is the lookup's OK, which takes the highlighted customer.
            test::click(lookup, "Command1");
        }
    });
    newOrder(*screen);

    // On failure the texts of any boxes shown are printed.
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(screen->isNewOrder());
    EXPECT_EQ(screen->order().currentOrder(), 1001);
    EXPECT_EQ(screen->order().currentCustomer(), c.customer);
    // The screen's own counter value matches the order number it took.
    EXPECT_EQ(screen->order().myOrderCounter(), 1001);
    EXPECT_EQ(headerRow(1001).value("C_Number"), QString::number(c.customer));
    // The counter file on disk has moved from 1000 to the number given out.
    EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1001);
    EXPECT_FALSE(screen->lookupWindow()->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget *>("FrameInput")->isHidden());
}

// Blanks around a number are dropped (" 102 " finds 102), alternate numbers match in any case
// ("alt-7" finds ALT-7's customer 101), and apostrophes in a typed alternate number or phone must
// not break the search.
INSTANTIATE_TEST_SUITE_P(Ways, OrderNewOrderFind,
                         ::testing::Values(FindCase{"ByName", false, "O'BRIEN'S DELI", 102},
                                           FindCase{"ByNumber", true, "101", 101},
                                           FindCase{"ByNumberWithBlanks", true, " 102 ", 102},
                                           FindCase{"ByAlternateNumber", true, "ALT-7", 101},
                                           FindCase{"ByAlternateNumberWithApostrophe", true, "O'B-2", 102},
                                           FindCase{"ByAlternateNumberAnyCase", true, "alt-7", 101},
                                           FindCase{"ByPhone", true, "518-555-0101", 101},
                                           FindCase{"ByPhoneWithApostrophe", true, "518'555-0102", 102}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The header row as written ----------------------------------------------------------

struct HeaderCase {
    const char *name;
    bool route;
    int customer;
    // Only the fields that vary by case; they are merged over the base map in the test.
    QMap<QString, QString> expected; // fields that differ from the table's defaults
    // Expected in index order; the test compares the whole list.
    QStringList captions;            // CLabel(0) to CLabel(9)
};

class OrderNewOrderHeader : public OrderScreenFixture, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(OrderNewOrderHeader, WritesTheExactRow)
{
    const HeaderCase &c = GetParam();
    // Route mode changes where the salesperson, truck and stop come from, as the second case
    // shows.
    t.state.options.routeMode = c.route;
    auto screen = openScreen();
    expectLookup([&c](OrderLookup &lookup) { typeCustomer(lookup, QString::number(c.customer)); });
    newOrder(*screen);

    // Fields expected the same in every case; order 1001 is the first after the counter's 1000.
    QMap<QString, QString> expected{
        {"Order_Number", "1001"}, {"Order_Date", "2024-03-15 00:00:00"},
        {"CashFlag", "0"},        {"Invoice_Number", "0"},
        {"Wand_Order", "0"},      {"Message", "<null>"},
        {"Reference", "<null>"},  {"Total_Pieces", "0"},
        {"Bundles", "0"},
    };
    // A case's field replaces the base value or adds a field, so a case lists only what differs.
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
        expected[it.key()] = it.value();
    // The whole rows are compared, so any field missing from or added to either side fails.
    EXPECT_EQ(headerRow(1001), expected);

    QStringList captions;
    for (int i = 0; i <= 9; ++i)
        captions << caption(*screen, i);
    EXPECT_EQ(captions, c.captions);
    // The header row stays in edit while the order is open.
    EXPECT_TRUE(screen->order().header().editing());
}

// Captions 5 and 6 follow C_Truck and C_Stop and caption 7 the order number; in route mode the row
// shows salesperson 7, truck 907 and stop 0 instead of customer 101's own 1, 12 and 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, OrderNewOrderHeader,
    ::testing::Values(HeaderCase{"CustomerRowOutsideRouteMode",
                                 false,
                                 101,
                                 {{"C_Number", "101"},
                                  {"S_Number", "1"},
                                  {"S_Name", "House Account"},
                                  {"C_Truck", "12"},
                                  {"C_Stop", "3"},
                                  {"TaxCode", "1"},
                                  {"countyCode", "2"},
                                  {"cityCode", "5"},
                                  {"TaxRate", "0.04"}},
                                 {"ACME MARKET : 101", "Phone: 518-555-0101   C/O: J. SMITH", "12 ELM ST", "ALBANY",
                                  "NY", "12", "3", "1001", "3/15/2024", "0"}},
                      HeaderCase{"SalespersonTruckAndStopInRouteMode",
                                 true,
                                 101,
                                 {{"C_Number", "101"},
                                  {"S_Number", "7"},
                                  {"S_Name", "ROUTE SEVEN"},
                                  {"C_Truck", "907"},
                                  {"C_Stop", "0"},
                                  {"TaxCode", "1"},
                                  {"countyCode", "2"},
                                  {"cityCode", "5"},
                                  {"TaxRate", "0.04"}},
                                 {"ACME MARKET : 101", "Phone: 518-555-0101   C/O: J. SMITH", "12 ELM ST", "ALBANY",
                                  "NY", "907", "0", "1001", "3/15/2024", "0"}},
                      // No Salesman row gives "Invalid"; a tax code without a rate gives 0; Null county and
                      // city codes count as 0.
                      HeaderCase{"MissingSalespersonRateAndCodes",
                                 false,
                                 102,
                                 {{"C_Number", "102"},
                                  {"S_Number", "5"},
                                  {"S_Name", "Invalid"},
                                  {"C_Truck", "4"},
                                  {"C_Stop", "11"},
                                  {"TaxCode", "9"},
                                  {"countyCode", "0"},
                                  {"cityCode", "0"},
                                  {"TaxRate", "0"}},
                                 {"O'BRIEN'S DELI : 102", "Phone: 518'555-0102", "9 MAIN ST", "TROY", "NY", "4", "11",
                                  "1001", "3/15/2024", "0"}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Searches that find nothing -------------------------------------------------------

struct MissCase {
    const char *name;
    const char *text;
    bool activeOnly;
    // An empty message means no box may be shown; title is then empty as well.
    const char *message; // "" when no box is shown
    const char *title;
};

class OrderNewOrderMiss : public OrderScreenFixture, public ::testing::WithParamInterface<MissCase> {};

TEST_P(OrderNewOrderMiss, KeepsTheLookupOpenWithoutAnOrder)
{
    const MissCase &c = GetParam();
    // allowInactive shows the lookup's customer filter (see the all-customers test below) whose
    // default list leaves inactive customers out; only the inactive case sets it.
    t.state.options.allowInactive = c.activeOnly;
    auto screen = openScreen();
    bool stillOpen = false;
    // Visibility is read inside the callback, while the lookup is still up after the failed
    // search.
    expectLookup([&](OrderLookup &lookup) {
        typeCustomer(lookup, c.text);
        stillOpen = lookup.isVisible();
    });
    newOrder(*screen);

    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(screen->isNewOrder());
    // No order was opened and no header stored for any miss.
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(headerCount(), 0);
    // QString of "" is empty, so these cases must leave t.prompts.shown empty.
    if (QString(c.message).isEmpty()) {
        EXPECT_TRUE(t.prompts.shown.empty());
    } else {
        // Exactly one box, with the case's text and title.
        ASSERT_EQ(t.prompts.shown.size(), 1u);
        EXPECT_EQ(t.prompts.shown[0].text, c.message);
        EXPECT_EQ(t.prompts.shown[0].title, c.title);
    }
    // No number was spent.
    EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1000);
}

// "   " is blank after trimming and shows nothing; "99999999999" is too large for a number and
// gives "6 Overflow"; text with letters misses as an alternate number or phone, with its own
// message and title.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderNewOrderMiss,
    ::testing::Values(
        MissCase{"EmptyText", "   ", false, "", ""},
        MissCase{"UnknownNumber", "999", false, "Customer not found.", "Invalid Customer Number"},
        // A phone made only of digits is taken as a customer number.
        MissCase{"DigitsOnlyPhone", "5550103", false, "Customer not found.", "Invalid Customer Number"},
        MissCase{"UnknownText", "NOBODY'S", false, "Customer Not Found", "Invalid ALT Customer Number or Phone Number"},
        MissCase{"TooLarge", "99999999999", false, "6 Overflow", "Input Error"},
        // With "Active Only" an inactive customer is not found.
        MissCase{"InactiveWithActiveOnly", "103", true, "Customer not found.", "Invalid Customer Number"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OrderScreenFixture, AllCustomersFilterFindsTheInactiveCustomer)
{
    // With allowInactive the filter frame is shown; Option3 widens the list from the two active
    // customers to all three.
    t.state.options.allowInactive = true;
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) {
        EXPECT_FALSE(lookup.findChild<QWidget *>("Frame4")->isHidden());
        EXPECT_EQ(test::child<QListView>(lookup, "DBList1")->model()->rowCount(), 2);
        test::child<QRadioButton>(lookup, "Option3")->click();
        EXPECT_EQ(test::child<QListView>(lookup, "DBList1")->model()->rowCount(), 3);
        highlight(lookup, "ZED GAS");
        // Label10 is the inactive-customer notice shown for the highlighted customer 103.
        EXPECT_FALSE(test::child<QLabel>(lookup, "Label10")->isHidden()); // INACTIVE CUSTOMER
        EXPECT_EQ(test::child<QLabel>(lookup, "Label5")->text(), "103");
        typeCustomer(lookup, "103");
    });
    newOrder(*screen);
    EXPECT_EQ(screen->order().currentCustomer(), 103);
}

// One lookup window serves every order on the screen and keeps its mode and last customer between
// uses.
TEST_F(OrderScreenFixture, LookupIsKeptBetweenOrdersWithItsModeAndCustomer)
{
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) {
        EXPECT_EQ(test::child<QLabel>(lookup, "Label1")->text(), "ACME MARKET"); // the first by name
        highlight(lookup, "O'BRIEN'S DELI");
        test::click(lookup, "Command1");
    });
    newOrder(*screen);
    OrderLookup *first = screen->lookupWindow();

    expectLookup([first](OrderLookup &lookup) {
        // The same lookup object comes back for the second order.
        EXPECT_EQ(&lookup, first);
        // The customer taken last is highlighted.
        EXPECT_EQ(test::child<QLabel>(lookup, "Label1")->text(), "O'BRIEN'S DELI");
        typeCustomer(lookup, "101");
    });
    newOrder(*screen);
    // The second order takes the next number, 1002.
    EXPECT_EQ(screen->order().currentOrder(), 1002);

    expectLookup([](OrderLookup &lookup) {
        // Still in typed mode.
        EXPECT_FALSE(lookup.aLookup());
        EXPECT_FALSE(lookup.findChild<QWidget *>("Frame3")->isHidden());
        EXPECT_EQ(test::child<QLabel>(lookup, "Label9")->text(), "F5 : Enter Customer Name");
        // Command2 closes the lookup without a customer; the screen then has no current order
        // while both stored headers remain.
        test::click(lookup, "Command2");
    });
    newOrder(*screen);
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(headerCount(), 2);
}

TEST_F(OrderScreenFixture, QemDeliveredPriceThenCashAgain)
{
    {
        // The braces end this connection before the screen opens.
        db::Database db = local();
        db.execute("UPDATE Settings SET Pricing_Option = 'QEM'");
    }
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) {
        // With Pricing_Option 'QEM' the lookup shows the price choice frame; F2 picks delivered
        // price, stored as CashFlag 0.
        EXPECT_FALSE(lookup.findChild<QWidget *>("Frame2")->isHidden());
        pressKey(lookup, Qt::Key_F2);
        typeCustomer(lookup, "101");
    });
    newOrder(*screen);
    EXPECT_EQ(headerRow(1001).value("CashFlag"), "0");
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(2)")->text(), "DELIVERED PRICE");
    EXPECT_FALSE(test::child<QLabel>(*screen, "Label1(2)")->isHidden());

    expectLookup([](OrderLookup &lookup) {
        // The next lookup is back on Option1, cash price, which is stored as CashFlag 1.
        EXPECT_TRUE(test::child<QRadioButton>(lookup, "Option1")->isChecked());
        typeCustomer(lookup, "101");
    });
    newOrder(*screen);
    EXPECT_EQ(headerRow(1002).value("CashFlag"), "1");
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(2)")->text(), "CASH PRICE");
}

// ---- The order counter ----------------------------------------------------------------

TEST_F(OrderScreenFixture, CounterHeldElsewhereIsRetriedThenTaken)
{
    // A screen built on ActingPrompts so a callback can act when each question is asked; a zero
    // counter pause keeps the retries from waiting.
    test::ActingPrompts prompts;
    Services services{prompts, t.clock, t.printers, t.launcher};
    UiContext context{t.state, services, t.modal, nullptr};
    OrderEntryWindow screen(context, tables);
    ASSERT_TRUE(screen.load());
    screen.order().setCounterPause(std::chrono::milliseconds(0));

    // Holds the counter file so every attempt to take a number fails until release.
    test::CounterHolder holder(CounterFile::localOrderPath(folders.dataPath()));
    int questions = 0;
    // Trace: attempts 1 to 3 fail silently, attempt 4 asks the first question (Retry), attempt 5
    // asks the second, during which the holder lets go, and after that Retry the next attempt
    // takes 1001.
    prompts.onQuestion = [&] {
        if (++questions == 2)
            holder.release();
    };
    // One Retry answer queued for each of the two questions.
    prompts.answer(Prompts::Answer::Retry);
    prompts.answer(Prompts::Answer::Retry);
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(screen);

    // Three silent retries, then the question with the failure count.
    EXPECT_EQ(prompts.titles(),
              QStringList({"Error Assigning Order Number Retries=4", "Error Assigning Order Number Retries=5"}));
    EXPECT_EQ(screen.order().currentOrder(), 1001);
    EXPECT_EQ(headerRow(1001).value("C_Number"), "101");
}

TEST_F(OrderScreenFixture, CancelWhileTakingTheNumberCreatesNoHeader)
{
    auto screen = openScreen();
    {
        // The holder lives only in this block, so the counter file is free again once the block
        // ends.
        test::CounterHolder holder(CounterFile::localOrderPath(folders.dataPath()));
        // Cancel on the first question (after four failures) abandons the order.
        t.prompts.answer(Prompts::Answer::Cancel);
        bool stillOpen = false;
        expectLookup([&](OrderLookup &lookup) {
            typeCustomer(lookup, "101");
            stillOpen = lookup.isVisible();
        });
        newOrder(*screen);
        EXPECT_TRUE(stillOpen);
    }
    EXPECT_EQ(t.prompts.titles(), QStringList({"Error Assigning Order Number Retries=4"}));
    EXPECT_EQ(headerCount(), 0);
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(screen->order().myOrderCounter(), 0);
    EXPECT_FALSE(screen->isNewOrder());
    // The screen is left as before any order: empty first caption, line changes off, input frame
    // hidden.
    EXPECT_EQ(caption(*screen, 0), "");
    EXPECT_FALSE(test::child<QAction>(*screen, "mnuChangeLine")->isEnabled());
    EXPECT_TRUE(screen->findChild<QWidget *>("FrameInput")->isHidden());

    // The counter file is free again and still holds the last number given.
    EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1000);
    t.prompts.clear();
    // With the file free the same screen can take 1001, the number the cancelled order never
    // spent.
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    EXPECT_EQ(screen->order().currentOrder(), 1001);
}

// A counter behind the database (restored from an old backup) is raised past the highest order
// number, as a new counter starts, instead of failing once per number already used.
TEST_F(OrderScreenFixture, CounterBehindTheDatabaseIsRaisedPastTheHighestOrder)
{
    {
        // Highest number used is 1006, the invoice's order; the orders at 1001 and 1004 would
        // clash with a counter at 1000.
        db::Database db = local();
        test::insertRow(db, "Order_Header", {{"Order_Number", 1001}, {"C_Number", 102}});
        test::insertRow(db, "Order_Header", {{"Order_Number", 1004}, {"C_Number", 102}});
        test::insertRow(db, "Invoices", {{"Invoice_Number", 9}, {"Invoice_Order_Number", 1006}});
    }
    auto screen = openScreen();
    expectLookup([&](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);

    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    // The new order takes one past the highest used, 1006 + 1 = 1007, and the counter file is set
    // to it.
    EXPECT_EQ(screen->order().currentOrder(), 1007);
    EXPECT_EQ(headerRow(1007).value("C_Number"), "101");
    // The existing order 1001 keeps its customer 102; nothing was overwritten.
    EXPECT_EQ(headerRow(1001).value("C_Number"), "102");
    EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1007);
}

// A new order is held like a recalled one from its header on: another copy of the program cannot
// open it (and so cannot change or delete it) until this screen lets go of it.
TEST_F(OrderScreenFixture, NewOrderIsHeldUntilTheScreenIsCleared)
{
    auto screen = openScreen();
    expectLookup([&](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    ASSERT_EQ(screen->order().currentOrder(), 1001);

    // acquire throws AppError with number Locked while the screen holds order 1001.
    OrderRecordLock otherCopy;
    try {
        otherCopy.acquire(folders.dataPath(), 1001);
        FAIL() << "the new order was not held";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::Locked);
    }
    // Command6 clears the screen and lets go of the order, after which another copy can take it.
    test::click(*screen, "Command6");
    EXPECT_NO_THROW(otherCopy.acquire(folders.dataPath(), 1001));
    EXPECT_TRUE(otherCopy.isHeld());
}

// A chosen customer that the order's context cannot find (gone from the table since the row was
// read) stores no header and spends no order number; the box names the customer as the order
// screen's other customer look-ups do.
TEST_F(OrderScreenFixture, CustomerMissingFromTheTableStoresNoHeader)
{
    auto screen = openScreen();
    db::Database db = local();
    // The row is read into a snapshot before the delete, so createOrderHeader gets a customer the
    // table no longer has.
    const db::Recordset customer = db.openSnapshot("SELECT * FROM Customer WHERE C_Number = 101");
    db.execute("DELETE FROM Customer WHERE C_Number = 101");
    EXPECT_FALSE(screen->createOrderHeader(customer, true));
    EXPECT_EQ(t.prompts.texts(), QStringList{"FATAL ERROR - Customer 101 Not Found."});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Customer Number"});
    EXPECT_EQ(headerCount(), 0);
    EXPECT_FALSE(screen->isNewOrder());
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1000);
}

// A customer removed from the table since the lookup's list was read (another copy's update):
// OK, on the list or with the number typed, says so as a new order for a missing customer does,
// stores no header and keeps the lookup open.
TEST_F(OrderScreenFixture, OkOnACustomerRemovedSinceTheListWasReadSaysSo)
{
    // One case takes OK on the list, the other types the number; both delete the customer after it
    // is highlighted.
    const struct {
        bool typed;
        qint32 number;
        QString name;
    } cases[] = {{false, 101, "ACME MARKET"}, {true, 102, "O'BRIEN'S DELI"}};
    auto screen = openScreen();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? "typed" : "listed");
        // Boxes from the first case are cleared so each case sees only its own.
        t.prompts.shown.clear();
        bool stillOpen = false;
        expectLookup([&](OrderLookup &lookup) {
            highlight(lookup, c.name);
            // The delete runs after the list was read, while the lookup is still showing the
            // customer.
            local().execute("DELETE FROM Customer WHERE C_Number = ?", {c.number});
            if (c.typed)
                typeCustomer(lookup, QString::number(c.number));
            else
                test::click(lookup, "Command1");
            stillOpen = lookup.isVisible();
        });
        newOrder(*screen);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(t.prompts.texts(), QStringList{QStringLiteral("FATAL ERROR - Customer %1 Not Found.").arg(c.number)});
        EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Customer Number"});
        EXPECT_EQ(headerCount(), 0);
        // Neither case spends a number; the counter stays at 1000.
        EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1000);
    }
}

TEST_F(OrderScreenFixture, OkWithAnEmptyListDoesNothing)
{
    {
        db::Database db = local();
        // With no customers the lookup's list is empty.
        db.execute("DELETE FROM Customer");
    }
    auto screen = openScreen();
    bool stillOpen = false;
    expectLookup([&](OrderLookup &lookup) {
        // OK with nothing highlighted shows no box, keeps the lookup open and stores nothing.
        test::click(lookup, "Command1");
        stillOpen = lookup.isVisible();
    });
    newOrder(*screen);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(t.prompts.shown.empty());
    EXPECT_EQ(headerCount(), 0);
    EXPECT_EQ(CounterFile::read(CounterFile::localOrderPath(folders.dataPath())), 1000);
}

} // namespace
