// The customer product list of the order screen: what a selection lists, each item priced as the
// order screen prices it for the open order's customer, and the typed order quantities added as
// lines of the open order.
#include "customers/customerproductlist.h"
#include "customers/windows/customerproductlistwindow.h"
#include "orders/lineentryfixture.h"
#include "orders/orderlinesmodel.h"
#include "platform/currency.h"
#include "platform/ui/designlayout.h"
#include "platform/valueconversions.h"
#include "support/scaledscreen.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace tarvonel;
using test::child;
using test::click;
using Answer = Prompts::Answer;

namespace {

// The line-entry items, with sort numbers, price classes, a second vendor, items whose
// descriptions hold an apostrophe and LIKE wildcards, and a heading row. Other-tobacco rates of
// customer 101 (state 1, county 2, city 5): class 2 at 10 % of the base cost in the state and 5 %
// in the county; class 6 at 40.00 per 200 units of the pack in the state only.
// Item 1003 (cigarettes, sales category 1) carries class 2, which the list must not use.
class CustomerProductListTest : public test::LineEntryFixture {
protected:
    void SetUp() override
    {
        LineEntryFixture::SetUp();
        db::Database db = local();
        test::insertRows(db, "Price_Classes",
                         {{{"Price_Class", 10}, {"Class_Desc", "Cigarettes"}},
                          {{"Price_Class", 30}, {"Class_Desc", "Candy"}},
                          {{"Price_Class", 40}, {"Class_Desc", "Tins"}}});
        test::insertRows(db, "Vendor", {{{"Primary_Vendor", 8}, {"V_Description", "BETA FOODS"}}});
        auto item = [](qint64 number, const char *description, int vendor) {
            return QVariantMap{
                {"Item_Number", number}, {"Description", description}, {"Size", "EA"},  {"Pack", 12},
                {"Sales_Category", 5},   {"Price_Class", 50},          {"Price1", 4.0}, {"BaseCost", 2.0},
                {"NetCost", 2.0},        {"primary_vendor", vendor}};
        };
        QVariantMap heading = item(9000, "CANDY AISLE", 7);
        heading.insert("HeadingFlag", true);
        test::insertRows(db, "Inventory",
                         {item(14, "O'BRIEN'S CHIPS", 8), item(15, "100% JUICE", 8), item(16, "1000 ISLAND", 8),
                          item(17, "CANDY_STRAWS", 7), heading});
        // Sort numbers: the reverse of the item numbers' order for a few items.
        const QList<QPair<qint64, int>> sequence{{1001, 9}, {1002, 8}, {1003, 7}, {1005, 6}, {13, 5}, {99001, 4}};
        for (const auto &[number, position] : sequence)
            db.execute("UPDATE Inventory SET Sequence = ? WHERE Item_Number = ?", {position, number});
        db.execute("UPDATE Inventory SET I_Field02 = 2 WHERE Item_Number = 1003");
        db.execute("UPDATE Settings SET Text01 = ''");
        auto otp = [](int state, int county, int otpClass, double rate, int option) {
            return QVariantMap{{"Tax_Code_State", state}, {"Tax_Code_County", county}, {"Tax_Code_City", 0},
                               {"OTP_Number", otpClass},  {"OTP_Rate", rate},          {"OTP_Option", option}};
        };
        test::insertRows(db, "TaxRates_OTP", {otp(1, 0, 2, 0.1, 3), otp(1, 2, 2, 0.05, 3), otp(1, 0, 6, 40.0, 6)});
        t.state.options.allowCredits = true;
    }

    // Opens the list from the order screen's menu and runs inList in it; inList's clicks close it.
    void openList(OrderEntryWindow &screen, const std::function<void(CustomerProductListWindow &)> &inList)
    {
        t.modal.expect("Q_InvMaintOrders", [&](QDialog &dialog) {
            EXPECT_TRUE(t.state.ordersListOpen);
            inList(static_cast<CustomerProductListWindow &>(dialog));
            return dialog.isVisible() ? int(QDialog::Rejected) : test::ScriptedModalRunner::Closed;
        });
        child<QAction>(screen, "mnuProd")->trigger();
        EXPECT_FALSE(t.state.ordersListOpen);
    }

