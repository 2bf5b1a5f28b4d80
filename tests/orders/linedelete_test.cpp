// Delete Line, the order message, and the truck and stop of the open order.
#include "ordereditfixture.h"
#include "orders/orderheaderchanges.h"

#include <QApplication>
#include <QFocusEvent>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderEditFixture;

namespace {

class LineDelete : public OrderEditFixture {
protected:
    // Queues the answer for the line-number input box and the handler for the "OrderDeleteLine"
    // confirmation before triggering the menu action, because the test reads the outcome as soon
    // as trigger returns. The handler records what the dialog shows, checks its title and presses
    // Command1 to confirm or Command2 to decline.
    void deleteLine(OrderEntryWindow &screen, const QString &number, bool confirm)
    {
        answerLineNumber(number);
        t.modal.expect("OrderDeleteLine", [this, confirm](QDialog &window) {
            // Cleared inside the handler, so each shown confirmation replaces the previous capture
            // instead of appending to it; a call that never reaches the dialog leaves the old
            // capture in place.
            shownLine.clear();
            // The five boxes are read in index order, which gives the field order listed on
            // shownLine.
            for (const char *name : {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)"})
                shownLine << box(window, name)->text();
            EXPECT_EQ(window.windowTitle(), "Order Entry:  Confirm Line Delete");
            test::click(window, confirm ? "Command1" : "Command2");
            // Closed tells the runner that the handler itself closed the dialog with the button
            // click.
            return test::ScriptedModalRunner::Closed;
        });
        test::child<QAction>(screen, "mnuDeleteLine")->trigger();
    }

    // Filled only by the deleteLine handler, so it holds the last confirmation shown in this test.
    QStringList shownLine; // number, item, size, description, quantity
};

TEST_F(LineDelete, DeletesTheConfirmedLineOnly)
{
    auto screen = openOrder();
    for (int line = 1; line <= 3; ++line)
        insertLine(Order, line,
                   {{"Item_Number", 500 + line},
                    {"Description", QString("ITEM %1").arg(line)},
                    {"Size", line == 2 ? QVariant() : QVariant("1LB")},
                    {"Quantity_Ordered", line * 1.5},
                    {"Price", 1.0}});
    // The lines are inserted straight into the table, so the order's line counter is set to match
    // the highest number written.
    screen->order().setLastLine(3);

    // No: nothing is deleted, but the order counts as changed and the total is refreshed.
    screen->order().clearInvoiceMarks();
    deleteLine(*screen, "2", false);
    EXPECT_EQ(shownLine, QStringList({"2", "502", " ", "ITEM 2", "3"}));
    EXPECT_FALSE(screen->lineDeleteConfirmed());
    EXPECT_TRUE(screen->order().invoiceChanges());
    EXPECT_EQ(lineNumbers(Order), QList<qint64>({1, 2, 3}));
    // 9.0 is the sum of the quantities 1.5 + 3 + 4.5; the next test file shows runningTotal()
    // summing quantities (2 + 1 = 3).
    EXPECT_EQ(screen->order().runningTotal(), 9.0);

    deleteLine(*screen, "2", true);
    EXPECT_TRUE(screen->lineDeleteConfirmed());
    EXPECT_EQ(lineNumbers(Order), QList<qint64>({1, 3}));
    EXPECT_EQ(screen->linesModel().rowCount(), 2);
    EXPECT_EQ(screen->order().runningTotal(), 6.0);
    // Lines are never renumbered: the next line still follows the highest number given.
    EXPECT_EQ(screen->order().lastLine(), 3);
    // Neither the declined nor the confirmed delete may raise a prompt.
    EXPECT_TRUE(t.prompts.shown.empty());
}

// Lines keep their numbers: a line added after a delete takes the highest number given plus one.
TEST_F(LineDelete, NextLineFollowsTheHighestNumberGiven)
{
    {
        // The block ends db's lifetime before the screen is opened.
        db::Database db = local();
        // Item 501 must exist in Inventory for findItem and addNewItem to succeed.
        test::insertRow(db, "Inventory",
                        {{"Item_Number", 501},
                         {"Description", "GUM"},
                         {"Size", "EA"},
                         {"Pack", 1},
                         {"Sales_Category", 5},
                         {"Price1", 1.0},
                         {"BaseCost", 0.5}});
    }
    auto screen = openOrder();
    // findItem has to succeed before addNewItem is called; an ASSERT inside the lambda only
    // returns from the lambda, so the test goes on after a failure.
    auto add = [&] {
        ASSERT_TRUE(screen->orderContext().itemSource().findItem(501));
        ASSERT_TRUE(screen->addNewItem(501, 1.0));
    };
    // The only line of a new order deleted: the next one is line 2.
    add();
    deleteLine(*screen, "1", true);
    EXPECT_TRUE(lineNumbers(Order).isEmpty());
    add();
    EXPECT_EQ(lineNumbers(Order), QList<qint64>({2}));
    // Lines 2, 3 and 4; deleting 3 and then 4 leaves the next number at 5.
    add();
    add();
    deleteLine(*screen, "3", true);
    deleteLine(*screen, "4", true);
    add();
    EXPECT_EQ(lineNumbers(Order), QList<qint64>({2, 5}));
}

TEST_F(LineDelete, UnknownLineAndCancel)
{
    auto screen = openOrder();
    insertLine(Order, 1, {{"Item_Number", 501}, {"Quantity_Ordered", 2.0}});
    // 0 is an ordinary number here, and no line has it.
    answerLineNumber("0");
    test::child<QAction>(*screen, "mnuDeleteLine")->trigger();
    EXPECT_EQ(t.prompts.texts(), QStringList{"Line Number Not Found"});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Line Number"});
    // Only the input box was shown; the confirmation dialog is never reached for an unknown
    // number.
    EXPECT_EQ(t.modal.shown, QStringList{"MyInputBox"});

    answerLineNumber(QString());
    screen->order().clearInvoiceMarks();
    test::child<QAction>(*screen, "mnuDeleteLine")->trigger();
    EXPECT_TRUE(screen->order().invoiceChanges());
    EXPECT_EQ(lineNumbers(Order), QList<qint64>({1}));
}

// ---- Order message ---------------------------------------------------------------------------

struct MessageCase {
    const char *name;
    // The Message stored in the header before the window opens; a null QVariant means no message.
    QVariant stored;
    const char *shown; // the box when the window opens
    const char *typed; // nullptr: OK without typing
    bool ok;
    // The expected Message after the window closes; a null value would be compared as the "<null>"
    // that headerRow gives for a null field.
    QVariant saved;
};

class OrderMessage : public OrderEditFixture, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(OrderMessage, StoredTrimmedInTheHeader)
{
    const MessageCase &c = GetParam();
    auto screen = openOrder();
    // The value is stored with update() and the row is then put back into edit, the state the
    // window works from.
    screen->order().headerForTests().setValue("Message", c.stored);
    screen->order().headerForTests().update();
    screen->order().headerForTests().edit();

