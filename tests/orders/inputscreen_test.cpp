// Input screens: the lines of a screen and the quantities typed next to them, and the window
// adding them to the order.
#include "fastentryfixture.h"
#include "orders/inputscreenlines.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using test::FastEntryFixture;

namespace {

// Checks the line list of a single input screen on its own, without the window.
class InputScreenCore : public FastEntryFixture {};

TEST_F(InputScreenCore, TakesTheLinesOfOneScreen)
{
    auto screen = openScreen();
    InputScreenLines lines;
    // Screen 3 of the fixture has four lines; description stays null where the item has no
    // Inventory row.
    lines.load(screen->orderContext().rstInputScreens(), 3);
    ASSERT_EQ(lines.lines().size(), 4);
    EXPECT_EQ(lines.lines()[0].description.toString(), "COLA 12OZ");
    EXPECT_TRUE(lines.lines()[1].description.isNull()); // item 9999 is not in Inventory
    EXPECT_EQ(lines.lines()[3].lineNumber, 16);
    EXPECT_EQ(lines.itemAt(2), 1002);
    EXPECT_EQ(lines.itemAt(16), 1003);
    EXPECT_EQ(lines.itemAt(5), std::nullopt);
    // Loading screen 7 replaces the earlier lines rather than adding to them, leaving the list
    // empty.
    lines.load(screen->orderContext().rstInputScreens(), 7);
    EXPECT_TRUE(lines.lines().isEmpty());
}

TEST(InputScreenQuantity, NumericRoundedToCents)
{
    // "2.126" rounds to 2.13, surrounding blanks are accepted, and empty text or text with any
    // non-numeric part gives nullopt.
    const QList<std::pair<const char *, std::optional<double>>> cases{
        {"2.126", 2.13},       {"0", 0.0},          {"-1", -1.0}, {" 4 ", 4.0}, {"", std::nullopt},
        {"abc", std::nullopt}, {"2x", std::nullopt}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(InputScreenLines::quantity(text), expected) << text;
    // The message has two spaces after "Qty:" and a blank line before the closing sentence.
    EXPECT_EQ(InputScreenLines::invalidQuantityText("COLA 12OZ", "x"),
              "Invalid Quantity Entered For: COLA 12OZ Qty:  x\n\nThis item will not be added to the order");
}

} // namespace

// ---- The window on the order screen ----------------------------------------------------------

#include "orders/windows/inputscreen.h"

#include <QAction>
#include <QLineEdit>

namespace {

using Line = test::FastEntryLine;
using test::ScriptedModalRunner;

class InputScreenWindow : public FastEntryFixture {};

TEST_F(InputScreenWindow, AddsTheNonZeroQuantitiesWithoutCodes)
{
    auto screen = screenWithOrder();
    // These lines are added without codes.
    t.modal.expect("InputScreen", [&](QDialog &dialog) {
        auto &input = static_cast<InputScreen &>(dialog);
        EXPECT_EQ(input.windowTitle(), "Input Screen");
        EXPECT_EQ(input.Itm(0)->text(), "COLA 12OZ");
        EXPECT_EQ(input.Qty(0)->text(), "0");
        // Qty and Itm are indexed by line number, so Qty(16) is a visible box while Qty(3) stays
        // hidden.
        EXPECT_TRUE(input.Qty(1)->isHidden()); // item 9999 is not in Inventory
        EXPECT_TRUE(input.Qty(3)->isHidden()); // no line 3 on this screen
        EXPECT_FALSE(input.Qty(16)->isHidden());
        input.Qty(0)->setText("2.126");
        input.Qty(2)->setText("abc");
        input.Qty(16)->setText("4");
        test::click(input, "Command1");
        EXPECT_EQ(input.Qty(0)->text(), "2.13");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnu03")->trigger();

    // Only the non-zero, valid quantities reach the order: 1001 at 2.13 and 1003 at 4, both with
    // an empty code.
    EXPECT_EQ(orderLines(screen->order().currentOrder()), QList<Line>({{1001, 2.13, ""}, {1003, 4, ""}}));
    EXPECT_EQ(t.prompts.texts(),
              QStringList(
                  {"Invalid Quantity Entered For: APPLE CHIPS Qty:  abc\n\nThis item will not be added to the order"}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Invalid Quantity"}));
    EXPECT_TRUE(screen->order().invoiceChanges());
}

TEST_F(InputScreenWindow, CancelAndEmptyScreensAddNothing)
{
    auto screen = screenWithOrder();
    t.modal.expect("InputScreen", [&](QDialog &dialog) {
        auto &input = static_cast<InputScreen &>(dialog);
        input.Qty(0)->setText("5");
        // Command2 closes the window without adding the quantity of 5.
        test::click(input, "Command2");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnu03")->trigger();
    // Screen 10 has no lines: nothing to fill in, OK adds nothing and says nothing.
    t.modal.expect("InputScreen", [&](QDialog &dialog) {
        auto &input = static_cast<InputScreen &>(dialog);
        for (int i = 0; i < InputScreenLines::LineCount; ++i)
            EXPECT_TRUE(input.Qty(i)->isHidden()) << i;
        test::click(input, "Command1");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnu10")->trigger();
    EXPECT_TRUE(orderLines(screen->order().currentOrder()).isEmpty());
    // Neither the cancelled screen nor the empty one shows any prompt.
    EXPECT_TRUE(t.prompts.shown.empty());
}

} // namespace
