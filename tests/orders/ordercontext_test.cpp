/*
 * Checks what OrderContext reads when it loads and what its item source, line query and grid model
 * give back. The fixture's loaded() always runs load before startupBuilds and returns a new
 * context, so a context sees the table rows written before it was made; insert and execute each
 * open the local database for one write. Tests cover how settings become OrderSettings, the
 * category tables read from a file and from Sales_Categories, customer lookup with other-tobacco
 * rate rows, an ItemSource that reads Inventory together with Inventory_ExpandPrice as items are
 * looked up, the position stamp that tells pricing when to rebuild its item, and the order-line
 * SQL with its grid model and totals.
 */
#include "orders/lineadder.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderlinesmodel.h"
#include "orders/orderpricing.h"
#include "orderscreenfixture.h"
#include "platform/apperror.h"
#include "support/errorof.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderScreenFixture;

namespace {

class OrderContextTest : public OrderScreenFixture {
protected:
    // A fresh context per call means no cached table data carries from one case to the next.
    std::unique_ptr<OrderContext> loaded()
    {
        auto context = std::make_unique<OrderContext>(t.state, tables, t.clock);
        context->load();
        context->startupBuilds();
        return context;
    }
    void insert(const QString &table, const QList<QVariantMap> &rows)
    {
        // The helpers write through a connection of their own, not the context's, as another
        // workstation would.
        db::Database db = local();
        test::insertRows(db, table, rows);
    }
    void execute(const QString &sql, const QVariantList &params = {})
    {
        db::Database db = local();
        db.execute(sql, params);
    }
};

TEST_F(OrderContextTest, CopiesSettingsAndStamps)
{
    // Bundle_Flag is written as -1 and read back as a true bundleFlag; Text01 '10' sets addTaxCost
    // and clears addTaxPrice, by the same rule as the OrderSettingsText01 test.
    execute(
        "UPDATE Settings SET Pricing_Option = 'JPX', Invoice_Copies = 2, Bundle_Flag = -1, Flag01 = 1, "
        "Cascade_Pricing = 1, Text01 = '10', taxFreeGoods_State = 3, taxFreeGoods_County = 4, taxFreeGoods_City = 1");
    auto context = loaded();
    const OrderSettings &s = context->settings();
    EXPECT_EQ(s.pricingOption, "VRD");
    EXPECT_EQ(s.invoiceReport, "invc01route");
    EXPECT_EQ(s.invoiceCopies, 2);
    EXPECT_TRUE(s.bundleFlag);
    EXPECT_TRUE(s.allowCash);
    EXPECT_TRUE(s.cascadeFlag);
    EXPECT_EQ(s.overrideCopies, -1);
    EXPECT_TRUE(s.addTaxCost);
    EXPECT_FALSE(s.addTaxPrice);
    EXPECT_EQ(s.taxFreeState, 3);
    EXPECT_EQ(s.taxFreeCounty, 4);
    EXPECT_TRUE(s.taxFreeCity);
    EXPECT_EQ(s.NYSDesc20, "20'S");
    EXPECT_EQ(s.NYSRate20, Currency::fromString("0.52"));
    EXPECT_EQ(context->invoiceDate(), QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(tables.defaultTaxRate, 0.04);
}

// Only text of exactly two characters sets the flags, the first character deciding the cost flag
// and the second the price flag; "10" gives cost on and price off, while "1", "111" and the empty
// text turn both off.
TEST(OrderSettingsText01, SetsTheTaxFlagsOnlyForTwoCharacters)
{
    const struct {
        const char *text;
        bool cost;
        bool price;
    } cases[] = {{"10", true, false}, {"01", false, true},   {"11", true, true}, {"00", false, false},
                 {"1", false, false}, {"111", false, false}, {"", false, false}};
    for (const auto &c : cases) {
        // Both flags start true so the cases show that a rejected text still clears them, not that
        // they are left alone.
        bool cost = true;
        bool price = true;
        OrderSettings::applyText01(c.text, cost, price);
        EXPECT_EQ(cost, c.cost) << c.text;
        EXPECT_EQ(price, c.price) << c.text;
    }
}

// A Settings table with no row makes load throw AppError NoCurrentRecord, with "Settings" as its
// context.
TEST_F(OrderContextTest, MissingSettingsRowIsAnError)
{
    execute("DELETE FROM Settings");
    OrderContext context(t.state, tables, t.clock);
    try {
        context.load();
        // Reached only if load returns normally.
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::NoCurrentRecord);
        EXPECT_EQ(e.context(), "Settings");
    }
}

TEST_F(OrderContextTest, ItemListFileNamesCategoryItems)
{
    // The file mixes lines of different shapes, including a line with a comma, one with a letter
    // and a quoted one; only the two slots named in expected end up set.
    QFile file(folders.dataPath() + "tmpitems.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("015\r\n128,139\r\n0A1\r\n1\r\n\"016\"\r\n");
    file.close();
    // Every slot is prefilled with 99 so the comparison shows that loading rewrites the whole
    // table and does not merge into it.
    tables.categoryItems.fill(99);

    auto context = loaded();
    std::array<qint32, CategoryTables::Size> expected{};
    expected[1] = 6;
    expected[12] = 8;
    EXPECT_EQ(tables.categoryItems, expected);
    EXPECT_TRUE(tables.isCategoryItem(8));
    EXPECT_FALSE(tables.isCategoryItem(0));

    // Without the file every category item is 0 again.
    QFile::remove(folders.dataPath() + "tmpitems.txt");
    // Loading again without the file zeroes the table, so values from the earlier load are not
    // kept.
    auto again = loaded();
    EXPECT_EQ(tables.categoryItems, (std::array<qint32, CategoryTables::Size>{}));
}

TEST_F(OrderContextTest, CategoryRateOfZeroKeepsTheRateStoredBefore)
{
    // Category 2 has a stored rate of zero, category 3 a real rate, and category 1 no row at all.
    insert("Sales_Categories", {{{"Sales_Category", 2}, {"category_taxrate", 0.0}},
                                {{"Sales_Category", 3}, {"category_taxrate", 0.05}},
                                {{"Sales_Category", 14}, {"category_taxrate", 0.09}}});
    tables.categoryTaxRates[2] = 0.07;
    auto context = loaded();
    // A zero rate in the table leaves the 0.07 set before loading in place instead of writing
    // zero.
    EXPECT_DOUBLE_EQ(tables.categoryTaxRates[2], 0.07);
    EXPECT_DOUBLE_EQ(tables.categoryTaxRates[3], 0.05);
    // A category without a row keeps 0.
    EXPECT_DOUBLE_EQ(tables.categoryTaxRates[1], 0.0);
}

// Opening an order positions its customer; with otpTaxMode 2 the order's pricing reads the
// customer's other-tobacco rows of the three levels, with any other mode it reads none.
TEST_F(OrderContextTest, CustomerAndOtherTobaccoRows)
{
    // Two rows share the codes (1, 0, 0), so one level can hold more than one row; the case table
    // expects customer 101 to get two state rows, one county row and one city row.
    execute("INSERT INTO TaxRates_OTP (Tax_Code_State, Tax_Code_County, Tax_Code_City, OTP_Number) VALUES "
            "(1, 0, 0, 10), (1, 2, 0, 20), (1, 0, 5, 30), (1, 0, 0, 11), (4, 2, 0, 40)");
    const struct {
        const char *name;
        int otpTaxMode;
        int customer;
        bool found;
        std::size_t state, county, city; // rows of the three levels
    } cases[] = {
        {"otp mode 2", 2, 101, true, 2, 1, 1},
        {"Null codes count as 0", 2, 102, true, 0, 0, 0},
        {"other modes read nothing", 0, 101, true, 0, 0, 0},
        {"missing customer", 2, 555, false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // The mode is set before loaded() so it is in force for the whole of that case's context
        // and pricing.
        t.state.options.otpTaxMode = c.otpTaxMode;
        auto context = loaded();
        OpenOrder order(*context, t.prompts, t.clock);
        OrderPricing pricing(*context, order, t.prompts);
        EXPECT_EQ(context->getCust(c.customer), c.found) << c.name;
        // For a missing customer neither the order nor pricing is told of a customer, and all
        // three levels must stay empty.
        if (c.found) {
            EXPECT_EQ(context->rstCustomer().value("C_Number").toInt(), c.customer) << c.name;
            order.setCustomer(c.customer);
            pricing.loadCustomer();
        }
        const OtpRateTables &rates = pricing.otpRates();
        EXPECT_EQ(rates.rows(OtpRateTables::State).size(), c.state) << c.name;
        EXPECT_EQ(rates.rows(OtpRateTables::County).size(), c.county) << c.name;
        EXPECT_EQ(rates.rows(OtpRateTables::City).size(), c.city) << c.name;
    }
    // The message text shown when a customer number is not found.
    EXPECT_EQ(OrderContext::customerMissingText(555), "FATAL ERROR - Customer 555 Not Found.");
}

TEST_F(OrderContextTest, ItemSourceCarriesTheExtraPriceLevels)
{
    // Only item 500 has a row of extra price levels.
    insert("Inventory", {{{"Item_Number", 500}, {"Description", "COLA 12PK"}, {"Price1", 5.99}},
                         {{"Item_Number", 501}, {"Description", "CHIPS"}, {"Price1", 1.25}}});
    insert("Inventory_ExpandPrice", {{{"Item_Number", 500}, {"Price10", 5.49}, {"Price19", 4.99}}});
    auto context = loaded();
    ItemSource &items = context->itemSource();
    // The count is of Inventory items, two, not of the joined rows.
    EXPECT_EQ(items.recordCount(), 2);
    ASSERT_TRUE(items.findItem(500));
    EXPECT_EQ(items.value("Description").toString(), "COLA 12PK");
    // A field name is matched whatever its case: "price10" reads Price10.
    EXPECT_DOUBLE_EQ(items.value("price10").toDouble(), 5.49);
    EXPECT_DOUBLE_EQ(items.value("Price19").toDouble(), 4.99);
    // A level missing from the extra-price row reads as null, as does every level of an item with
    // no such row.
    EXPECT_TRUE(items.value("Price11").isNull());
    // The condition's comparison matched "chips" to the stored "CHIPS".
    ASSERT_TRUE(items.findFirst("Description = ?", {"chips"}));
    EXPECT_EQ(items.value("Item_Number").toInt(), 501);
    EXPECT_TRUE(items.value("Price10").isNull());
    EXPECT_FALSE(items.findItem(999));
}

// The items are read as they are looked up, not held from the opening: after another workstation
// of the same data folder has replaced them (a refill gives the rows new row ids), the open
// source finds the new rows and their values.
TEST_F(OrderContextTest, ItemSourceFindsTheItemsAsTheyAreNow)
{
    insert("Inventory",
           {{{"Item_Number", 500}, {"Description", "COLA 12PK"}}, {{"Item_Number", 501}, {"Description", "CHIPS"}}});
    auto context = loaded();
    ItemSource &items = context->itemSource();
    ASSERT_TRUE(items.findItem(501));
    // After the source stands on 501, another writer adds 502, deletes 500 and 501, and stores 500
    // again with a new description.
    insert("Inventory", {{{"Item_Number", 502}, {"Description", "GUM"}}});
    execute("DELETE FROM Inventory WHERE Item_Number IN (500, 501)");
    insert("Inventory", {{{"Item_Number", 500}, {"Description", "COLA 24PK"}}});

    const struct {
        qint64 item;
        bool found;
        const char *description;
    } cases[] = {{500, true, "COLA 24PK"}, {502, true, "GUM"}, {501, false, "GUM"}};
    for (const auto &c : cases) {
        EXPECT_EQ(items.findItem(c.item), c.found) << c.item;
        EXPECT_EQ(items.noMatch(), !c.found) << c.item;
        // Without a match the current item stays the one found before.
        EXPECT_EQ(items.value("Description").toString(), c.description) << c.item;
    }
    // The count is taken as the table is now, with the deleted 501 gone.
    EXPECT_EQ(items.recordCount(), 2);
}

// Before any find the source stands on the first item of the table; bookmarks bring it back to an
// item after others were looked up; of several items meeting a condition the first in the table
// is found.
TEST_F(OrderContextTest, ItemSourcePositionsByTableOrderAndBookmarks)
{
    // Item 700 is stored before 600, so table order differs from item-number order, and both share
    // upc_number 777.
    insert("Inventory", {{{"Item_Number", 700}, {"upc_number", 777}, {"retailUPC", "Z"}, {"Description", "FIRST"}},
                         {{"Item_Number", 600}, {"upc_number", 777}, {"retailUPC", "A"}, {"Description", "SECOND"}}});
    auto context = loaded();
    ItemSource &items = context->itemSource();
    EXPECT_FALSE(items.bof());
    EXPECT_FALSE(items.eof());
    // Before any find the source stands on 700, the first row stored, not the lowest number.
    EXPECT_EQ(items.value("Item_Number").toInt(), 700);
    ASSERT_TRUE(items.findFirst("upc_number = ?", {777}));
    EXPECT_EQ(items.value("Description").toString(), "FIRST");

    // As the kit pricing does it, through items().
    const db::Recordset::Bookmark first = items.items().bookmark();
    ASSERT_TRUE(items.findItem(600));
    items.items().setBookmark(first);
    EXPECT_EQ(items.value("Item_Number").toInt(), 700);
    EXPECT_TRUE(items.items().hasField("Cig_Sticks"));
    EXPECT_FALSE(items.items().hasField("No_Such_Field"));
    // A bookmark 1000 past a valid one matches no row and fails with InvalidBookmark; an unknown
    // field fails with ItemNotFound.
    EXPECT_EQ(test::errorOf([&] { items.items().setBookmark(first + 1000); }), AppError::InvalidBookmark);
    EXPECT_EQ(test::errorOf([&] { items.value("No_Such_Field"); }), AppError::ItemNotFound);

    execute("DELETE FROM Inventory");
    // With the table empty a refresh puts the source at both bof and eof, and any read of a value
    // throws NoCurrentRecord.
    items.refresh();
    EXPECT_TRUE(items.bof());
    EXPECT_TRUE(items.eof());
    EXPECT_EQ(test::errorOf([&] { items.value("Item_Number"); }), AppError::NoCurrentRecord);
}

// Pricing reads the current item as it was read when the source was positioned, built once per
// position: moving the source, coming back by bookmark or a refresh read the item again.
TEST_F(OrderContextTest, PricingItemFollowsEachPositioningOfTheSource)
{
    insert("Inventory", {{{"Item_Number", 500}, {"BaseCost", 2.5}, {"Price1", 5.99}},
                         {{"Item_Number", 501}, {"BaseCost", 1.0}, {"Price1", 1.25}}});
    insert("Inventory_ExpandPrice", {{{"Item_Number", 500}, {"Price10", 5.49}}});
    auto context = loaded();
    OpenOrder order(*context, t.prompts, t.clock);
    OrderPricing pricing(*context, order, t.prompts);
    ItemSource &items = context->itemSource();

    ASSERT_TRUE(items.findItem(500));
    // Reading the stamp twice without moving gives the same value.
    const quint64 first = items.positionStamp();
    EXPECT_EQ(items.positionStamp(), first);
    EXPECT_EQ(pricing.currentItem().baseCost, Currency::fromString("2.50"));
    EXPECT_EQ(pricing.currentItem().levelPrice(10), Currency::fromString("5.49"));
    const db::Recordset::Bookmark bookmark = items.bookmark();

    execute("UPDATE Inventory SET BaseCost = 3.75 WHERE Item_Number = 500");
    execute("UPDATE Inventory_ExpandPrice SET Price10 = 5.29 WHERE Item_Number = 500");
    // Until the source moves, its item stays as it was read.
    EXPECT_EQ(pricing.currentItem().baseCost, Currency::fromString("2.50"));

    const struct {
        const char *name;
        std::function<void()> move;
        qint64 itemNumber;
        const char *baseCost;
    } cases[] = {
        {"another item", [&] { ASSERT_TRUE(items.findItem(501)); }, 501, "1.00"},
        {"back by bookmark", [&] { items.setBookmark(bookmark); }, 500, "3.75"},
        {"found again", [&] { ASSERT_TRUE(items.findFirst("Item_Number = ?", {500})); }, 500, "3.75"},
        {"refreshed", [&] { items.refresh(); }, 500, "3.75"},
    };
    // Each case's stamp is compared with the one before it, so every move, even a refresh that
    // stays on 500, must give a new stamp.
    quint64 stamp = items.positionStamp();
    for (const auto &c : cases) {
        c.move();
        EXPECT_NE(items.positionStamp(), stamp) << c.name;
        stamp = items.positionStamp();
        EXPECT_EQ(pricing.currentItem().itemNumber, c.itemNumber) << c.name;
        EXPECT_EQ(pricing.currentItem().baseCost, Currency::fromString(c.baseCost)) << c.name;
    }
    items.setBookmark(bookmark);
    // The extra price levels are read again too, giving the updated 5.29.
    EXPECT_EQ(pricing.currentItem().levelPrice(10), Currency::fromString("5.29"));

    execute("DELETE FROM Inventory");
    items.refresh();
    // With the table empty, asking pricing for the current item throws NoCurrentRecord.
    EXPECT_EQ(test::errorOf([&] { pricing.currentItem(); }), AppError::NoCurrentRecord);
}

// The line query's computed columns and its two orders, read through the grid's model.
TEST_F(OrderContextTest, LineQueryComputesTaxesAndExtension)
{
    // Every line gets the same quantity ordered and shipped and is marked taxable.
    auto line = [](int number, int category, const char *description, double price, double shipped, double cigState,
                   double otpCity) {
        return QVariantMap{{"Order_Number", 1001},
                           {"Line_Number", number},
                           {"Item_Number", 500 + number},
                           {"Sales_Category", category},
                           {"Description", description},
                           {"Price", price},
                           {"Quantity_Ordered", shipped},
                           {"Quantity_Shipped", shipped},
                           {"Cigarette_Tax_State", cigState},
                           {"OTP_Amount_City", otpCity},
                           {"Taxable", 1}};
    };
    insert("Order_Detail", {line(1, 2, "ZEBRA CAKES", 3.25, 2, 0, 0), line(2, 1, "MARLBORO", 95.5, 3, 43.5, 0.25),
                            line(3, 2, "APPLE PIE", 1.10, 10, 0, 0)});
    auto context = loaded();
    OrderLinesModel model(context->myDb());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    model.setQuery(OrderContext::orderDetailSql(true), {1001});
    ASSERT_EQ(model.rowCount(), 3);
    auto cell = [&](int row, int column) { return model.index(row, column).data().toString(); };
    EXPECT_EQ(cell(1, OrderLinesModel::LineColumn), "2");
    // Other taxes add the state cigarette tax and the city other-tobacco amount: 43.50 + 0.25 =
    // 43.75.
    EXPECT_EQ(cell(1, OrderLinesModel::OtherTaxesColumn), "$43.75");
    // The price without taxes is the price less those taxes: 95.50 − 43.75 = 51.75.
    EXPECT_EQ(cell(1, OrderLinesModel::PriceNoTaxColumn), "$51.75");
    EXPECT_EQ(cell(1, OrderLinesModel::PriceColumn), "$95.50");
    // The extension is price times quantity shipped: 95.50 × 3 = 286.50.
    EXPECT_EQ(cell(1, OrderLinesModel::ExtensionColumn), "$286.50");
    EXPECT_EQ(cell(1, OrderLinesModel::TaxableColumn), "Yes");
    // The header text carries a trailing space.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Pack ");
    EXPECT_EQ(model.headerData(12, Qt::Horizontal).toString(), "Extension");

    model.setQuery(OrderContext::orderDetailSql(false), {1001});
    QStringList descriptions;
    for (int row = 0; row < model.rowCount(); ++row)
        descriptions << cell(row, OrderLinesModel::DescriptionColumn);
    // Sorted by category and then description: MARLBORO in category 1, then APPLE PIE and ZEBRA
    // CAKES in category 2.
    EXPECT_EQ(descriptions, QStringList({"MARLBORO", "APPLE PIE", "ZEBRA CAKES"}));
    EXPECT_TRUE(OrderContext::orderDetailSql(false).endsWith(" Order by Sales_Category, Description"));
    EXPECT_TRUE(OrderContext::orderDetailSql(true).endsWith(" Order By Line_Number"));
    // The line adder walks the lines in the same order as the grid shows them.
    const QString key = QStringLiteral("Order_Number = ?");
    // Comparing only from "Order_Number = ?" on lets the two queries select different columns
    // while requiring the same filter and ordering.
    for (const bool byLine : {true, false})
        EXPECT_EQ(LineAdder::linesSql(byLine).section(key, 1), OrderContext::orderDetailSql(byLine).section(key, 1))
            << byLine;

    // A new line is added through a recordset of the order's table that holds none of its lines.
    db::Recordset newLine = context->myDb().openRecordset(LineAdder::newLineSql(), {1001});
    EXPECT_TRUE(newLine.eof());
    EXPECT_TRUE(newLine.isUpdatable());

    // Order 0 has no lines, so the grid is empty.
    model.setQuery(OrderContext::orderDetailSql(true), {0});
    EXPECT_EQ(model.rowCount(), 0);
}

// A recall takes the next line number and the running totals from the rows the grid has read:
// they are those of the stored lines, whatever the grid's sort, stored amounts beyond the cent
// and deposits included.
TEST_F(OrderContextTest, GridRowsGiveTheStoredLinesTotals)
{
    auto line = [](int number, int category, const char *description, double price, double ordered,
                   const QVariant &deposit) {
        return QVariantMap{{"Order_Number", 1001},        {"Line_Number", number},       {"Item_Number", 500 + number},
                           {"Sales_Category", category},  {"Description", description},  {"Price", price},
                           {"Quantity_Ordered", ordered}, {"Quantity_Shipped", ordered}, {"DepositAmount", deposit}};
    };
    // The lines are stored out of number order, with a negative quantity, a price beyond the cent
    // and null deposits; the expected count 6.5 is the sum of the quantities 2.5, 3 and 1, without
    // the −4 line.
    insert("Order_Detail", {line(7, 2, "ZEBRA CAKES", 3.256789, 2.5, 0.05), line(2, 1, "MARLBORO", 95.5, 3, QVariant()),
                            line(4, 2, "APPLE PIE", 1.10, -4, 0.10), line(9, 3, "BANANA", 0.335, 1, QVariant())});
    // A line of another order with a higher number; the last line of 9 shows that it is not read.
    insert("Order_Detail", {{{"Order_Number", 1002}, {"Line_Number", 12}, {"Price", 1.0}, {"Quantity_Ordered", 1}}});
    auto context = loaded();
    OpenOrder stored(*context, t.prompts, t.clock);
    stored.openOrder(1001, 0);
    stored.readStoredLines();
    EXPECT_EQ(stored.lastLine(), 9);
    EXPECT_EQ(stored.countLabelText(), "Count: 6.5");
    EXPECT_EQ(stored.dollarsLabelText(), "$ 290.31");

    OrderLinesModel model(context->myDb());
    // Both sorts of the grid must give exactly the same last line and totals as reading the stored
    // lines directly.
    for (const bool byLine : {true, false}) {
        model.setQuery(OrderContext::orderDetailSql(byLine), {1001});
        OpenOrder fromGrid(*context, t.prompts, t.clock);
        fromGrid.openOrder(1001, 0);
        fromGrid.takeStoredLines(model.storedLines());
        EXPECT_EQ(fromGrid.lastLine(), stored.lastLine()) << byLine;
        EXPECT_EQ(fromGrid.runningTotal(), stored.runningTotal()) << byLine;
        EXPECT_EQ(fromGrid.runningTotalDollars(), stored.runningTotalDollars()) << byLine;
    }
    model.setQuery(OrderContext::orderDetailSql(true), {0});
    // An order with no lines gives no stored lines.
    EXPECT_TRUE(model.storedLines().isEmpty());
}

// Negative amounts are shown in parentheses, thousands are grouped, and rounding to the cent can
// carry: −2.005 shows as ($2.01) and 999.999 as $1,000.00.
TEST(OrderLinesModelText, CurrencyFormat)
{
    const struct {
        const char *value;
        const char *text;
    } cases[] = {{"0", "$0.00"},
                 {"1234.5", "$1,234.50"},
                 {"-2.005", "($2.01)"},
                 {"1234567.891", "$1,234,567.89"},
                 {"999.999", "$1,000.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(OrderLinesModel::currencyText(Currency::fromString(c.value)), c.text) << c.value;
}

} // namespace
