// Custom pricing: the dialog's choices, the F9 switch of the order screen, and each rule pricing
// a line.
#include "ordereditfixture.h"
#include "orders/custompricingchoice.h"
#include "pricing/linepricer.h"

#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderEditFixture;

namespace {

// ---- The choice ------------------------------------------------------------------------------

TEST(CustomPricingChoiceRules, ChoosesTheRule)
{
    using Option = CustomPricingChoice::Option;
    // Each row gives choose() an option, a level combo index and its text, and the typed margin,
    // then the result expected. The values 2, 7 and 3 passed on every call come back unchanged
    // wherever the option does not replace them. Cost plus sets select 1 and keeps the
    // sign-stripped margin ("-15" gives 15). Price level sets select 2 and level index + 1 (index
    // 3 gives 4). Last price sets select 3. None keeps all three and only sets the status "N/A".
    const struct {
        Option option;
        int level;
        const char *levelText;
        const char *costPlus;
        bool accepted;
        qint32 select;
        double costPlusOut;
        qint32 levelOut;
        const char *status;
        const char *refusal;
    } cases[] = {
        {Option::CostPlus, 0, "Level 01", "10", true, 1, 10, 3, "Cost + 10 %", ""},
        {Option::CostPlus, 0, "Level 01", "-15", true, 1, 15, 3, "Cost + 15 %", ""},
        {Option::CostPlus, 0, "Level 01", "12.5", true, 1, 12.5, 3, "Cost + 12.5 %", ""},
        {Option::CostPlus, 0, "Level 01", "abc", false, 2, 7, 3, "", "Non-Numeric Cost Plus %"},
        {Option::CostPlus, 0, "Level 01", "100", false, 2, 7, 3, "", "Cost Plus % must be less than 100"},
        {Option::PriceLevel, 1, "Level 02", "10", true, 2, 7, 2, "Level 02", ""},
        {Option::PriceLevel, 3, "Level 04", "x", true, 2, 7, 4, "Level 04", ""},
        {Option::LastPriceCharged, 0, "Level 01", "x", true, 3, 7, 3, "Last Price", ""},
        {Option::None, 0, "Level 01", "x", true, 2, 7, 3, "N/A", ""},
    };
    for (const auto &c : cases) {
        const CustomPricingChoice::Result r =
            CustomPricingChoice::choose(c.option, c.level, c.levelText, c.costPlus, 2, 7, 3);
        // The margin text labels any failure, so a failing row can be told apart from most others.
        SCOPED_TRACE(c.costPlus);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.refusal, c.refusal);
        // Refused rows are checked only for acceptance and refusal text, so their select, margin
        // and level columns are never compared.
        if (!r.accepted)
            continue;
        EXPECT_EQ(r.calcSelect, c.select);
        EXPECT_DOUBLE_EQ(r.calcCostPlus, c.costPlusOut);
        EXPECT_EQ(r.calcListLevel, c.levelOut);
        EXPECT_EQ(r.status, c.status);
    }
}

// ---- The order screen ------------------------------------------------------------------------

// F2, the margin, OK.
void chooseCostPlus(QDialog &dialog, const QString &margin)
{
    // Triggering the menu action picks the cost-plus option as F2 would. The margin goes in as raw
    // edit text, so entries such as "ten" or "-15" reach the dialog's own validation when Command1
    // (OK) is clicked.
    test::child<QAction>(dialog, "mnuCostP")->trigger();
    test::child<QComboBox>(dialog, "Combo2")->setEditText(margin);
    test::click(dialog, "Command1");
}

// Item 1001 of sales category 5: base cost 9.00, prices 12.00, 11.00, 10.50, 10.25; customer 101
// was charged 11.75 and, last, 11.40 for it.
class CustomPricing : public OrderEditFixture {
protected:
    // Adds item 1001 and its price history on top of the order-edit fixture's data, before any
    // test opens the order screen.
    void SetUp() override
    {
        OrderEditFixture::SetUp();
        db::Database db = local();
        test::insertRow(db, "Inventory",
                        {{"Item_Number", 1001},
                         {"Description", "COLA 12OZ CAN"},
                         {"Size", "12OZ"},
                         {"Pack", 24},
                         {"Sales_Category", 5},
                         {"Price_Class", 20},
                         {"Price1", 12.0},
                         {"Price2", 11.0},
                         {"Price3", 10.5},
                         {"Price4", 10.25},
                         {"BaseCost", 9.0},
                         {"NetCost", 9.0},
                         {"Retail1", 0.0}});
        // Customer 101's later row, 11.40, is the price the last-price rule charges. Customer
        // 102's cheaper 5.00 is never used, because the customer on the order is 101.
        test::insertRows(
            db, "Item_Tracking",
            {{{"C_Number", 101}, {"Item_Number", 1001}, {"Invoice_Date", "2024-01-05 00:00:00"}, {"Price", 11.75}},
             {{"C_Number", 101}, {"Item_Number", 1001}, {"Invoice_Date", "2024-02-10 00:00:00"}, {"Price", 11.4}},
             {{"C_Number", 102}, {"Item_Number", 1001}, {"Invoice_Date", "2024-03-10 00:00:00"}, {"Price", 5.0}}});
        // With expanded price calculation on, the F9 action is enabled;
        // UnavailableWithoutExpandedPricing turns it off to show the reverse.
        t.state.options.priceCalcExpanded = true;
        t.state.options.hostOverride.fill(false);
    }

