// Faults of adding a line: the input line holds its item and the text typed for it apart from
// every other way of adding a line and gives the line back to the item box whenever an add fails;
// merging takes only a plain quantity; figures that cannot be held are refused before storing.
#include "lineentryfixture.h"
#include "orders/inputline.h"
#include "orders/orderlinesmodel.h"
#include "platform/apperror.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::LineEntryFixture;

namespace {

QLineEdit *box(OrderEntryWindow &screen, const char *name)
{
    return test::child<QLineEdit>(screen, name);
}

// A category item waits on the input line with its typed description, size and price while
// quick entry (or an input screen, a deal sheet, the scanner import) adds another item: each
// line keeps its own text and price, and the waiting item is still the one its OK adds.
TEST_F(LineEntryFixture, AWaitingItemLeaksIntoNoOtherLine)
{
    auto screen = screenWithOrder();
    enter(*screen, "5000");
    ASSERT_TRUE(screen->inputLine().itemSelect);
    box(*screen, "lblDescription")->setText("PAPER TOWELS");
    box(*screen, "lblSize")->setText("ROLL");
    box(*screen, "OinputPrice")->setText("1.25");

    ASSERT_TRUE(add(*screen, 1001, 2));
    auto cola = lineRow(1001, 1);
    EXPECT_EQ(cola.value("Item_Number"), "1001");
    EXPECT_EQ(cola.value("Description"), "COLA 12OZ CAN");
    EXPECT_EQ(cola.value("Size"), "12OZ");
    EXPECT_EQ(cola.value("Price"), "9");
    EXPECT_EQ(cola.value("Location"), "0");

    // The waiting item is still held, with what was typed for it.
    EXPECT_TRUE(screen->inputLine().itemSelect);
    EXPECT_TRUE(screen->inputLine().tempItemFlag);
    box(*screen, "OInputQ")->setText("3");
    test::click(*screen, "Command5");
    auto towels = lineRow(1001, 2);
    EXPECT_EQ(towels.value("Item_Number"), "5000");
    EXPECT_EQ(towels.value("Description"), "PAPER TOWELS");
    EXPECT_EQ(towels.value("Size"), "ROLL");
    EXPECT_EQ(towels.value("Price"), "1.25");
    EXPECT_EQ(towels.value("Quantity_Ordered"), "3");
    EXPECT_TRUE(t.prompts.shown.empty());
}

// With the description editable, a line added by another window takes the item's own description
// and no description flag, whether or not an item waits on the input line.
TEST_F(LineEntryFixture, EditableDescriptionStaysOnTheInputLine)
{
    t.state.options.descriptionEdit = true;
    auto screen = screenWithOrder();
    ASSERT_TRUE(add(*screen, 1001, 1));
    enter(*screen, "1002");
    box(*screen, "lblDescription")->setText("CANDY BAR KING SIZE");
    ASSERT_TRUE(add(*screen, 1001, 1));
    for (int line : {1, 2}) {
        const auto row = lineRow(1001, line);
        EXPECT_EQ(row.value("Description"), "COLA 12OZ CAN") << line;
        EXPECT_EQ(row.value("Location"), "0") << line;
        EXPECT_EQ(row.value("Price"), "9") << line;
    }
    box(*screen, "OInputQ")->setText("1");
    test::click(*screen, "Command5");
    const auto candy = lineRow(1001, 3);
    EXPECT_EQ(candy.value("Item_Number"), "1002");
    EXPECT_EQ(candy.value("Description"), "CANDY BAR KING SIZE");
    EXPECT_EQ(candy.value("Location"), "100");
}

// After any add that stored nothing the line is back at the item box with the quantity cleared,
// so the next item number typed is not appended to the old quantity.
TEST_F(LineEntryFixture, AFailedAddReturnsToTheItemBox)
{
    auto screen = screenWithOrder();
    screen->show();
    enter(*screen, "1001", "1");
    // The next line would take line number 1 again: storing it fails.
    screen->order().setLastLine(0);
    enter(*screen, "1002", "4");
    EXPECT_EQ(lineCount(), 1);
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_TRUE(t.prompts.shown[0].title.startsWith("Error: ")) << t.prompts.shown[0].title.toStdString();
    EXPECT_FALSE(screen->inputLine().itemSelect);
    EXPECT_EQ(box(*screen, "OInputQ")->text(), "");
    EXPECT_EQ(test::child<QLineEdit>(*screen, "OInput")->text(), "");
    EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->isEnabled());
    EXPECT_EQ(screen->focusWidget(), test::child<QLineEdit>(*screen, "OInput"));

    // A refused line (a credit without credits allowed) does the same.
    screen->order().setLastLine(1);
    t.prompts.clear();
    enter(*screen, "1002", "-2");
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Quantity"});
    EXPECT_EQ(lineCount(), 1);
    EXPECT_FALSE(screen->inputLine().itemSelect);
    EXPECT_EQ(box(*screen, "OInputQ")->text(), "");
    EXPECT_EQ(screen->focusWidget(), test::child<QLineEdit>(*screen, "OInput"));
}

// ---- "Add to Existing Line Item" --------------------------------------------------------------

struct MergeCase {
    const char *name;
    const char *first;  // the quantity entry of the item's first line
    const char *second; // the quantity entry added with the switch on
    int lines;          // lines afterwards
    const char *firstQuantity;
    const char *secondQuantity; // "" when there is no second line
};

