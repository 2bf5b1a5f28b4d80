// The input line: finding an item by every key, the quantity and its code letters, the
// description lookup, the Options switches and quantities typed into the grid.
#include "lineentryfixture.h"
#include "orders/itemlistmodel.h"
#include "orders/orderlinesmodel.h"
#include "orders/quantityentry.h"
#include "orders/windows/orderlookupitem.h"
#include "orders/windows/orderpromotion.h"
#include "platform/db/plainselect.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::LineEntryFixture;

namespace {

// Shorthand for the named QLineEdit child of the screen; the description, size, price and quantity
// boxes of the input line are all reached through it.
QLineEdit *box(OrderEntryWindow &screen, const char *name)
{
    return test::child<QLineEdit>(screen, name);
}

// ---- Finding the item -----------------------------------------------------------------------

struct FindCase {
    // Each instantiation below uses this as the test's name suffix, so every case needs a distinct
    // name made only of identifier characters.
    const char *name;
    const char *typed;
    qint64 item;       // the item found, 0 for none
    const char *title; // the message shown, "" for none
    // Copied into t.state.checkDigitMode; the cases use 0, 1 and 2, and the same scan
    // "001234567890" finds item 1001 under both 0 and 2.
    int checkDigitMode = 0;
    // The trailing members default, so most cases give four values; a case that needs a later
    // switch must spell out every member before it, as "AlternateCode" passes 0, false, false
    // before true.
    bool caseUpc = false;
    bool retailUpc = false;
    bool altNumbers = false;
    bool emptyInactiveFlag = false; // the host left the item's inactive flag empty
};

// Each FindCase runs in a fresh LineEntryFixture, so the switches and the database change made by
// one case never reach another.
class LineEntryFind : public LineEntryFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(LineEntryFind, FindsTheItemByItsKey)
{
    const FindCase &c = GetParam();
    // All switches and the database change are made before screenWithOrder, so they are already in
    // place when the screen and its order are created.
    t.state.checkDigitMode = c.checkDigitMode;
    t.state.options.searchCaseUpc = c.caseUpc;
    t.state.options.searchRetailUpc = c.retailUpc;
    t.state.options.altNumbers = c.altNumbers;
    // The local database is changed directly; the matching case expects the alternate code "COKE"
    // to still find item 1001, so an empty inactive flag counts as active.
    if (c.emptyInactiveFlag)
        local().execute("UPDATE Inventory SET i_inactive = NULL WHERE Item_Number = 1001");
    auto screen = screenWithOrder();
    // A text that goes to the description lookup would open it: none of these may.
    enter(*screen, c.typed);

    // Either exactly the one expected title or none at all, so a second or unexpected message also
    // fails the case.
    EXPECT_EQ(t.prompts.titles(), QString(c.title).isEmpty() ? QStringList() : QStringList{c.title});
    // itemSelect turns true only when an item is found, marking that the entry has moved on from
    // the item to its quantity.
    EXPECT_EQ(screen->inputLine().itemSelect, c.item != 0);
    if (c.item != 0) {
        // On a hit the box shows the found item's number, not what was typed: "12.6" shows "13"
        // and "001234567890" shows "1001".
        EXPECT_EQ(test::child<QLineEdit>(*screen, "OInput")->text(), QString::number(c.item));
        // The item box is locked while the quantity is taken; CancelReturnsToTheItemStage shows
        // Command1 unlocking it again.
        EXPECT_FALSE(test::child<QLineEdit>(*screen, "OInput")->isEnabled());
        EXPECT_EQ(screen->orderContext().itemSource().value("Item_Number").toLongLong(), c.item);
    } else {
        // On a miss the typed text stays and the box stays open, so the user can correct it.
        EXPECT_EQ(test::child<QLineEdit>(*screen, "OInput")->text(), c.typed);
        EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->isEnabled());
    }
    // Finding an item never stores a line; lines come only once a quantity is given.
    EXPECT_EQ(lineCount(), 0);
}