    // F9 with the dialog answered by `inDialog`.
    void pressF9(OrderEntryWindow &screen, const std::function<void(QDialog &)> &inDialog)
    {
        // The script is registered before the action fires; it runs when the screen opens its
        // "customPricing" dialog and reports the dialog closed.
        t.modal.expect("customPricing", [inDialog](QDialog &dialog) {
            inDialog(dialog);
            return test::ScriptedModalRunner::Closed;
        });
        test::child<QAction>(screen, "mnuCustom")->trigger();
    }

    bool customOn(OrderEntryWindow &screen)
    {
        // All three must hold: the action is checked, the status label Label10 is visible, and
        // Label9 is visible.
        return test::child<QAction>(screen, "mnuCustom")->isChecked() &&
               test::child<QLabel>(screen, "Label10")->isVisibleTo(&screen) &&
               screen.findChild<QLabel *>("Label9")->isVisibleTo(&screen);
    }

    // The price of item 1001 for one unit; what the pricing gave is kept in `priced`.
    Currency priceOfItem(OrderEntryWindow &screen)
    {
        // The item must be loaded into the screen's item source before getPrice can price it;
        // getPrice(1) asks for one unit.
        EXPECT_TRUE(screen.orderContext().itemSource().findItem(1001));
        priced = screen.getPrice(1);
        return priced.wsPrice;
    }
    // The change flags of the last price asked (0 when the pricing set none).
    qint32 calcSelectCode() const { return priced.calcSelectCode.value_or(0); }

    // Kept between calls so calcSelectCode can read the flags of the last price asked.
    PriceResult priced;
};

TEST_F(CustomPricing, SwitchedOnAndOffWithF9)
{
    auto screen = openOrder();
    QAction *custom = test::child<QAction>(*screen, "mnuCustom");
    EXPECT_TRUE(custom->isEnabled());
    EXPECT_FALSE(customOn(*screen));

    // The dialog opens on its defaults: Option3 checked, "Level 01" and margin "10". Entering
    // "-15" is accepted and shown as "Cost + 15 %".
    pressF9(*screen, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Custom Pricing Options");
        EXPECT_TRUE(test::child<QRadioButton>(dialog, "Option3")->isChecked());
        EXPECT_EQ(test::child<QComboBox>(dialog, "Combo1")->currentText(), "Level 01");
        EXPECT_EQ(test::child<QComboBox>(dialog, "Combo2")->currentText(), "10");
        chooseCostPlus(dialog, "-15");
    });
    EXPECT_TRUE(customOn(*screen));
    EXPECT_EQ(test::child<QLabel>(*screen, "Label10")->text(), "Cost + 15 %");
    EXPECT_EQ(screen->orderPricing().customPricing().calcSelect, 1);
    EXPECT_DOUBLE_EQ(screen->orderPricing().customPricing().calcCostPlus.toDouble(), 15.0);

    // F9 again switches it off at once.
    custom->trigger();
    EXPECT_FALSE(customOn(*screen));
    EXPECT_EQ(screen->orderPricing().customPricing().calcSelect, 0);

    // A refused margin, then Cancel: custom pricing stays off.
    pressF9(*screen, [](QDialog &dialog) {
        chooseCostPlus(dialog, "ten");
        // A refused margin leaves the dialog open, so Cancel (Command2) is what closes it.
        EXPECT_TRUE(dialog.isVisible());
        test::click(dialog, "Command2");
    });
    // Exactly one prompt was shown, the refusal, and it carries the "Invalid Entry" title.
    EXPECT_EQ(t.prompts.texts(), QStringList{"Non-Numeric Cost Plus %"});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Entry"});
    EXPECT_FALSE(customOn(*screen));
    EXPECT_EQ(screen->orderPricing().customPricing().calcSelect, 0);

    // F1 and a level; starting a new order switches it off.
    pressF9(*screen, [](QDialog &dialog) {
        test::child<QAction>(dialog, "mnuLevel")->trigger();
        test::child<QComboBox>(dialog, "Combo1")->setCurrentIndex(1);
        test::click(dialog, "Command1");
    });
    EXPECT_TRUE(customOn(*screen));
    EXPECT_EQ(test::child<QLabel>(*screen, "Label10")->text(), "Level 02");
    EXPECT_EQ(screen->orderPricing().customPricing().calcListLevel, 2);
    // Command6 starts a new order, which clears the rule back to select 0.
    test::click(*screen, "Command6");
    EXPECT_FALSE(customOn(*screen));
    EXPECT_EQ(screen->orderPricing().customPricing().calcSelect, 0);
}