class LineEntryMerge : public LineEntryFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(LineEntryMerge, MergesOnlyAPlainQuantityIntoALineWithoutACode)
{
    const MergeCase &c = GetParam();
    t.state.options.addToExistingLine = true;
    t.state.options.allowCredits = true;
    t.state.options.allowNoCharge = true;
    t.state.options.allowFree = true;
    auto screen = screenWithOrder();
    enter(*screen, "1001", c.first);
    enter(*screen, "1001", c.second);
    EXPECT_EQ(lineCount(), c.lines);
    EXPECT_EQ(lineRow(1001, 1).value("Quantity_Ordered"), c.firstQuantity);
    EXPECT_EQ(lineRow(1001, 2).value("Quantity_Ordered", ""), c.secondQuantity);
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.titles().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LineEntryMerge,
    ::testing::Values(MergeCase{"Plain", "2", "3", 1, "5", ""}, MergeCase{"PlainCredit", "2", "-1", 1, "1", ""},
                      MergeCase{"Units", "2", "3u", 2, "2", "3"}, MergeCase{"Cases", "2", "2c", 2, "2", "8"},
                      MergeCase{"NoCharge", "2", "1n", 2, "2", "1"}, MergeCase{"Free", "2", "1f", 2, "2", "1"},
                      MergeCase{"Taxed", "2", "1t", 2, "2", "1"},
                      MergeCase{"IntoALineWithACode", "2m", "3", 2, "2", "3"},
                      MergeCase{"IntoAUnitLine", "2u", "3", 2, "2", "3"}),
    [](const auto &info) { return std::string(info.param.name); });

// A line marked taxable whose tax the tax selection took away keeps no tax when it grows.
TEST_F(LineEntryFixture, MergeDecidesTheSalesTaxAgain)
{
    t.state.options.addToExistingLine = true;
    t.state.options.useSalesTaxSelect = true;
    auto screen = screenWithOrder();
    enter(*screen, "1002", "2t");
    auto row = lineRow(1001, 1);
    ASSERT_EQ(row.value("Taxable"), "1");
    ASSERT_TRUE(Currency::fromString(row.value("Sales_Tax")).isZero()) << row.value("Sales_Tax").toStdString();
    enter(*screen, "1002", "3");
    EXPECT_EQ(lineCount(), 1);
    row = lineRow(1001, 1);
    EXPECT_EQ(row.value("Quantity_Ordered"), "5");
    EXPECT_TRUE(Currency::fromString(row.value("Sales_Tax")).isZero()) << row.value("Sales_Tax").toStdString();

    // A line the rule taxes follows its new quantity: 7 x 9.00 at 4 %.
    enter(*screen, "1001", "2");
    enter(*screen, "1001", "5");
    EXPECT_EQ(lineRow(1001, 2).value("Quantity_Ordered"), "7");
    EXPECT_EQ(Currency::fromString(lineRow(1001, 2).value("Sales_Tax")), Currency::fromCents(252));
}

// ---- Figures that cannot be held ----------------------------------------------------------------

TEST_F(LineEntryFixture, AQuantityOrAmountTooLargeIsRefusedBeforeStoring)
{
    auto screen = screenWithOrder();
    screen->show();
    for (const char *quantity : {"1e15", "-1e15", "1e300"}) {
        t.state.options.allowCredits = true;
        t.prompts.clear();
        enter(*screen, "1001", quantity);
        EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Quantity"}) << quantity;
        EXPECT_EQ(t.prompts.texts(), QStringList{"The data entered is not valid.  Please correct and retry."});
        EXPECT_EQ(lineCount(), 0) << quantity;
        EXPECT_EQ(screen->focusWidget(), test::child<QLineEdit>(*screen, "OInput"));
    }
    // An ordinary quantity on a host price that cannot be extended, from any window.
    local().execute("UPDATE Inventory SET Price3 = 1e13 WHERE Item_Number = 1001");
    t.prompts.clear();
    EXPECT_FALSE(add(*screen, 1001, 2));
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Quantity"});
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(screen->order().lastLine(), 0);
    // The order goes on.
    t.prompts.clear();
    ASSERT_TRUE(add(*screen, 1002, 1));
    EXPECT_EQ(lineRow(1001, 1).value("Item_Number"), "1002");
}

// A line stored before (by an older program, or damaged) with amounts beyond money's range is
// shown marked: nothing is thrown while the grid is painted.
TEST_F(LineEntryFixture, TheGridShowsAmountsBeyondRangeMarked)
{
    auto screen = screenWithOrder();
    ASSERT_TRUE(add(*screen, 1001, 1));
    local().execute("UPDATE Order_Detail SET Price = 1e300, Quantity_Ordered = 1e19, Quantity_Shipped = 1e300");
    OrderLinesModel &model = screen->linesModel();
    model.refresh();
    for (int column = 0; column < OrderLinesModel::ColumnCount; ++column)
        EXPECT_NO_THROW(model.data(model.index(0, column))) << column;
    EXPECT_EQ(model.data(model.index(0, OrderLinesModel::PriceColumn)).toString(), OrderLinesModel::OverflowMark);
    EXPECT_EQ(OrderLinesModel::numberText(1e19), "1e+19");
    EXPECT_EQ(OrderLinesModel::numberText(-1e300), "-1e+300");
    EXPECT_EQ(OrderLinesModel::numberText(12.0), "12");
    screen->show();
    QApplication::processEvents();
}

} // namespace