    // Chooses rows of the lists and the description, and presses Refresh.
    static void select(CustomerProductListWindow &list, int categoryRow, int classRow, const QString &description = "*",
                       int vendorRow = 0)
    {
        child<QComboBox>(list, "Combo1")->setCurrentIndex(categoryRow);
        child<QComboBox>(list, "Combo2")->setCurrentIndex(classRow);
        child<QComboBox>(list, "Combo3")->setCurrentIndex(vendorRow);
        child<QLineEdit>(list, "Text10")->setText(description);
        click(list, "Command3");
    }

    static QList<qint64> listed(CustomerProductListWindow &list)
    {
        QList<qint64> out;
        for (int row = 0; row < list.model().rowCount(); ++row)
            out << list.model().value(row, "Item_Number").toLongLong();
        return out;
    }

    // Types a quantity into the "Order QTY" cell of an item's row.
    static void type(CustomerProductListWindow &list, qint64 itemNumber, const QString &quantity)
    {
        CustomerProductListModel &model = list.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.value(row, "Item_Number").toLongLong() == itemNumber) {
                EXPECT_TRUE(model.setData(model.index(row, CustomerProductListModel::QuantityColumn), quantity));
                return;
            }
        }
        ADD_FAILURE() << "item " << itemNumber << " is not listed";
    }

    // What the grid shows an item priced at: "Price", "OTP Tax", "Your Price".
    static CustomerProductList::Priced shown(CustomerProductListWindow &list, qint64 itemNumber)
    {
        CustomerProductListModel &model = list.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.value(row, "Item_Number").toLongLong() != itemNumber)
                continue;
            auto amount = [&](int column) {
                const QModelIndex cell = model.index(row, column);
                const Currency value = Currency::fromVariant(model.data(cell, Qt::EditRole));
                // The text shown is that amount's.
                EXPECT_EQ(model.data(cell).toString(),
                          LazyRowsModel::formatted(value.toVariant(), LazyRowsModel::Format::Currency));
                return value;
            };
            return {amount(CustomerProductListModel::PriceColumn), amount(CustomerProductListModel::TaxColumn),
                    amount(CustomerProductListModel::YourPriceColumn)};
        }
        ADD_FAILURE() << "item " << itemNumber << " is not listed";
        return {};
    }

    // The quantities Add Items would add now, as "item:quantity" in the order shown.
    static QStringList typedQuantities(CustomerProductListWindow &list)
    {
        QStringList out;
        for (const CustomerProductList::TypedRow &row : list.productList().typedRows(list.selection()))
            out << QString::number(row.itemNumber) + ":" + row.quantity;
        return out;
    }

    // The item file's price levels 5 to 7 and reorder level of every row, one line each.
    std::string itemFileLevels()
    {
        db::Database db = local();
        db::Recordset rows = db.openRecordset(
            "SELECT Item_Number, Price5, Price6, Price7, Reorder_Level FROM Inventory ORDER BY rowid", {}, true);
        QStringList out;
        for (; !rows.eof(); rows.moveNext()) {
            QStringList fields;
            for (int i = 0; i < 5; ++i)
                fields << (rows.value(i).isNull() ? QStringLiteral("<null>") : rows.value(i).toString());
            out << fields.join("|");
        }
        return out.join("\n").toStdString();
    }

    double unitsLeft()
    {
        return local().scalar("SELECT Units_Limit FROM Inventory_Specials WHERE Item_Number = 1002").toDouble();
    }
};

// ---- Selections and what they list -----------------------------------------------------------

struct SelectionCase {
    const char *name;
    CustomerProductList::Controls controls;
    bool valid;
    CustomerProductList::Controls shown; // the rows the lists move to
    CustomerProductList::Selection selection;
};