TEST_F(CustomPricing, UnavailableWithoutExpandedPricing)
{
    // The flag is cleared before the screen opens, because the action's enabled state is set at
    // that point.
    t.state.options.priceCalcExpanded = false;
    auto screen = openOrder();
    EXPECT_FALSE(test::child<QAction>(*screen, "mnuCustom")->isEnabled());
    // A rule set earlier prices nothing.
    screen->orderPricing().setCustomPricing({CustomPricingRule::CostPlus, ExactNumber(10)});
    // With the action unavailable, the stored cost-plus rule is ignored: the price stays Price1,
    // 12.00, and no change flag is set.
    EXPECT_EQ(priceOfItem(*screen).toString(), "12.00");
    EXPECT_EQ(calcSelectCode(), 0);
}

// One rule to price with: name becomes the test name, choose answers the dialog, and status, price
// and message are the expected outcomes.
struct RuleCase {
    const char *name;
    std::function<void(QDialog &)> choose;
    const char *status;
    const char *price;
    const char *message; // a pricing message, or ""
};

class CustomPricingRules : public CustomPricing, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CustomPricingRules, PriceTheLine)
{
    const RuleCase &c = GetParam();
    // Only the below-cost case adds a row dated after the 11.40 one. Its 8.00 is under the 9.00
    // base cost, so the rule keeps 12.00 and shows the warning.
    if (QString(c.message) == LinePricer::LastPriceBelowCostText) {
        db::Database db = local();
        test::insertRow(
            db, "Item_Tracking",
            {{"C_Number", 101}, {"Item_Number", 1001}, {"Invoice_Date", "2024-02-20 00:00:00"}, {"Price", 8.0}});
    }
    auto screen = openOrder();
    // Before F9 the line prices at Price1, 12.00, which is the baseline every rule must change or
    // keep.
    EXPECT_EQ(priceOfItem(*screen).toString(), "12.00");
    pressF9(*screen, c.choose);
    EXPECT_EQ(test::child<QLabel>(*screen, "Label10")->text(), c.status);

    EXPECT_EQ(priceOfItem(*screen).toString(), c.price);
    // Flag 1000 marks a price that went through the custom rule, even in the below-cost case where
    // 12.00 was kept.
    EXPECT_EQ(calcSelectCode(), 1000);
    // Joining the prompts gives "" when none were shown, matching an empty message.
    EXPECT_EQ(t.prompts.texts().join(""), c.message);

    // A line added while the rule is on carries its price and the price flag.
    t.prompts.clear();
    ASSERT_TRUE(screen->orderContext().itemSource().findItem(1001));
    // The new line carries the rule's price and the flag even at quantity 2. The prompts were
    // cleared first, so nothing from pricing carries over.
    ASSERT_TRUE(screen->addNewItem(1001, 2.0));
    const QVariantMap line = lineRow(Order, 1);
    EXPECT_EQ(Currency::fromVariant(line.value("Price")).toString(), c.price);
    // The price flag is stored in the line's Location column.
    EXPECT_EQ(line.value("Location").toInt(), 1000);
}

// Expected prices worked from base cost 9.00: cost plus 10 gives 9.00 / (1 − 0.10) = 10.00, level
// index 2 is Price3 10.50, and the last price is 11.40.
INSTANTIATE_TEST_SUITE_P(Cases, CustomPricingRules,
                         ::testing::Values(RuleCase{"CostPlus", [](QDialog &d) { chooseCostPlus(d, "10"); },
                                                    "Cost + 10 %", "10.00", ""},
                                           RuleCase{"PriceLevel",
                                                    [](QDialog &d) {
                                                        // No option action is triggered here; the dialog's
                                                        // starting option already gives the level rule, so
                                                        // picking the combo entry is enough.
                                                        test::child<QComboBox>(d, "Combo1")->setCurrentIndex(2);
                                                        test::click(d, "Command1");
                                                    },
                                                    "Level 03", "10.50", ""},
                                           RuleCase{"LastPriceCharged",
                                                    [](QDialog &d) {
                                                        test::child<QAction>(d, "mnulastPrice")->trigger();
                                                        test::click(d, "Command1");
                                                    },
                                                    "Last Price", "11.40", ""},
                                           RuleCase{"LastPriceBelowCostKeepsThePrice",
                                                    [](QDialog &d) {
                                                        test::child<QAction>(d, "mnulastPrice")->trigger();
                                                        test::click(d, "Command1");
                                                    },
                                                    "Last Price", "12.00", "Last Price Charged Is Now Below Cost"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