    t.modal.expect("orderMessage", [&c](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), "Order Message");
        // With no message stored, the box opens showing a single space.
        EXPECT_EQ(box(window, "Text1")->text(), c.shown);
        // When typed is nullptr the box keeps what it showed, so OK submits that text unchanged.
        if (c.typed)
            box(window, "Text1")->setText(c.typed);
        test::click(window, c.ok ? "Command1" : "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuOrderMessage")->trigger();
    // headerRow reports a null field as "<null>", so a null expected value is turned into that
    // text.
    EXPECT_EQ(headerRow(Order).value("Message"), c.saved.isNull() ? QString("<null>") : c.saved.toString());
    // The header row is held in edit again.
    EXPECT_TRUE(screen->order().headerForTests().editing());
}

// "  DELIVER TO BACK DOOR  " is saved trimmed; OK on the single space that the box shows with no
// message saves ""; Cancel leaves "CALL FIRST" even after "OTHER" was typed.
INSTANTIATE_TEST_SUITE_P(Cases, OrderMessage,
                         ::testing::Values(MessageCase{"TrimmedOnOk", QVariant(), " ", "  DELIVER TO BACK DOOR  ", true,
                                                       "DELIVER TO BACK DOOR"},
                                           MessageCase{"NoMessageOkWithoutTyping", QVariant(), " ", nullptr, true, ""},
                                           MessageCase{"CancelKeepsTheMessage", "CALL FIRST", "CALL FIRST", "OTHER",
                                                       false, "CALL FIRST"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Truck and stop --------------------------------------------------------------------------

struct TruckStopCase {
    const char *name;
    const char *truck;
    const char *stop;
    bool ok;
    // Expected C_Truck in the header and in caption 5 after the window closes.
    const char *savedTruck;
    // Expected C_Stop in the header and in caption 6 after the window closes.
    const char *savedStop;
    bool refused = false; // OK refuses the stop ("Invalid Data:  Stop"); Cancel closes then
};

class OrderTruckStop : public OrderEditFixture, public ::testing::WithParamInterface<TruckStopCase> {};

TEST_P(OrderTruckStop, StoredAndShownAtOnce)
{
    const TruckStopCase &c = GetParam();
    auto screen = openOrder();
    // A pending change of the header is stored with the window, whichever button closes it.
    screen->order().headerForTests().setValue("Message", "PENDING");
    answerLineNumber("0");
    t.modal.expect("orderTruckStop", [&c](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), "Order Header Changes");
        // The opened order starts with truck "12" and stop "3"; the cases that do not save expect
        // these values back.
        EXPECT_EQ(box(window, "Text1")->text(), "12");
        EXPECT_EQ(box(window, "Text2")->text(), "3");
        box(window, "Text1")->setText(c.truck);
        box(window, "Text2")->setText(c.stop);
        // Leaving the stop box keeps a stop that is no number as typed.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box(window, "Text2"), &out);
        test::click(window, c.ok ? "Command1" : "Command2");
        // After the first click the window is still visible only when OK refused the stop.
        EXPECT_EQ(window.isVisible(), c.refused);
        if (c.refused) {
            // A refused stop is left in the box exactly as typed; Cancel then closes the window
            // without saving the typed values.
            EXPECT_EQ(box(window, "Text2")->text(), c.stop);
            test::click(window, "Command2");
        }
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuChangeLine")->trigger();
    const QMap<QString, QString> header = headerRow(Order);
    if (c.refused) {
        // A refusal raises exactly one prompt, with this text and title.
        EXPECT_EQ(t.prompts.texts(), QStringList{"Invalid Data:  Stop"});
        EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Entry"});
    }
    EXPECT_EQ(header.value("C_Truck"), c.savedTruck);
    EXPECT_EQ(header.value("C_Stop"), c.savedStop);
    // "PENDING" is stored in every case, including Cancel and refusals, which is what the comment
    // above the setValue call states.
    EXPECT_EQ(header.value("Message"), "PENDING");
    EXPECT_EQ(screen->headerCaption(5), c.savedTruck);
    EXPECT_EQ(screen->headerCaption(6), c.savedStop);
    // After saving, the header row is held in edit again, as in the order-message test.
    EXPECT_TRUE(screen->order().headerForTests().editing());
}

// " 7A " is saved trimmed as "7A"; "12a" and "9e9" have no stop number and are refused, which
// keeps 12 and 3; "4.7" is stored as stop 4; Cancel keeps 12 and 3.
INSTANTIATE_TEST_SUITE_P(Cases, OrderTruckStop,
                         ::testing::Values(TruckStopCase{"Typed", " 7A ", "7", true, "7A", "7"},
                                           TruckStopCase{"StopNotANumber", "77", "12a", true, "12", "3", true},
                                           TruckStopCase{"StopOutOfRange", "77", "9e9", true, "12", "3", true},
                                           TruckStopCase{"StopWithDecimals", "12", "4.7", true, "12", "4"},
                                           TruckStopCase{"Cancel", "99", "99", false, "12", "3"}),
                         [](const auto &info) { return std::string(info.param.name); });

// stopNumber turns the stop text into a qint16 or into nothing; nothing means the text is kept as
// typed and OK refuses it.
TEST(OrderTruckStopNumber, StopBecomesAWholeNumber)
{
    const struct {
        const char *text;
        std::optional<qint16> stop; // nothing: not a stop, kept as typed and refused by OK
    } cases[] = {{"4.7", 4}, {"12a", std::nullopt}, {"7", 7}, {"", 0}, {"-1.5", -2}, {"9e9", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(OrderHeaderChanges::stopNumber(c.text), c.stop) << c.text;
}

} // namespace