void PrintTo(const SelectionCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProductListSelections : public CustomerProductListTest, public ::testing::WithParamInterface<SelectionCase> {};

// Categories 1, 3 and 5 and classes 10, 30, 40 are numbered with gaps: each row selects the number it
// shows. Vendors by description: ACME SUPPLY 7, BETA FOODS 8.
TEST_P(ProductListSelections, ControlsMakeTheSelection)
{
    const SelectionCase &c = GetParam();
    auto screen = screenWithOrder();
    CustomerProductList list(screen->orderContext(), screen->order(), screen->orderPricing());
    list.loadChoices();
    EXPECT_EQ(list.categoryTexts(), QStringList({"Select Sales Category", "All Sales Categories", "01 : Cigarettes",
                                                 "03 : Tobacco", "05 : Snacks"}));
    EXPECT_EQ(list.classTexts(), QStringList({"Select Price Class", "All Price Classes", "010 : Cigarettes",
                                              "030 : Candy", "040 : Tins"}));
    EXPECT_EQ(list.vendorTexts(), QStringList({"All Vendors", "ACME SUPPLY : 00007", "BETA FOODS : 00008"}));

    const CustomerProductList::Selections got = list.getSelections(c.controls, true);
    EXPECT_EQ(got.valid, c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(got.controls, c.shown);
    EXPECT_EQ(got.selection, c.selection);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductListSelections,
    ::testing::Values(
        SelectionCase{"VendorAloneIsNoSelection", {0, 0, 2, "*"}, false, {}, {}},
        SelectionCase{"BlankDescriptionIsNoSelection", {0, 0, 0, "   "}, false, {}, {}},
        SelectionCase{"DescriptionAloneTakesEveryCategoryAndClass",
                      {0, 0, 0, " CAN "},
                      true,
                      {1, 1, 0, " CAN "},
                      {1, 12, 1, 999, -1, "CAN", true}},
        SelectionCase{
            "CategoryRowSelectsItsOwnNumber", {4, 1, 0, "*"}, true, {4, 1, 0, "*"}, {5, 5, 1, 999, -1, "", true}},
        SelectionCase{"ClassRowSelectsItsOwnNumber", {1, 4, 1, ""}, true, {1, 4, 1, ""}, {1, 12, 40, 40, 7, "", true}},
        SelectionCase{
            "CategoryAloneOpensTheClasses", {3, 0, 2, "*"}, true, {3, 1, 2, "*"}, {3, 3, 1, 999, 8, "", true}}),
    [](const auto &info) { return std::string(info.param.name); });

struct ListedCase {
    const char *name;
    CustomerProductList::Selection selection;
    QList<qint64> items;
};

void PrintTo(const ListedCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProductListRows : public CustomerProductListTest, public ::testing::WithParamInterface<ListedCase> {};

TEST_P(ProductListRows, SelectionListsTheseItemsInOrder)
{
    const ListedCase &c = GetParam();
    db::Database db = local();
    QVariantList params;
    db::Recordset rows = db.openRecordset("SELECT Item_Number FROM Inventory WHERE rowid IN (" +
                                              CustomerProductList::keySql(c.selection, params) + ")",
                                          params, true);
    // The key query itself gives the shown order.
    QList<qint64> items;
    db::Recordset keys = db.openRecordset(CustomerProductList::keySql(c.selection, params), params, true);
    for (; !keys.eof(); keys.moveNext())
        items << db.scalar("SELECT Item_Number FROM Inventory WHERE rowid = ?", {keys.value(0)}).toLongLong();
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(rows.recordCount(), c.items.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductListRows,
                         ::testing::Values(
                             // Nothing chosen yet (category 0, class 0): nothing.
                             ListedCase{"OpeningSelectionIsEmpty", {}, {}},
                             // By sort number (items without one first, by their stored order); never the heading row.
                             ListedCase{"EverythingBySortNumber",
                                        {1, 12, 1, 999, -1, "", true},
                                        {1004, 1006, 5000, 14, 15, 16, 17, 99001, 13, 1005, 1003, 1002, 1001}},
                             ListedCase{"EverythingAlphabetic",
                                        {1, 12, 1, 999, -1, "*", false},
                                        {15, 16, 1002, 99001, 17, 1001, 1006, 13, 1003, 5000, 14, 1004, 1005}},
                             ListedCase{"PrefixWithAnApostrophe", {1, 12, 1, 999, -1, "o'brien", false}, {14}},
                             ListedCase{"PrefixWithAPercentSign", {1, 12, 1, 999, -1, "100%", false}, {15}},
                             ListedCase{"PrefixWithAnUnderscore", {1, 12, 1, 999, -1, "CANDY_", false}, {17}},
                             ListedCase{"PrefixWithAnAsterisk", {1, 12, 1, 999, -1, "CANDY*", false}, {}},
                             ListedCase{"OneVendor", {1, 12, 1, 999, 8, "", false}, {15, 16, 14}},
                             ListedCase{"OneCategoryAndClass", {5, 5, 30, 30, -1, "", false}, {1002, 99001, 1006}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CustomerProductListTest, NoSelectionShowsTheMessageAndKeepsTheList)
{
    auto screen = screenWithOrder();
    openList(*screen, [&](CustomerProductListWindow &list) {
        // A broken model contract ends the run.
        QAbstractItemModelTester tester(&list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Opening: the lists on their first rows, "*", nothing listed.
        EXPECT_EQ(child<QComboBox>(list, "Combo1")->currentText(), "Select Sales Category");
        EXPECT_EQ(child<QComboBox>(list, "Combo2")->currentText(), "Select Price Class");
        EXPECT_EQ(child<QComboBox>(list, "Combo3")->currentText(), "All Vendors");
        EXPECT_EQ(child<QLineEdit>(list, "Text10")->text(), "*");
        EXPECT_EQ(list.model().rowCount(), 0);

        select(list, 4, 3);
        EXPECT_EQ(listed(list), QList<qint64>({1006, 99001, 1002}));
        // Only a vendor: the message, and the list shows what it showed.
        t.prompts.answer(Answer::Ok);
        select(list, 0, 0, "*", 1);
        EXPECT_EQ(t.prompts.texts(),
                  QStringList({"Please make at least one selection (Sales Category, Price Class, Description)"}));
        EXPECT_EQ(t.prompts.titles(), QStringList({"Record Select"}));
        EXPECT_EQ(listed(list), QList<qint64>({1006, 99001, 1002}));
        EXPECT_EQ(list.selection().cat1, 5);
        // A description alone moves both lists to "All".
        select(list, 0, 0, "CANDY");
        EXPECT_EQ(child<QComboBox>(list, "Combo1")->currentText(), "All Sales Categories");
        EXPECT_EQ(child<QComboBox>(list, "Combo2")->currentText(), "All Price Classes");
        EXPECT_EQ(listed(list), QList<qint64>({17, 99001, 1002}));
        click(list, "Command1");
    });
}

// ---- Prices ----------------------------------------------------------------------------------

class ProductListPrices : public CustomerProductListTest, public ::testing::WithParamInterface<int> {};

// Every listed price is the order screen's price of that item for the customer; under tax mode 2
// the other-tobacco taxes are added, cigarettes (category 1) taxed as class 6; what a line of one
// unit costs when added is "Your Price".
TEST_P(ProductListPrices, ListedPricesAreTheOrderScreensPrices)
{
    t.state.options.otpTaxMode = qint16(GetParam());
    auto screen = screenWithOrder();
    QList<qint64> items;
    QMap<qint64, CustomerProductList::Priced> prices;
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 1, 1);
        items = listed(list);
        for (qint64 item : items)
            prices.insert(item, shown(list, item));
        click(list, "Command1");
    });
    ASSERT_EQ(items.size(), 13);

    const bool taxed = GetParam() == 2;
    // 1005: 10 % + 5 % of the base cost 10.00; 1003: 40.00 / 200 x pack 10.
    const QMap<qint64, Currency> taxes{{1005, Currency::fromCents(taxed ? 150 : 0)},
                                       {1003, Currency::fromCents(taxed ? 200 : 0)}};
    for (qint64 item : items) {
        ASSERT_TRUE(screen->orderContext().itemSource().findItem(item));
        const Currency price = screen->getPrice(1).wsPrice;
        const CustomerProductList::Priced listedPrice = prices.value(item);
        EXPECT_EQ(listedPrice.price, price) << item;
        EXPECT_EQ(listedPrice.tax, taxes.value(item)) << item;
        EXPECT_EQ(listedPrice.withTax, listedPrice.price + listedPrice.tax) << item;
    }
    // Level 2 less 1.50 for the cigarettes; the special of the candy bar.
    EXPECT_EQ(prices.value(1003).price, Currency::fromCents(5650));
    EXPECT_EQ(prices.value(1002).price, Currency::fromCents(1500));

    // One unit of each taxed item, added through the list, costs what the list said.
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 1, 1);
        type(list, 1005, "1");
        type(list, 1001, "1");
        t.prompts.answer(Answer::Ok);
        click(list, "Command4");
    });
    // Added by sort number: the tin first.
    const auto snuff = lineRow(1001, 1);
    const auto cola = lineRow(1001, 2);
    EXPECT_EQ(Currency::fromString(snuff.value("Price")), prices.value(1005).withTax);
    EXPECT_EQ(Currency::fromString(cola.value("Price")), prices.value(1001).withTax);
}

INSTANTIATE_TEST_SUITE_P(TaxModes, ProductListPrices, ::testing::Values(0, 2),
                         [](const auto &info) { return "OtpTaxMode" + std::to_string(info.param); });

// Price5..Price7 of the item file are price levels 5 to 7 and Reorder_Level is the host's. A list
// priced, re-sorted, typed in and added from for one customer leaves them as they were: a customer
// priced at those levels pays the same afterwards.
TEST_F(CustomerProductListTest, ListLeavesThePriceLevelsAndReorderLevelsAlone)
{
    // item, its price class, the level customer 102 pays for it, that level's price.
    struct LevelCase {
        qint64 item;
        int priceClass;
        int level;
        double price;
    };
    const QList<LevelCase> cases{{1001, 20, 5, 8.25}, {1005, 40, 6, 13.40}, {13, 50, 7, 4.40}};
    {
        db::Database db = local();
        for (const LevelCase &c : cases) {
            test::insertRow(db, "Cust_Pricing",
                            {{"C_Number", 102}, {"Price_Class", c.priceClass}, {"Price_Level", c.level}});
            db.execute(QString("UPDATE Inventory SET Price%1 = ? WHERE Item_Number = ?").arg(c.level),
                       {c.price, c.item});
        }
        db.execute("UPDATE Inventory SET Reorder_Level = '24' WHERE Item_Number IN (1001, 1002)");
    }
    // A new order for the customer on a new order screen.
    auto orderFor = [&](const QString &customer) {
        auto screen = openScreen();
        expectLookup([customer](OrderLookup &lookup) { typeCustomer(lookup, customer); });
        newOrder(*screen);
        EXPECT_NE(screen->order().currentOrder(), 0);
        return screen;
    };
    auto levelPrices = [&](const QString &customer) {
        auto screen = orderFor(customer);
        std::vector<std::string> prices;
        for (const LevelCase &c : cases) {
            EXPECT_TRUE(screen->orderContext().itemSource().findItem(c.item));
            prices.push_back(screen->getPrice(1).wsPrice.toString().toStdString());
        }
        return prices;
    };
    const std::vector<std::string> before = levelPrices("102");
    EXPECT_EQ(before, std::vector<std::string>({"8.25", "13.40", "4.40"}));
    const std::string stored = itemFileLevels();

    auto screen = orderFor("101");
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 1, 1);
        EXPECT_EQ(shown(list, 1001).price, Currency::fromCents(900)); // 101 pays level 3
        EXPECT_EQ(itemFileLevels(), stored);
        for (const auto &[item, quantity] : QList<QPair<qint64, QString>>{{1001, "2"}, {1005, "1D"}, {13, "12UT"}})
            type(list, item, quantity);
        EXPECT_EQ(typedQuantities(list), QStringList({"13:12UT", "1005:1D", "1001:2"}));
        EXPECT_EQ(itemFileLevels(), stored);
        // Sorted again: priced again, and the quantities back to 0.
        child<QRadioButton>(list, "Option2")->click();
        EXPECT_EQ(typedQuantities(list), QStringList());
        EXPECT_EQ(list.model().data(list.model().index(0, CustomerProductListModel::QuantityColumn)).toString(), "0");
        EXPECT_EQ(itemFileLevels(), stored);
        type(list, 1001, "3");
        t.prompts.answer(Answer::Ok);
        click(list, "Command4");
        // The added row's quantity is back to 0.
        EXPECT_EQ(typedQuantities(list), QStringList());
    });
    EXPECT_EQ(lineRow(screen->order().currentOrder(), 1).value("Quantity_Ordered").toDouble(), 3);
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(itemFileLevels(), stored);
    screen.reset();

    EXPECT_EQ(levelPrices("102"), before);
}