// Worked pairs: "991234567890" misses under mode 2 while "001234567890" hits; "2234567890" finds
// 1001 only with the case UPC switch; "0" and "000" both give the zero-entry message; an
// apostrophe is refused whether or not alternate numbers are on.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEntryFind,
    ::testing::Values(FindCase{"ItemNumber", "1001", 1001, ""}, FindCase{"ShortUpc", "123", 1002, ""},
                      FindCase{"FractionRoundsToTheItem", "12.6", 13, ""},
                      FindCase{"SevenDigitUpcWhole", "5550123", 1003, ""},
                      FindCase{"ScannedLastTenDigits", "001234567890", 1001, ""},
                      FindCase{"ScannedWithoutCheckDigit", "012345678905", 1001, "", 1},
                      FindCase{"ScannedWholeCodeMisses", "991234567890", 0, "Invalid Item Number", 2},
                      FindCase{"ScannedWholeCodeLeadingZeros", "001234567890", 1001, "", 2},
                      FindCase{"CaseUpc", "2234567890", 1001, "", 0, true},
                      FindCase{"CaseUpcNeedsItsOption", "2234567890", 0, "Invalid Item Number"},
                      FindCase{"RetailUpcAfterTheOthers", "3234567890", 1001, "", 0, true, true},
                      FindCase{"NotFound", "777777", 0, "Invalid Item Number"},
                      FindCase{"Zero", "0", 0, "ENTER ITEM: Zero Entry Not Allowed"},
                      FindCase{"Zeros", "000", 0, "ENTER ITEM: Zero Entry Not Allowed"},
                      FindCase{"AlternateCode", "COKE", 1001, "", 0, false, false, true},
                      FindCase{"AlternateCodeAnyCase", "coke", 1001, "", 0, false, false, true},
                      FindCase{"AlternateCodeEmptyInactiveFlagIsActive", "COKE", 1001, "", 0, false, false, true, true},
                      FindCase{"AlternateNumberIsAnItemNumber", "1001", 1001, "", 0, false, false, true},
                      FindCase{"AlternateLongNumberIsAUpc", "5550123", 1003, "", 0, false, false, true},
                      FindCase{"Apostrophe", "cola's", 0, "Invalid Character"},
                      FindCase{"ApostropheWithAlternates", "o'cola", 0, "Invalid Character", 0, false, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct LookupCase {
    const char *name;
    const char *typed;
    bool altNumbers;
    // The order matters: the lookup's rows are compared in list order, so "c*a" must list CANDY
    // BAR, CANDY KIT, COLA 12OZ CAN in that order.
    QStringList listed; // the descriptions the lookup lists; none: "No Items Found" instead
};

class LineEntryLookup : public LineEntryFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LineEntryLookup, OpensTheDescriptionLookup)
{
    const LookupCase &c = GetParam();
    t.state.options.altNumbers = c.altNumbers;
    auto screen = screenWithOrder();
    QStringList listed;
    // No handler is set when nothing should be listed; those cases expect the "No Items Found"
    // message instead.
    if (!c.listed.isEmpty()) {
        t.modal.expect("OrderLookupItem", [&](QDialog &dialog) {
            auto &lookup = static_cast<OrderLookupItem &>(dialog);
            // Reads column 0 of every row, which is the description the list shows.
            for (int row = 0; row < lookup.model().rowCount(); ++row)
                listed << lookup.model().index(row, 0).data().toString();
            // The item box waits for the choice; Cancel leaves it empty.
            EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->text().isEmpty());
            // Rejecting the dialog hands nothing back, so itemSelect stays false and the item box
            // stays empty.
            return int(QDialog::Rejected);
        });
    }
    enter(*screen, c.typed);
    EXPECT_EQ(listed, c.listed);
    EXPECT_FALSE(screen->inputLine().itemSelect);
    EXPECT_EQ(t.prompts.titles(), c.listed.isEmpty() ? QStringList{"No Items Found"} : QStringList());
    // After a cancelled lookup the box is empty; after "No Items Found" it keeps the typed text so
    // it can be corrected.
    EXPECT_EQ(test::child<QLineEdit>(*screen, "OInput")->text(), c.listed.isEmpty() ? QString(c.typed) : QString());
}

