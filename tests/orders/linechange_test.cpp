// Change Line: the line-number prompt, the window's preset, every changeable field written back
// with its change flags, sales tax and promotion, the refusals and the price calculator.
#include "ordereditfixture.h"
#include "orders/linechangeflags.h"
#include "orders/orderlinechange.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPalette>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderEditFixture;

namespace {

// A stored line of item 500 in sales category 3: 5 at 2.00, cost 1.50, taxable.
QVariantMap baseLine()
{
    // Location holds the line's change flags, with 0 meaning none. Price_Reference is the
    // discounted price shown in box Text1(7).
    return {{"Item_Number", 500},
            {"Description", "COLA 12OZ"},
            {"Size", "12OZ"},
            {"Pack", 24},
            {"Quantity_Ordered", 5.0},
            {"Quantity_Shipped", 5.0},
            {"Price", 2.0},
            {"Price_Reference", 2.5},
            {"Cost", 1.5},
            {"Retail", 2.99},
            {"Sales_Category", 3},
            {"Taxable", true},
            {"Sales_Tax", 0.4},
            {"Location", 0}};
}

class LineChange : public OrderEditFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first so that t.state exists. hostOverride is indexed by sales
        // category, and a true entry locks that category's price.
        OrderEditFixture::SetUp();
        // Prices of every category may be changed unless a test locks one.
        t.state.options.hostOverride.fill(false);
    }

    // Change Line of line `line`; `inWindow` fills the window and clicks its buttons.
    void changeLine(OrderEntryWindow &screen, int line, const std::function<void(QDialog &)> &inWindow)
    {
        // The answer to the line-number prompt and the window script are both queued before the
        // menu action is triggered, because the window opens inside trigger(). The script returns
        // Closed once its own clicks are done.
        answerLineNumber(QString::number(line));
        t.modal.expect("OrderChangeLine", [inWindow](QDialog &window) {
            inWindow(window);
            return test::ScriptedModalRunner::Closed;
        });
        test::child<QAction>(screen, "mnuChangeLine")->trigger();
    }

    // Keys are object names such as "Text1(5)". The QMap visits them in sorted key order, so boxes
    // are filled in name order, not in the order the case lists them.
    static void type(QDialog &window, const QMap<QString, QString> &typed)
    {
        for (auto it = typed.begin(); it != typed.end(); ++it)
            box(window, it.key().toLatin1().constData())->setText(it.value());
    }

    // Chooses the code by its shown text. A failed ASSERT here leaves only this helper, and the
    // missing code is named in the message.
    static void chooseCode(QDialog &window, const QString &code)
    {
        auto *codes = test::child<QComboBox>(window, "Combo1");
        const int index = codes->findText(code);
        ASSERT_GE(index, 0) << code.toStdString();
        codes->setCurrentIndex(index);
    }
};

// ---- Every changeable field ------------------------------------------------------------------

struct ChangeCase {
    const char *name;
    QVariantMap stored;           // changes to the base line
    QMap<QString, QString> typed; // box -> text
    const char *code;             // the code chosen; nullptr leaves the preset
    int taxable;                  // -1 leaves the check box, else 0 or 1
    std::function<void(Options &, CategoryTables &)> setUp;
    QVariantMap expected; // stored fields after OK (an invalid QVariant: Null)
};

class LineChangeFields : public LineChange, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LineChangeFields, WritesTheRowAndItsChangeFlags)
{
    const ChangeCase &c = GetParam();
    QVariantMap stored = baseLine();
    for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
        stored[it.key()] = it.value();
    auto screen = openOrder();
    // setUp runs after openOrder, so option changes apply to the screen that is already open.
    if (c.setUp)
        c.setUp(t.state.options, tables);
    // A rate of 0.08 makes the base line's tax 5 × 2.00 × 0.08 = 0.80. After typing a quantity of
    // 8 it becomes 8 × 2.00 × 0.08 = 1.28.
    setHeaderTaxRate(*screen, 0.08);
    insertLine(Order, 1, stored);
    // Taken before the change so that the fields that must not change can be compared afterwards.
    const QVariantMap before = lineRow(Order, 1);

    changeLine(*screen, 1, [&](QDialog &window) {
        type(window, c.typed);
        if (c.code)
            chooseCode(window, c.code);
        if (c.taxable >= 0)
            test::child<QCheckBox>(window, "Check1")->setChecked(c.taxable == 1);
        test::click(window, "Command1");
    });