TEST_F(CustomerProductListTest, RefreshesTakeNoSpecialUnitsAndAskNothing)
{
    {
        // A special that asks before it is given, on the lighter (5.00, cost 3.00).
        db::Database db = local();
        test::insertRow(db, "Inventory_Specials",
                        {{"Item_Number", 13},
                         {"Start_Date", "2024-01-01 00:00:00"},
                         {"End_Date", "2099-12-31 00:00:00"},
                         {"Units_Limit", 4.0},
                         {"Unlimited", false},
                         {"Special_Message", "+ASK"},
                         {"Price", 1.0}});
    }
    auto screen = screenWithOrder();
    t.prompts.setStrict(true);
    // The list prices whole cases: a line's code letters travel with that line's request only.
    CustomerProductList::Priced candy, lighter;
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 4, 3);
        click(list, "Command3");
        child<QRadioButton>(list, "Option2")->click();
        EXPECT_EQ(listed(list), QList<qint64>({1002, 99001, 1006}));
        child<QRadioButton>(list, "Option1")->click();
        EXPECT_EQ(listed(list), QList<qint64>({1006, 99001, 1002}));
        candy = shown(list, 1002);
        select(list, 1, 1, "LIGHTER");
        EXPECT_EQ(listed(list), QList<qint64>({13}));
        lighter = shown(list, 13);
        click(list, "Command1");
    });
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(unitsLeft(), 10);
    EXPECT_DOUBLE_EQ(local().scalar("SELECT Units_Limit FROM Inventory_Specials WHERE Item_Number = 13").toDouble(), 4);
    EXPECT_EQ(candy.price, Currency::fromCents(1500));
    EXPECT_EQ(lighter.price, Currency::fromCents(500));
}