// "c*a" treats * as a wildcard and matches three items, while "c%" lists nothing, so % is matched
// as itself; with alternate numbers on, the unknown code "candy" still falls through to the
// lookup.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineEntryLookup,
    ::testing::Values(LookupCase{"BeginningAnyCase", "cola", false, {"COLA 12OZ CAN"}},
                      LookupCase{"Wildcards", "c*a", false, {"CANDY BAR", "CANDY KIT", "COLA 12OZ CAN"}},
                      LookupCase{"PercentIsLiteral", "c%", false, {}}, LookupCase{"NoMatch", "zzz", false, {}},
                      LookupCase{"UnknownAlternateCode", "candy", true, {"CANDY BAR", "CANDY KIT"}},
                      LookupCase{"InactiveAlternateCode", "OLDCODE", true, {}},
                      LookupCase{"ShortNumberNoItem", "555", true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LineEntryFixture, LookupShowsTheItemAndHandsItBack)
{
    {
        // The block ends this database handle before the screen opens; the values set here are the
        // ones the dialog must show for item 1002.
        db::Database db = local();
        db.execute("UPDATE Inventory SET inventory_onhand = 12, inventory_UnitsOnHand = 3, "
                   "vendor_itemnumberalpha = 'AC-55', Retail1 = 1.29 WHERE Item_Number = 1002");
    }
    // Auto scan is on to show that an item chosen in the lookup still stops for its quantity.
    t.state.options.autoScanQty = true;
    auto screen = screenWithOrder();
    t.modal.expect("OrderLookupItem", [&](QDialog &dialog) {
        // The first item is highlighted and shown.
        auto *list = test::child<QListView>(dialog, "DBList1");
        // The lookup opens on "CAN" with row 0 current, and its details frame already filled for
        // that row.
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_TRUE(test::child<QWidget>(dialog, "Frame1")->isVisibleTo(&dialog));
        auto text = [&](const char *name) { return test::child<QLabel>(dialog, name)->text(); };
        EXPECT_EQ(text("Label5"), "1002");
        EXPECT_EQ(text("Text1"), "CANDY BAR");
        EXPECT_EQ(text("Text2"), "CHOCOLATE");
        EXPECT_EQ(text("Label2"), "EA");
        EXPECT_EQ(text("Label3"), "Retail: $1.29");
        EXPECT_EQ(text("Label7"), "List Price 1: $20.00");
        EXPECT_EQ(text("Label8"), "Pack: 36");
        // Built from inventory_onhand 12, shown with one decimal, and inventory_UnitsOnHand 3, as
        // set above.
        EXPECT_EQ(text("Label1"), "Inventory On Hand:  12.0 / 3");
        EXPECT_EQ(text("Label9"), "Vendor: ACME SUPPLY");
        // From vendor_itemnumberalpha 'AC-55', set above.
        EXPECT_EQ(text("Label10"), "Vendor Item #: AC-55");
        EXPECT_FALSE(test::child<QWidget>(dialog, "Label6")->isVisibleTo(&dialog));
        EXPECT_FALSE(test::child<QWidget>(dialog, "Frame2")->isVisibleTo(&dialog));
        // Command1 hands the highlighted row back: the input line then holds "1002".
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    enter(*screen, "CAN");
    // Chosen there, the item still asks for its quantity, even with auto scan on.
    EXPECT_TRUE(screen->inputLine().itemSelect);
    EXPECT_EQ(test::child<QLineEdit>(*screen, "OInput")->text(), "1002");
    EXPECT_EQ(box(*screen, "lblDescription")->text(), "CANDY BAR");
    // No line is stored; the entry waits at the quantity stage.
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(LineEntryFixture, ItemListModelHoldsOnlyWhatItShows)
{
    auto screen = screenWithOrder();
    // A plain one-table query: the list holds row ids, never the rows.
    EXPECT_TRUE(db::PlainSelect::parse(ItemListModel::listSql()).has_value());
    ItemListModel model(screen->orderContext().myDb());
    // Fatal mode stops the test at the first breach of the item model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // An empty search lists all nine items of the fixture data.
    model.setSearch("");
    ASSERT_EQ(model.rowCount(), 9);
    // By description; the bound value is the item number, from either end of the list.
    EXPECT_EQ(model.index(8, 0).data().toString(), "SNUFF TIN");
    EXPECT_EQ(model.index(0, 0).data().toString(), "CANDY BAR");
    EXPECT_EQ(model.index(0, 0).data(ItemListModel::NumberRole).toLongLong(), 1002);
    // itemNumberAt returns the item number of a row; row 4 is item 13.
    EXPECT_EQ(model.itemNumberAt(4), 13);
    // Row 9 is one past the last of the nine rows and gives 0.
    EXPECT_EQ(model.itemNumberAt(9), 0);
    // A search narrows the same model in place: "gum" leaves one row, item 1006.
    model.setSearch("gum");
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.itemNumberAt(0), 1006);
}

// ---- The quantity and its codes ---------------------------------------------------------------

struct SplitCase {
    const char *typed;
    const char *quantity;
    const char *dChar;
    const char *dChar2;
};

class QuantitySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(QuantitySplit, TakesTheCodesOff)
{
    const SplitCase &c = GetParam();
    // split is static and needs no screen or database, so these cases use a plain parameterised
    // test.
    const QuantityEntry e = QuantityEntry::split(c.typed);
    EXPECT_EQ(e.quantity, c.quantity);
    EXPECT_EQ(e.dChar, c.dChar);
    EXPECT_EQ(e.dChar2, c.dChar2);
}

// Code letters are taken off the end and uppercased: "3UD" gives "3", U, D, "3ut" gives "3", U, T;
// with one letter, dChar2 is the character before it plus the letter, as "2c" gives "2C", "1.5N"
// gives "5N", "-2F" gives "2F"; " 5u " is trimmed first; "5x" keeps x in the quantity with no
// codes; a lone "C" leaves an empty quantity and an empty dChar2.
INSTANTIATE_TEST_SUITE_P(Entries, QuantitySplit,
                         ::testing::Values(SplitCase{"3UD", "3", "U", "D"}, SplitCase{"3ut", "3", "U", "T"},
                                           SplitCase{"2c", "2", "C", "2C"}, SplitCase{" 5u ", "5", "U", "5U"},
                                           SplitCase{"5x", "5x", "", ""}, SplitCase{"12", "12", "", ""},
                                           SplitCase{"", "", "", ""}, SplitCase{"C", "", "C", ""},
                                           SplitCase{"1.5N", "1.5", "N", "5N"}, SplitCase{"-2F", "-2", "F", "2F"}));

struct QuantityCase {
    const char *name;
    const char *item;
    const char *quantity;
    const char *title; // the message shown, "" for none
    bool stored;
    // The expected text of the stored line's Quantity_Ordered, Delivery_Code and Size; cases that
    // store nothing leave them "".
    const char *ordered; // the stored line's fields
    const char *code;
    const char *size;
};

class LineEntryQuantity : public LineEntryFixture, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(LineEntryQuantity, AddsTheLineWithItsCodes)
{
    const QuantityCase &c = GetParam();
    auto screen = screenWithOrder();
    // Types the item, then the quantity, in one call through the fixture.
    enter(*screen, c.item, c.quantity);
    EXPECT_EQ(t.prompts.titles(), QString(c.title).isEmpty() ? QStringList() : QStringList{c.title});
    EXPECT_EQ(lineCount(), c.stored ? 1 : 0);
    // A stored line (or a refusal of addNewItem) ends the entry; a quantity that is not a number
    // keeps the item on the line.
    EXPECT_EQ(screen->inputLine().itemSelect, !c.stored && QString(c.title) == "Invalid Quantity");
    if (c.stored) {
        const auto row = lineRow(1001, 1);
        EXPECT_EQ(row.value("Quantity_Ordered"), c.ordered);
        EXPECT_EQ(row.value("Delivery_Code"), c.code);
        EXPECT_EQ(row.value("Size"), c.size);
        // A stored line marks the order as changed and clears the item box for the next entry.
        EXPECT_TRUE(screen->order().invoiceChanges());
        EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->text().isEmpty());
    }
}

// An empty quantity stores 1; "2c" on item 1001 stores 8; "3UD" on 1002 stores 3 with code U and
// size "**DEL**"; "d" alone stores 1 with code D; "2U" on item 1006 shows "Item Pack = 1" yet
// still stores 2 with no code.
INSTANTIATE_TEST_SUITE_P(
    Entries, LineEntryQuantity,
    ::testing::Values(QuantityCase{"Plain", "1001", "2", "", true, "2", "<null>", "12OZ"},
                      QuantityCase{"Empty", "1001", "", "", true, "1", "<null>", "12OZ"},
                      QuantityCase{"Cases", "1001", "2c", "", true, "8", "<null>", "12OZ"},
                      QuantityCase{"UnitsDelivered", "1002", "3UD", "", true, "3", "U", "**DEL**"},
                      QuantityCase{"LoneDeliveryCode", "1002", "d", "", true, "1", "D", "EA"},
                      QuantityCase{"PackOfOne", "1006", "2U", "Item Pack = 1", true, "2", "<null>", "EA"},
                      QuantityCase{"StrayLetter", "1001", "5x", "Invalid Quantity", false, "", "", ""},
                      QuantityCase{"BrokenCarton", "1003", "2U", "Invalid Entry", false, "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LineEntryFixture, UnitVerifyRefusesUnitsWithoutUnitPricing)
{
    t.state.options.unitVerify = true;
    auto screen = screenWithOrder();
    enter(*screen, "13");
    // For item 13 the label stays hidden, and the U typed below is refused.
    EXPECT_FALSE(test::child<QLabel>(*screen, "Label11")->isVisibleTo(screen.get()));
    // The quantity is typed and Command5 clicked directly, which is the same submit the fixture's
    // enter performs.
    test::child<QLineEdit>(*screen, "OInputQ")->setText("4u");
    test::click(*screen, "Command5");
    EXPECT_EQ(t.prompts.titles(), QStringList{"Unit Pricing Not Allowed"});
    EXPECT_EQ(lineRow(1001, 1).value("Delivery_Code"), "<null>");
    // Candy bars have an upcharge: they can be sold by the unit.
    t.prompts.clear();
    enter(*screen, "1002");
    // Item 1002 shows the label; per the comment above, its upcharge lets it be sold by the unit.
    EXPECT_TRUE(test::child<QLabel>(*screen, "Label11")->isVisibleTo(screen.get()));
}

TEST_F(LineEntryFixture, CategoryItemTakesTheTypedLine)
{
    auto screen = screenWithOrder();
    enter(*screen, "5000");
    // Item 5000 sets tempItemFlag and opens its size, description and price boxes for typing.
    ASSERT_TRUE(screen->inputLine().tempItemFlag);
    for (const char *name : {"lblSize", "lblDescription", "OinputPrice"})
        EXPECT_TRUE(box(*screen, name)->isEnabled()) << name;
    // An empty description and a blank size are stored as "*", as the row checks below show.
    box(*screen, "lblDescription")->setText("");
    box(*screen, "lblSize")->setText(" ");
    box(*screen, "OinputPrice")->setText("abc");
    box(*screen, "OInputQ")->setText("2");
    test::click(*screen, "Command5");
    // A price that is not a number is refused with "Invalid Price" and the entry stays, so the
    // price can be retyped.
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Price"});
    box(*screen, "OinputPrice")->setText("3.456");
    test::click(*screen, "Command5");
    const auto row = lineRow(1001, 1);
    EXPECT_EQ(row.value("Description"), "*");
    EXPECT_EQ(row.value("Size"), "*");
    // 3.456 is rounded to 3.46 and stored both as Price and Price_Reference.
    EXPECT_EQ(row.value("Price"), "3.46");
    EXPECT_EQ(row.value("Price_Reference"), "3.46");
    // The flag is cleared once the line is stored.
    EXPECT_FALSE(screen->inputLine().tempItemFlag);
}

struct DescriptionCase {
    const char *name;
    bool descriptionEdit;
    bool customPricing;
    // When set, the text replaces the description the item brought, typed before the quantity is
    // submitted.
    const char *typedDescription; // nullptr: left as shown
    // Expected Location text: "0" for a plain line, "1000" with custom pricing, "100" for a
    // changed description.
    const char *location;
    const char *description;
};

class LineEntryDescription : public LineEntryFixture, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(LineEntryDescription, FlagsTheLine)
{
    const DescriptionCase &c = GetParam();
    t.state.options.descriptionEdit = c.descriptionEdit;
    t.state.options.priceCalcExpanded = c.customPricing;
    t.state.options.hostOverride[5] = false;
    auto screen = screenWithOrder();
    if (c.customPricing)
        screen->orderPricing().setCustomPricing({CustomPricingRule::CostPlus, ExactNumber(10)});
    enter(*screen, "1001");
    // The description box opens only when the descriptionEdit switch is on.
    EXPECT_EQ(box(*screen, "lblDescription")->isEnabled(), c.descriptionEdit);
    if (c.typedDescription)
        box(*screen, "lblDescription")->setText(c.typedDescription);
    box(*screen, "OInputQ")->setText("1");
    test::click(*screen, "Command5");
    const auto row = lineRow(1001, 1);
    EXPECT_EQ(row.value("Location"), c.location);
    EXPECT_EQ(row.value("Description"), c.description);
    // Cost plus 10 % on 7.00.
    EXPECT_EQ(row.value("Price"), c.customPricing ? "7.78" : "9");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LineEntryDescription,
    ::testing::Values(DescriptionCase{"Plain", false, false, nullptr, "0", "COLA 12OZ CAN"},
                      DescriptionCase{"CustomPricing", false, true, nullptr, "1000", "COLA 12OZ CAN"},
                      DescriptionCase{"EditableUnchanged", true, true, nullptr, "0", "COLA 12OZ CAN"},
                      DescriptionCase{"EditableChanged", true, false, "COLA ICE COLD", "100", "COLA ICE COLD"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The Options switches and the grid ----------------------------------------------------

TEST_F(LineEntryFixture, AutoScanAddsOneAtOnce)
{
    auto screen = screenWithOrder();
    // Label12 is shown only while the auto scan switch is on.
    EXPECT_FALSE(test::child<QLabel>(*screen, "Label12")->isVisibleTo(screen.get()));
    // A case entry comes first so the scan below is checked right after one.
    enter(*screen, "1001", "2C");
    check(*screen, "mnuAutoScan", true);
    EXPECT_TRUE(test::child<QLabel>(*screen, "Label12")->isVisibleTo(screen.get()));
    // Right after a case entry: one unit, no codes.
    enter(*screen, "001234567890");
    // The earlier "2C" line keeps its 8; the scan adds its own line with 1.
    EXPECT_EQ(lineRow(1001, 1).value("Quantity_Ordered"), "8");
    EXPECT_EQ(lineRow(1001, 2).value("Quantity_Ordered"), "1");
    // With auto scan the item box reopens empty at once, with no quantity stage.
    EXPECT_FALSE(screen->inputLine().itemSelect);
    EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->isEnabled());
    EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->text().isEmpty());
    EXPECT_TRUE(screen->order().invoiceChanges());

    check(*screen, "mnuAutoScan", false);
    EXPECT_FALSE(test::child<QLabel>(*screen, "Label12")->isVisibleTo(screen.get()));
    // With the switch off, the same item stops for its quantity again, and the line count stays 2.
    enter(*screen, "1001");
    EXPECT_TRUE(screen->inputLine().itemSelect);
    EXPECT_EQ(lineCount(), 2);
}

TEST_F(LineEntryFixture, CancelReturnsToTheItemStage)
{
    auto screen = screenWithOrder();
    enter(*screen, "1001");
    ASSERT_TRUE(screen->inputLine().itemSelect);
    // Command1 drops the found item: the box reopens empty and the description box is locked
    // again.
    test::click(*screen, "Command1");
    EXPECT_FALSE(screen->inputLine().itemSelect);
    EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->isEnabled());
    EXPECT_TRUE(test::child<QLineEdit>(*screen, "OInput")->text().isEmpty());
    EXPECT_FALSE(box(*screen, "lblDescription")->isEnabled());
}

TEST_F(LineEntryFixture, PromotionCodeOffersTheOpenPromotions)
{
    auto screen = screenWithOrder();
    QStringList entries;
    t.modal.expect("OrderPromotion", [&](QDialog &dialog) {
        auto *choice = test::child<QComboBox>(dialog, "Combo1");
        for (int i = 0; i < choice->count(); ++i)
            entries << choice->itemText(i);
        EXPECT_TRUE(choice->isEnabled());
        // Index 2 is "000702: SUMMER SNACKS", after "None" and the spring promotion.
        choice->setCurrentIndex(2);
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    enter(*screen, "1001", "1p");
    EXPECT_EQ(entries, (QStringList{"None", "000700: SPRING SNACKS", "000702: SUMMER SNACKS"}));
    const auto row = lineRow(1001, 1);
    // The number is stored without its leading zeros, as 702.
    EXPECT_EQ(row.value("Promo_Number"), "702");
    EXPECT_EQ(row.value("Promotion"), "SUMMER SNACKS");
    // The P that asked for the choice is not stored as a delivery code.
    EXPECT_EQ(row.value("Delivery_Code"), "<null>");

    // A kit has no promotion to choose; a cancelled choice keeps the item's own promotion.
    t.modal.expect("OrderPromotion", [&](QDialog &dialog) {
        auto *choice = test::child<QComboBox>(dialog, "Combo1");
        // The kit shows "N/A" in a locked list; Command2 closes without a choice.
        EXPECT_EQ(choice->currentText(), "N/A");
        EXPECT_FALSE(choice->isEnabled());
        test::click(dialog, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    // Upper-case "1P" opens the same choice.
    enter(*screen, "99001", "1P");
    EXPECT_EQ(lineRow(1001, 2).value("Promotion"), "KIT PROMO");
    // The cancelled choice keeps the kit's own promotion text with number 0.
    EXPECT_EQ(lineRow(1001, 2).value("Promo_Number"), "0");
}

TEST_F(LineEntryFixture, QuantitiesEditedInTheGrid)
{
    auto screen = screenWithOrder();
    // add stores the line directly, without the input line.
    EXPECT_TRUE(add(*screen, 1001, 2));
    OrderLinesModel &model = screen->linesModel();
    // Fatal mode stops the test at the first breach of the model rules while the grid is edited.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex ordered = model.index(0, OrderLinesModel::OrderedColumn);
    EXPECT_FALSE(model.flags(ordered).testFlag(Qt::ItemIsEditable));
    // While mnuEditQty is off the ordered column is read-only and setData is refused.
    EXPECT_FALSE(model.setData(ordered, 7));

    check(*screen, "mnuEditQty", true);
    EXPECT_TRUE(model.flags(ordered).testFlag(Qt::ItemIsEditable));
    // Only the ordered column opens; the price column stays read-only.
    EXPECT_FALSE(model.flags(model.index(0, OrderLinesModel::PriceColumn)).testFlag(Qt::ItemIsEditable));
    // A non-number and a negative quantity are both refused; "7" as text is taken.
    EXPECT_FALSE(model.setData(ordered, "abc"));
    EXPECT_FALSE(model.setData(ordered, -1)); // no credits
    EXPECT_TRUE(model.setData(ordered, "7"));
    // Lets queued updates run before the stored row and the totals are read.
    QCoreApplication::processEvents();

    const auto row = lineRow(1001, 1);
    EXPECT_EQ(row.value("Quantity_Ordered"), "7");
    // Editing the ordered quantity also sets the shipped quantity and recomputes the line's tax,
    // while the price of 9 stays.
    EXPECT_EQ(row.value("Quantity_Shipped"), "7");
    EXPECT_EQ(row.value("Sales_Tax"), "2.52");
    EXPECT_EQ(row.value("Price"), "9");
    EXPECT_EQ(model.index(0, OrderLinesModel::ShippedColumn).data().toString(), "7");
    EXPECT_DOUBLE_EQ(screen->order().runningTotal(), 7);
    // An accepted grid edit shows no message.
    EXPECT_TRUE(t.prompts.shown.empty());

    check(*screen, "mnuEditQty", false);
    // Switching mnuEditQty off locks the column again.
    EXPECT_FALSE(model.flags(ordered).testFlag(Qt::ItemIsEditable));
}

TEST_F(LineEntryFixture, MergeFollowsTheMenuSwitch)
{
    t.state.options.addToExistingLine = true;
    auto screen = screenWithOrder();
    enter(*screen, "1001", "2");
    enter(*screen, "1001", "1");
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(lineRow(1001, 1).value("Quantity_Ordered"), "3");
    check(*screen, "mnuAddExisting", false);
    enter(*screen, "1001", "1");
    EXPECT_EQ(lineCount(), 2);
    EXPECT_EQ(screen->order().lastLine(), 2);
}

} // namespace