    // No prompt shown means OK accepted the change without a refusal.
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(screen->order().invoiceChanges());
    const QVariantMap after = lineRow(Order, 1);
    // An invalid expected value stands for Null. Strings are compared as text, and everything else
    // as a number, including Taxable as 0 or 1 and the Location flags.
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
        const QVariant value = after.value(it.key());
        if (!it.value().isValid())
            EXPECT_TRUE(value.isNull()) << it.key().toStdString() << " = " << value.toString().toStdString();
        else if (it.value().typeId() == QMetaType::QString)
            EXPECT_EQ(value.toString(), it.value().toString()) << it.key().toStdString();
        else
            EXPECT_DOUBLE_EQ(value.toDouble(), it.value().toDouble()) << it.key().toStdString();
    }
    // Nothing else of the line changes.
    for (const char *kept : {"Line_Number", "Item_Number", "Retail", "Sales_Category", "DepositAmount", "Promo_Code"})
        EXPECT_EQ(after.value(kept), before.value(kept)) << kept;
    // The running total shows the changed line.
    EXPECT_EQ(screen->order().runningTotal(), std::max(0.0, after.value("Quantity_Ordered").toDouble()));
}

// Enables the F (free goods) code, which the code list offers only when allowFree is set.
const auto unlockFree = [](Options &o, CategoryTables &) { o.allowFree = true; };