// ---- Adding the typed quantities -------------------------------------------------------------

struct TypedLine {
    qint64 item;
    double quantity;
    QString code;
    bool taxable;
    bool operator==(const TypedLine &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const TypedLine &l)
    {
        return out << "{" << l.item << ", " << l.quantity << ", '" << l.code.toStdString() << "', " << l.taxable << "}";
    }
};

TEST_F(CustomerProductListTest, AddsExactlyTheTypedQuantities)
{
    auto screen = screenWithOrder();
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 1, 1, "*");
        // Typed in any order; added in the order the list shows (by sort number).
        const QList<QPair<qint64, QString>> typed{{1001, "5d"}, {1002, "12UT"}, {13, "5X"}, {1005, "-2"},
                                                  {1006, "0"},  {14, ""},       {15, " "}};
        for (const auto &[item, quantity] : typed)
            type(list, item, quantity);
        // Typing into any other column does nothing.
        const QModelIndex price = list.model().index(0, CustomerProductListModel::PriceColumn);
        EXPECT_FALSE(list.model().flags(price) & Qt::ItemIsEditable);
        EXPECT_FALSE(list.model().setData(price, "1"));
        t.prompts.answer(Answer::Ok);
        click(list, "Command4");
        EXPECT_FALSE(list.isVisible());
    });
    EXPECT_EQ(t.prompts.texts(),
              QStringList({"Add items to order ?", "Item: LIGHTER  - Invalid quantity set to zero"}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Add Items", "Invalid Entry"}));
    QList<TypedLine> lines;
    db::Database db = local();
    db::Recordset rows =
        db.openRecordset("SELECT Item_Number, Quantity_Ordered, Delivery_Code, Taxable FROM Order_Detail "
                         "WHERE Order_Number = 1001 ORDER BY Line_Number",
                         {}, true);
    for (; !rows.eof(); rows.moveNext())
        lines.append({rows.value(0).toLongLong(), rows.value(1).toDouble(), rows.value(2).toString(),
                      conv::toBool(rows.value(3))});
    // 1001 is taxable on its own; 12UT is a unit sale marked taxable.
    EXPECT_EQ(lines, QList<TypedLine>(
                         {{13, 0, "", false}, {1005, -2, "", false}, {1002, 12, "U", true}, {1001, 5, "D", true}}));
    EXPECT_TRUE(screen->order().invoiceChanges());
    EXPECT_EQ(screen->linesModel().rowCount(), 4);
}

// Enter in the grid ends the typing; it does not press Refresh, which would discard the quantities.
TEST_F(CustomerProductListTest, EnterInTheGridKeepsTheTypedQuantities)
{
    auto screen = screenWithOrder();
    openList(*screen, [&](CustomerProductListWindow &list) {
        list.show();
        select(list, 4, 3);
        auto *grid = child<QTableView>(list, "DBGrid1");
        grid->setFocus();
        grid->setCurrentIndex(list.model().index(1, CustomerProductListModel::QuantityColumn));
        QTest::keyClicks(grid, "4");
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        // Enter again, outside the cell editor: the next row.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().row(), 2);
        EXPECT_EQ(list.model().data(list.model().index(1, 0)).toString(), "4");
        EXPECT_EQ(typedQuantities(list), QStringList({"99001:4"}));
        EXPECT_EQ(list.model().data(list.model().index(1, 0)).toString(), "4");
        click(list, "Command1");
    });
}

TEST_F(CustomerProductListTest, CancelAddsNothingAndKeepsTheList)
{
    auto screen = screenWithOrder();
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 4, 3);
        type(list, 1002, "3");
        t.prompts.answer(Answer::Cancel);
        click(list, "Command4");
        EXPECT_TRUE(t.state.ordersListOpen);
        // The typed quantity is kept in its row and shown.
        EXPECT_EQ(listed(list).indexOf(1002), 2);
        EXPECT_EQ(list.model().data(list.model().index(2, 0)).toString(), "3");
        EXPECT_EQ(typedQuantities(list), QStringList({"1002:3"}));
        click(list, "Command1");
    });
    EXPECT_EQ(t.prompts.texts(), QStringList({"Add items to order ?"}));
    EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Order_Detail").toInt(), 0);
    EXPECT_FALSE(screen->order().invoiceChanges());
}