// The flags are price 1000, description 100, size 10 and pack 1. Quantity, discounted price and
// the taxable mark set no flag. Pack "12.0" counts as 12, which differs from 24. A negative price
// is stored as 4.50 and taxed 5 × 4.50 × 0.08 = 1.80. Code N zeroes price and discounted price but
// keeps the cost; F also zeroes the cost. With category 3's rate of 0.05, the tax is 3 × 2.50 ×
// 0.05 = 0.375, stored as 0.38.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineChangeFields,
    ::testing::Values(
        ChangeCase{"QuantityOnly",
                   {},
                   {{"Text1(5)", "8"}},
                   nullptr,
                   -1,
                   {},
                   {{"Quantity_Ordered", 8.0},
                    {"Quantity_Shipped", 8.0},
                    {"Sales_Tax", 1.28},
                    {"Price", 2.0},
                    {"Location", 0},
                    {"Description", QString("COLA 12OZ")},
                    {"Taxable", 1}}},
        ChangeCase{"PriceSetsThePriceFlag",
                   {},
                   {{"Text1(3)", "2.25"}},
                   nullptr,
                   -1,
                   {},
                   {{"Price", 2.25}, {"Sales_Tax", 0.9}, {"Location", 1000}}},
        ChangeCase{"DescriptionOfANullDescription",
                   {{"Description", QVariant()}},
                   {{"Text1(2)", "DIET COLA"}},
                   nullptr,
                   -1,
                   {},
                   {{"Description", QString("DIET COLA")}, {"Location", 100}}},
        ChangeCase{"SizeAndWholePack",
                   {{"Location", 1000}},
                   {{"Text1(1)", "2L"}, {"Text1(8)", "12.0"}},
                   nullptr,
                   -1,
                   {},
                   {{"Size", QString("2L")}, {"Pack", 12}, {"Location", 1011}}},
        ChangeCase{"EveryField",
                   {},
                   {{"Text1(1)", "6PK"},
                    {"Text1(2)", "COLA 6 PACK"},
                    {"Text1(8)", "6"},
                    {"Text1(5)", "3"},
                    {"Text1(3)", "1.75"},
                    {"Text1(7)", "1.60"}},
                   "D",
                   0,
                   {},
                   {{"Size", QString("6PK")},
                    {"Description", QString("COLA 6 PACK")},
                    {"Pack", 6},
                    {"Quantity_Ordered", 3.0},
                    {"Quantity_Shipped", 3.0},
                    {"Price", 1.75},
                    {"Price_Reference", 1.6},
                    {"Cost", 1.5},
                    {"Delivery_Code", QString("D")},
                    {"Taxable", 0},
                    {"Sales_Tax", 0.0},
                    {"Location", 1111}}},
        ChangeCase{"TaxableMarkAddsTax",
                   {{"Taxable", false}, {"Sales_Tax", 0.0}},
                   {},
                   nullptr,
                   1,
                   {},
                   {{"Taxable", 1}, {"Sales_Tax", 0.8}, {"Location", 0}}},
        ChangeCase{"NoChargeKeepsTheCost",
                   {{"Price", 3.0}, {"Cost", 2.0}},
                   {},
                   "N",
                   -1,
                   {},
                   {{"Price", 0.0},
                    {"Price_Reference", 0.0},
                    {"Cost", 2.0},
                    {"Sales_Tax", 0.0},
                    {"Delivery_Code", QString("N")},
                    {"Location", 1000}}},
        ChangeCase{"FreeGoodsHaveNoCost",
                   {},
                   {},
                   "F",
                   -1,
                   unlockFree,
                   {{"Price", 0.0}, {"Cost", 0.0}, {"Delivery_Code", QString("F")}, {"Location", 1000}}},
        ChangeCase{"NoneClearsTheCode", {{"Delivery_Code", "M"}}, {}, "None", -1, {}, {{"Delivery_Code", QVariant()}}},
        ChangeCase{"NegativePriceIsStoredPositive",
                   {},
                   {{"Text1(3)", "-4.50"}},
                   nullptr,
                   -1,
                   {},
                   {{"Price", 4.5}, {"Sales_Tax", 1.8}, {"Location", 1000}}},
        ChangeCase{"CreditGetsANegativeTax",
                   {},
                   {{"Text1(5)", "-2"}},
                   nullptr,
                   -1,
                   [](Options &o, CategoryTables &) { o.allowCredits = true; },
                   {{"Quantity_Ordered", -2.0}, {"Quantity_Shipped", -2.0}, {"Sales_Tax", -0.32}}},
        ChangeCase{"CategoryRateWins",
                   {{"Price", 2.5}},
                   {{"Text1(5)", "3"}},
                   nullptr,
                   -1,
                   [](Options &, CategoryTables &tables) { tables.categoryTaxRates[3] = 0.05; },
                   {{"Sales_Tax", 0.38}, {"Location", 0}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Flags only accumulate: price, then size, then the first price again.
TEST_F(LineChange, ChangeFlagsAccumulateOverSuccessiveChanges)
{
    // Each of the three changes opens the window again on the same stored line.
    auto screen = openOrder();
    insertLine(Order, 1, baseLine());
    const struct {
        const char *box;
        const char *text;
        qint64 location;
    } steps[] = {{"Text1(3)", "2.40", 1000}, {"Text1(1)", "16OZ", 1010}, {"Text1(3)", "2", 1010}};
    for (const auto &step : steps) {
        changeLine(*screen, 1, [&](QDialog &window) {
            box(window, step.box)->setText(step.text);
            test::click(window, "Command1");
        });
        EXPECT_EQ(lineRow(Order, 1).value("Location").toLongLong(), step.location) << step.box << step.text;
    }
    // set adds the flag's place value, so 5 + 100 = 105. isSet reads one place: 1010 has the size
    // place set but not the pack place.
    EXPECT_EQ(LineChangeFlags::set(5, LineChangeFlags::Description), 105);
    EXPECT_TRUE(LineChangeFlags::isSet(1010, LineChangeFlags::Size));
    EXPECT_FALSE(LineChangeFlags::isSet(1010, LineChangeFlags::Pack));
}

// ---- Refusals --------------------------------------------------------------------------------

struct RefusalCase {
    const char *name;
    QVariantMap stored;
    QMap<QString, QString> typed;
    bool allowBelowCost;
    const char *text;
    const char *title;
    const char *focusBox; // the box that gets the focus
};

class LineChangeRefusals : public LineChange, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LineChangeRefusals, ShowTheMessageAndWriteNothing)
{
    const RefusalCase &c = GetParam();
    QVariantMap stored = baseLine();
    for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
        stored[it.key()] = it.value();
    // Set before openOrder so the open screen refuses a price below cost.
    t.state.options.allowBelowCost = c.allowBelowCost;
    auto screen = openOrder();
    insertLine(Order, 1, stored);
    const QVariantMap before = lineRow(Order, 1);

    changeLine(*screen, 1, [&](QDialog &window) {
        type(window, c.typed);
        // Leaving a box keeps a typo or a number out of range as typed.
        for (auto it = c.typed.begin(); it != c.typed.end(); ++it) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box(window, it.key().toLatin1().constData()), &out);
            EXPECT_EQ(box(window, it.key().toLatin1().constData())->text(), it.value());
        }
        // A refused OK keeps the window open and moves the focus to the offending box. The focus
        // is only checked when that box is visible, since Text1(7) can be hidden. Command2 then
        // closes the window without storing anything.
        test::click(window, "Command1");
        EXPECT_TRUE(window.isVisible()) << "the window stays open";
        QLineEdit *focusBox = box(window, c.focusBox);
        if (focusBox->isVisible()) {
            EXPECT_EQ(window.focusWidget(), focusBox) << c.focusBox;
        }
        test::click(window, "Command2");
    });
    // Exactly one message is shown, and the stored row is unchanged field for field.
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].text, c.text);
    EXPECT_EQ(t.prompts.shown[0].title, c.title);
    EXPECT_EQ(lineRow(Order, 1), before);
}