TEST_F(CustomerProductListTest, OpenExactlyWhileTheWindowLives)
{
    auto screen = screenWithOrder();
    QAction *item = child<QAction>(*screen, "mnuProd");
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(t.state.ordersListOpen);
    // Esc leaves; so does File, Exit (Ctrl+X).
    openList(*screen, [](CustomerProductListWindow &list) {
        EXPECT_EQ(list.windowTitle(), "Customer Product List");
        EXPECT_EQ(list.fromMain(), 1);
        QAction *exitItem = child<QAction>(list, "mnuFileExit");
        EXPECT_EQ(exitItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        EXPECT_EQ(child<QAction>(list, "mnuAdd")->shortcut(), QKeySequence(Qt::Key_F5));
        EXPECT_FALSE(child<QRadioButton>(list, "Option3")->isEnabled());
        exitItem->trigger();
    });
    openList(*screen, [](CustomerProductListWindow &list) { pressKey(list, Qt::Key_Escape); });
    // While the list adds its lines the flag stays set: a price below cost is not refused.
    {
        db::Database db = local();
        db.execute("UPDATE Inventory SET BaseCost = 30 WHERE Item_Number = 1001");
    }
    t.prompts.setStrict(true);
    openList(*screen, [&](CustomerProductListWindow &list) {
        select(list, 1, 1, "COLA");
        type(list, 1001, "2");
        t.prompts.answer(Answer::Ok);
        child<QAction>(list, "mnuAdd")->trigger();
    });
    EXPECT_EQ(lineRow(1001, 1).value("Price"), "9");
    // Closed: the order screen's own line entry refuses a price below cost again.
    EXPECT_FALSE(t.state.ordersListOpen);
}

// With window scaling on (desktop mode off) the list grows with its controls: the grid and the
// buttons fill the scaled window as they fill the design size, leaving no band blank.
TEST_F(CustomerProductListTest, ScaledWindowScalesItsControlsWithIt)
{
    test::ScaledScreen scaled(t, folders.programPath());
    auto screen = screenWithOrder();
    t.context().resize = &scaled.resize();
    openList(*screen, [&](CustomerProductListWindow &list) {
        if (const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            list.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(list.grab().save(dir + "/Q_InvMaintOrdersScaled.png"));
        }
        auto *client = child<QWidget>(list, "Q_InvMaintOrdersClient");
        EXPECT_GT(client->width(), DesignLayout::px(11940) * 3 / 2);
        // Exit ends where it ends on the design (6915 of 7020 twips down, 11820 of 11940 across).
        const QRect exit = child<QPushButton>(list, "Command1")->geometry();
        EXPECT_NEAR(double(exit.bottom()) / client->height(), 6915.0 / 7020, 0.02);
        EXPECT_NEAR(double(exit.right()) / client->width(), 11820.0 / 11940, 0.02);
        EXPECT_NEAR(double(child<QTableView>(list, "DBGrid1")->geometry().right()) / client->width(), 11820.0 / 11940,
                    0.02);
        pressKey(list, Qt::Key_Escape);
    });
    t.context().resize = nullptr;
}

} // namespace