// "1,50" is refused, because the comma does not make a price, and "1e15" is refused as out of
// range. An empty quantity or discounted price is also refused. A negative quantity is refused
// when credits are not allowed. A price of 1.49 is below the cost of 1.50. A stored N line at
// price 0 is refused on OK even with nothing typed, with the focus on the price box.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineChangeRefusals,
    ::testing::Values(
        RefusalCase{"Quantity",
                    {},
                    {{"Text1(5)", "abc"}},
                    true,
                    "Invalid Data:  Quantity Ordered",
                    "Invalid Entry",
                    "Text1(5)"},
        RefusalCase{"Price", {}, {{"Text1(3)", "1,50"}}, true, "Invalid Data:  Price", "Invalid Entry", "Text1(3)"},
        RefusalCase{"QuantityTypo",
                    {},
                    {{"Text1(5)", "4x"}},
                    true,
                    "Invalid Data:  Quantity Ordered",
                    "Invalid Entry",
                    "Text1(5)"},
        RefusalCase{"QuantityOutOfRange",
                    {},
                    {{"Text1(5)", "1e15"}},
                    true,
                    "Invalid Data:  Quantity Ordered",
                    "Invalid Entry",
                    "Text1(5)"},
        RefusalCase{
            "PriceOutOfRange", {}, {{"Text1(3)", "1e15"}}, true, "Invalid Data:  Price", "Invalid Entry", "Text1(3)"},
        RefusalCase{"EmptyQuantity",
                    {},
                    {{"Text1(5)", ""}},
                    true,
                    "Invalid Data:  Quantity Ordered",
                    "Invalid Entry",
                    "Text1(5)"},
        RefusalCase{"DiscountedPrice",
                    {},
                    {{"Text1(7)", ""}},
                    true,
                    "Invalid Data:  Cigarette Discounted Price",
                    "Invalid Entry",
                    "Text1(7)"},
        RefusalCase{"Pack", {}, {{"Text1(8)", "12a"}}, true, "Invalid Data:  Pack", "Invalid Entry", "Text1(8)"},
        RefusalCase{"CreditsNotAllowed",
                    {},
                    {{"Text1(5)", "-2"}},
                    true,
                    "Invalid Data:  Credits Not Authorized",
                    "Invalid Entry",
                    "Text1(5)"},
        RefusalCase{"BelowCost",
                    {},
                    {{"Text1(3)", "1.49"}},
                    false,
                    "Price Lower Than Cost Not Authorized",
                    "Pricing Not Allowed",
                    "Text1(3)"},
        RefusalCase{"NoChargeLineBelowCost",
                    {{"Price", 0.0}, {"Delivery_Code", "N"}},
                    {},
                    false,
                    "Price Lower Than Cost Not Authorized",
                    "Pricing Not Allowed",
                    "Text1(3)"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The preset ------------------------------------------------------------------------------

struct CodeCase {
    const char *name;
    QVariant stored; // the line's Delivery_Code
    bool allowFree;
    const char *shown; // the entry preset
    bool enabled;
    QVariant saved; // the code after OK
};

class LineChangeCodes : public LineChange, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LineChangeCodes, CodeListPresetAndSavedCode)
{
    const CodeCase &c = GetParam();
    // Set before the screen opens, because it decides whether F appears in the code list.
    t.state.options.allowFree = c.allowFree;
    auto screen = openOrder();
    QVariantMap line = baseLine();
    line["Delivery_Code"] = c.stored;
    // With price and cost both 0, keeping an N or F code changes no price, so Location must stay 0
    // in every case.
    line["Price"] = 0.0; // a no-charge or free code keeps the price 0: no flag
    line["Cost"] = 0.0;
    insertLine(Order, 1, line);

    changeLine(*screen, 1, [&](QDialog &window) {
        auto *codes = test::child<QComboBox>(window, "Combo1");
        QStringList entries;
        for (int i = 0; i < codes->count(); ++i)
            entries << codes->itemText(i);
        // The list is None, D, M, then F only when free goods are allowed, then N. U is added only
        // when the line already holds U.
        QStringList expected{"None", "D", "M"};
        if (c.allowFree)
            expected << "F";
        expected << "N";
        if (QString(c.shown) == "U")
            expected << "U";
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(codes->currentText(), c.shown);
        // A U line shows its code disabled, so the code cannot be changed.
        EXPECT_EQ(codes->isEnabled(), c.enabled);
        test::click(window, "Command1");
    });
    const QVariant saved = lineRow(Order, 1).value("Delivery_Code");
    // Null-ness is compared first, and the text only when a code is expected.
    EXPECT_EQ(saved.isNull(), c.saved.isNull());
    if (!c.saved.isNull()) {
        EXPECT_EQ(saved.toString(), c.saved.toString());
    }
    EXPECT_EQ(lineRow(Order, 1).value("Location").toInt(), 0);
}

// A stored code that is not in the list shows None and is saved as Null on OK. That covers O, P,
// T, C, and F when free goods are not allowed.
INSTANTIATE_TEST_SUITE_P(Cases, LineChangeCodes,
                         ::testing::Values(CodeCase{"NoCode", QVariant(), false, "None", true, QVariant()},
                                           CodeCase{"NoCharge", "N", false, "N", true, "N"},
                                           CodeCase{"FreeNotAllowedLosesItsCode", "F", false, "None", true, QVariant()},
                                           CodeCase{"FreeAllowed", "F", true, "F", true, "F"},
                                           CodeCase{"UnitSaleKeepsItsCode", "U", false, "U", false, "U"},
                                           CodeCase{"OutOfStock", "O", false, "None", true, QVariant()},
                                           CodeCase{"Promotion", "P", false, "None", true, QVariant()},
                                           CodeCase{"Taxable", "T", false, "None", true, QVariant()},
                                           CodeCase{"Cases", "C", false, "None", true, QVariant()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LineChange, PresetShowsTheLine)
{
    {
        db::Database db = local();
        // A Pricing_Option of VRD makes the window show the discounted cigarette price box
        // Text1(7). The inner block limits the database handle to this update.
        db.execute("UPDATE Settings SET Pricing_Option = 'VRD'");
    }
    // This option shows the calculator frame Frame3 and enables its F9 action.
    t.state.options.priceCalcExpanded = true;
    auto screen = openOrder();
    QVariantMap line = baseLine();
    // A Null description is shown as a single space, and a zero retail price as "$.00".
    line["Sales_Category"] = 1;
    line["Description"] = QVariant();
    line["Retail"] = 0.0;
    insertLine(Order, 3, line);

    changeLine(*screen, 3, [&](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), "Order Entry:  Change Line");
        EXPECT_EQ(test::child<QLabel>(window, "Label1(3)")->text(), "Line Number:  3");
        EXPECT_EQ(test::child<QLabel>(window, "Label1(11)")->text(), "Retail Price: $.00");
        EXPECT_EQ(test::child<QLabel>(window, "Label4")->text(), "Cost: $1.50");
        EXPECT_EQ(box(window, "Text1(0)")->text(), "500");
        // The item number is shown but disabled.
        EXPECT_FALSE(box(window, "Text1(0)")->isEnabled());
        // Shown, not to be changed: its text stays dark, not the style's pale disabled grey.
        EXPECT_LT(box(window, "Text1(0)")->palette().color(QPalette::Disabled, QPalette::Text).lightness(), 80);
        EXPECT_EQ(box(window, "Text1(1)")->text(), "12OZ");
        EXPECT_EQ(box(window, "Text1(2)")->text(), " ");
        EXPECT_EQ(box(window, "Text1(8)")->text(), "24");
        EXPECT_EQ(box(window, "Text1(5)")->text(), "5");
        EXPECT_EQ(box(window, "Text1(3)")->text(), "2");
        EXPECT_EQ(box(window, "Text1(7)")->text(), "2.5");
        // The discounted cigarette price of the VRD option, and the calculator.
        EXPECT_TRUE(box(window, "Text1(7)")->isVisible());
        EXPECT_TRUE(test::child<QWidget>(window, "Frame3")->isVisible());
        EXPECT_TRUE(test::child<QAction>(window, "mnuCalcPrice")->isEnabled());
        // Label2 is the lock notice, hidden here because category 1 is not locked.
        EXPECT_FALSE(test::child<QLabel>(window, "Label2")->isVisible());
        EXPECT_TRUE(test::child<QCheckBox>(window, "Check1")->isChecked());
        EXPECT_EQ(test::child<QComboBox>(window, "Combo2")->currentText(), "N/A");
        // The discounted price is stored as 45.5 and, like the taxable mark, sets no flag.
        box(window, "Text1(7)")->setText("45.50");
        test::click(window, "Command1");
    });
    const QVariantMap row = lineRow(Order, 3);
    EXPECT_DOUBLE_EQ(row.value("Price_Reference").toDouble(), 45.5);
    // The one space shown for a Null description is what the line now holds; no flag for it.
    EXPECT_EQ(row.value("Description").toString(), " ");
    EXPECT_EQ(row.value("Location").toInt(), 0);
}

TEST_F(LineChange, LockedCategoryKeepsItsPriceButOtherFieldsChange)
{
    t.state.options.priceCalcExpanded = true;
    // This locks category 3, the base line's category. The price box is disabled, the notice is
    // shown, and both the calculator and Text1(7) are hidden. The quantity is still saved while
    // the price stays 2.00.
    t.state.options.hostOverride[3] = true;
    auto screen = openOrder();
    insertLine(Order, 1, baseLine());
    changeLine(*screen, 1, [&](QDialog &window) {
        EXPECT_FALSE(box(window, "Text1(3)")->isEnabled());
        EXPECT_TRUE(test::child<QLabel>(window, "Label2")->isVisible());
        EXPECT_EQ(test::child<QLabel>(window, "Label2")->text(), "Price Change Not Authorized For This Item Category");
        EXPECT_FALSE(test::child<QWidget>(window, "Frame3")->isVisible());
        EXPECT_FALSE(test::child<QAction>(window, "mnuCalcPrice")->isEnabled());
        EXPECT_FALSE(box(window, "Text1(7)")->isVisible());
        box(window, "Text1(5)")->setText("7");
        test::click(window, "Command1");
    });
    EXPECT_DOUBLE_EQ(lineRow(Order, 1).value("Quantity_Ordered").toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(lineRow(Order, 1).value("Price").toDouble(), 2.0);
}

// A stored description longer than the box's typing limit is shown and kept whole.
TEST_F(LineChange, LongDescriptionIsShownAndKeptWhole)
{
    const QString longText = "PREMIUM SPARKLING WATER LEMON LIME"; // 34 characters
    auto screen = openOrder();
    QVariantMap line = baseLine();
    line["Description"] = longText;
    insertLine(Order, 1, line);
    changeLine(*screen, 1, [&](QDialog &window) {
        // Shown so that the key clicks reach a focused, visible box.
        window.show();
        QLineEdit *description = box(window, "Text1(2)");
        EXPECT_EQ(description->text(), longText);
        // Typing cannot make it longer, but it can be shortened.
        description->setFocus();
        description->setCursorPosition(int(longText.size()));
        // The box holds all 34 stored characters, though typing is limited to fewer. Typing "XY"
        // at the end adds nothing, and after a backspace the 33 characters are still too many for
        // "E" to be accepted.
        QTest::keyClicks(description, "XY");
        EXPECT_EQ(description->text(), longText);
        QTest::keyClick(description, Qt::Key_Backspace);
        EXPECT_EQ(description->text(), longText.chopped(1));
        QTest::keyClicks(description, "E");
        EXPECT_EQ(description->text(), longText.chopped(1));
        description->setText(longText);
        // A short description takes at most 28 typed characters.
        QLineEdit *size = box(window, "Text1(1)");
        size->setFocus();
        size->selectAll();
        // Ten letters typed over a full selection leave only the first eight, the size box's
        // limit.
        QTest::keyClicks(size, "ABCDEFGHIJ");
        EXPECT_EQ(size->text(), "ABCDEFGH");
        size->setText("12OZ");
        box(window, "Text1(5)")->setText("6");
        test::click(window, "Command1");
    });
    const QVariantMap row = lineRow(Order, 1);
    EXPECT_EQ(row.value("Description").toString(), longText);
    // With description and size back to their stored values, and quantity setting no flag,
    // Location stays 0.
    EXPECT_EQ(row.value("Location").toInt(), 0);
}

// ---- Promotion -------------------------------------------------------------------------------

struct PromotionCase {
    const char *name;
    qint32 promoCode;
    qint64 promoNumber;
    qint64 savedNumber;
    const char *savedText;
};

class LineChangePromotion : public LineChange, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(LineChangePromotion, IsDerivedAgain)
{
    const PromotionCase &c = GetParam();
    {
        db::Database db = local();
        // Item 700's open promotion is in category 3, the line's category, and item 701's is in
        // category 4. Item 500 has its own promotion text.
        test::insertRows(db, "Inventory_OpenPromo",
                         {{{"Item_Number", 700}, {"Promo_Category", 3}, {"OpenPromotion", "BUY 2 GET 1"}},
                          {{"Item_Number", 701}, {"Promo_Category", 4}, {"OpenPromotion", "OTHER CATEGORY"}}});
        test::insertRow(db, "Inventory_Promotion", {{"Item_Number", 500}, {"Promotion", "ITEM PROMO"}});
    }
    auto screen = openOrder();
    QVariantMap line = baseLine();
    line["Promo_Code"] = c.promoCode;
    line["Promo_Number"] = c.promoNumber;
    line["Promotion"] = "OLD TEXT";
    insertLine(Order, 1, line);
    // OK alone, with no change typed, still derives the promotion again and replaces "OLD TEXT".
    changeLine(*screen, 1, [&](QDialog &window) { test::click(window, "Command1"); });
    const QVariantMap row = lineRow(Order, 1);
    EXPECT_EQ(row.value("Promo_Number").toLongLong(), c.savedNumber);
    EXPECT_EQ(row.value("Promotion").toString(), c.savedText);
}

// With code 0, Promo_Number 700 is kept with its category's text, while 701 from another category
// is cleared to 0 and empty text. Codes 2 and 3 take item 500's promotion text.
INSTANTIATE_TEST_SUITE_P(Cases, LineChangePromotion,
                         ::testing::Values(PromotionCase{"OpenPromotionOfTheCategoryIsKept", 0, 700, 700,
                                                         "BUY 2 GET 1"},
                                           PromotionCase{"OpenPromotionOfAnotherCategoryIsCleared", 0, 701, 0, ""},
                                           PromotionCase{"PromotionItemTakesItsText", 2, 0, 0, "ITEM PROMO"},
                                           PromotionCase{"KitKeepsItsText", 3, 0, 0, "ITEM PROMO"},
                                           PromotionCase{"NoPromotion", 0, 0, 0, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The prompt ------------------------------------------------------------------------------

TEST_F(LineChange, LineNumberPrompt)
{
    auto screen = openOrder();
    insertLine(Order, 2, baseLine());
    insertLine(Order, 4, baseLine());
    QAction *changeItem = test::child<QAction>(*screen, "mnuChangeLine");

    // Cancel: nothing opens, but the order counts as changed.
    screen->order().clearInvoiceMarks();
    answerLineNumber(QString());
    changeItem->trigger();
    EXPECT_TRUE(screen->order().invoiceChanges());
    EXPECT_EQ(screen->typedLineNumber(), -1);
    EXPECT_EQ(t.modal.shown, QStringList{"MyInputBox"});

    // A number no line has.
    answerLineNumber("3");
    changeItem->trigger();
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].text, "Line Number Not Found");
    EXPECT_EQ(t.prompts.shown[0].title, "Invalid Line Number");
    EXPECT_FALSE(t.modal.shown.contains("OrderChangeLine"));
    t.prompts.clear();

    // Not a number: the box is emptied and the prompt stays; 2.5 rounds to the even 2.
    t.modal.expect("MyInputBox", [](QDialog &box) {
        EXPECT_EQ(box.windowTitle(), "Order Entry");
        EXPECT_EQ(test::child<QLabel>(box, "Label1")->text(), "Line Number To Change:");
        EXPECT_EQ(test::child<QLineEdit>(box, "Text1")->maxLength(), 5);
        for (const char *text : {"", "abc", "9e99"}) {
            test::child<QLineEdit>(box, "Text1")->setText(text);
            test::click(box, "Command1");
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(test::child<QLineEdit>(box, "Text1")->text(), "");
        }
        test::child<QLineEdit>(box, "Text1")->setText("2.5");
        test::click(box, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    t.modal.expect("OrderChangeLine", [](QDialog &window) {
        EXPECT_EQ(test::child<QLabel>(window, "Label1(3)")->text(), "Line Number:  2");
        return int(QDialog::Rejected);
    });
    changeItem->trigger();
    EXPECT_EQ(t.prompts.texts(), QStringList(3, "Please enter a valid line number"));
    EXPECT_EQ(t.prompts.titles(), QStringList(3, "Invalid Entry"));
    t.prompts.clear();

    // 3.5 rounds to 4; line 0 is the order's truck and stop.
    answerLineNumber("3.5");
    t.modal.reject("OrderChangeLine");
    changeItem->trigger();
    EXPECT_EQ(screen->typedLineNumber(), 4);
    answerLineNumber("0");
    t.modal.reject("orderTruckStop");
    changeItem->trigger();
    EXPECT_TRUE(t.prompts.shown.empty());
}

// ---- The price calculator --------------------------------------------------------------------

struct CalcCase {
    const char *name;
    const char *cost;
    int method; // 0 cost plus, 1 to 4 the price levels
    const char *percent;
    qint64 item;
    const char *price; // the price box afterwards, or nullptr when a message comes
    const char *message;
};

class LineChangeCalculator : public LineChange, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(LineChangeCalculator, FillsThePriceBox)
{
    const CalcCase &c = GetParam();
    {
        db::Database db = local();
        // Price3 is Null, and Price4 1.999 must show rounded to 2.00. Item 999 has no Inventory
        // row.
        test::insertRow(db, "Inventory",
                        {{"Item_Number", 500},
                         {"Description", "COLA"},
                         {"Price1", 2.1},
                         {"Price2", 3.25},
                         {"Price3", QVariant()},
                         {"Price4", 1.999}});
    }
    t.state.options.priceCalcExpanded = true;
    auto screen = openOrder();
    QVariantMap line = baseLine();
    line["Cost"] = Currency::fromString(c.cost).toVariant();
    line["Item_Number"] = c.item;
    insertLine(Order, 1, line);
    changeLine(*screen, 1, [&](QDialog &window) {
        // Combo3 picks the method by index, and Combo4 takes the percent as edit text.
        test::child<QComboBox>(window, "Combo3")->setCurrentIndex(c.method);
        test::child<QComboBox>(window, "Combo4")->setEditText(c.percent);
        // F9 presses the calculator's button.
        test::child<QAction>(window, "mnuCalcPrice")->trigger();
        // When a message comes, the price box keeps its preset "2".
        EXPECT_EQ(box(window, "Text1(3)")->text(), c.price ? c.price : "2");
        test::click(window, "Command2");
    });
    if (c.message) {
        ASSERT_EQ(t.prompts.shown.size(), 1u);
        EXPECT_EQ(t.prompts.shown[0].text, c.message);
        EXPECT_EQ(t.prompts.shown[0].title, "Invalid Entry");
    } else {
        EXPECT_TRUE(t.prompts.shown.empty());
    }
    // The calculator stores nothing.
    EXPECT_DOUBLE_EQ(lineRow(Order, 1).value("Price").toDouble(), 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineChangeCalculator,
    ::testing::Values(CalcCase{"CostPlus12", "8.80", 0, "12", 500, "10.00", nullptr},
                      CalcCase{"CostPlus10", "9.00", 0, "10", 500, "10.00", nullptr},
                      CalcCase{"NegativePercentIsAMargin", "9.00", 0, "-10", 500, "10.00", nullptr},
                      CalcCase{"CostPlusOnNoCost", "0", 0, "10", 500, ".00", nullptr},
                      CalcCase{"CostPlusNotANumber", "9.00", 0, "ten", 500, nullptr, "Non-Numeric Cost Plus %"},
                      CalcCase{"CostPlusAllOfIt", "9.00", 0, "100", 500, nullptr, "Cost Plus % must not be 100"},
                      CalcCase{"Price2", "1.00", 2, "10", 500, "3.25", nullptr},
                      CalcCase{"Price4", "1.00", 4, "10", 500, "2.00", nullptr},
                      CalcCase{"NullPriceLevel", "1.00", 3, "10", 500, ".00", nullptr},
                      CalcCase{"ItemNotInInventory", "1.00", 1, "10", 999, nullptr, "Item Pricing Not Found"}),
    [](const auto &info) { return std::string(info.param.name); });

// Numeric text is rounded to two decimals and trailing zeros are dropped: "12.50" becomes "12.5".
// Halves round away from zero, so "-1.005" becomes "-1.01". Empty, non-numeric and out-of-range
// text is returned unchanged. Both dollarText and priceText drop the leading zero, as in "$.00"
// and ".50".
TEST(LineChangeBoxes, NumericBoxesRoundWhenLeft)
{
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"2.345", "2.35"}, {"12.50", "12.5"}, {"abc", "abc"},      {"", ""},
                 {"4x", "4x"},      {"1e15", "1e15"},  {"-1.005", "-1.01"}, {"7", "7"}};
    for (const auto &c : cases)
        EXPECT_EQ(OrderLineChange::roundedText(c.typed), c.shown) << c.typed;
    EXPECT_EQ(OrderLineChange::dollarText(Currency::fromString("9")), "$9.00");
    EXPECT_EQ(OrderLineChange::dollarText(Currency()), "$.00");
    EXPECT_EQ(OrderLineChange::priceText(Currency::fromString("0.5")), ".50");
}

} // namespace
