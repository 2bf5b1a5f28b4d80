// Adding a line: the row addNewItem writes, merging, refusals, codes, kits, taxes and the one
// transaction that stores a line together with the special units it takes.
#include "lineentryfixture.h"
#include "orders/lineadder.h"
#include "orders/linetaxes.h"
#include "orders/orderlinesmodel.h"
#include "platform/apperror.h"
#include "pricing/invoicefigures.h"
#include "pricing/ordersubtotals.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using test::LineEntryFixture;

namespace {

// Every field of a new line as the table gives it, before addNewItem writes its own.
QMap<QString, QString> tableDefaults()
{
    // The text fields of a new line are null, shown by lineRow as "<null>"; the numeric fields
    // read "0".
    QMap<QString, QString> row;
    for (const char *text : {"Description", "Size", "UPC_Number", "Delivery_Code", "Price_Subclass", "Section",
                             "Promotion", "Item_Message", "Item_MessageX"})
        row[text] = "<null>";
    for (const char *number : {"Item_Number",
                               "Pack",
                               "Cig_Pack",
                               "Cig_Sticks",
                               "Cig_SticksLive",
                               "Cig_Total",
                               "Quantity_Ordered",
                               "Quantity_Shipped",
                               "Price",
                               "Price_Reference",
                               "Cost",
                               "NetCost",
                               "Retail",
                               "DepositAmount",
                               "Taxable",
                               "Sales_Tax",
                               "Sales_Category",
                               "Price_Class",
                               "Primary_Vendor",
                               "Promo_Code",
                               "Promo_Number",
                               "Location",
                               "OTP_Level",
                               "OffInvoice_Amount",
                               "OffInvoice_Cost",
                               "Credit_ReturnToStock",
                               "TaxAddedToPrice",
                               "TaxAddedToCost",
                               "Confirmed",
                               "OTP_Amount_State",
                               "OTP_Amount_County",
                               "OTP_Amount_City",
                               "OTP_CalcOption"})
        row[number] = "0";
    // Six tax groups times three levels add 18 fields, such as "Other_Tax03_County".
    for (const char *group :
         {"Cigarette_Tax", "Other_Tax01", "Other_Tax02", "Other_Tax03", "Other_Tax04", "Other_Tax05"})
        for (const char *level : {"State", "County", "City"})
            row[QStringLiteral("%1_%2").arg(group, level)] = "0";
    return row;
}

// The plain line of two cases of cola for customer 101: level 3, taxable at the order's 0.04.
const QMap<QString, QString> ColaLine{{"Order_Number", "1001"},
                                      {"Line_Number", "1"},
                                      {"Item_Number", "1001"},
                                      {"Description", "COLA 12OZ CAN"},
                                      {"Size", "12OZ"},
                                      {"UPC_Number", "1234567890"},
                                      {"Pack", "24"},
                                      {"Cig_Sticks", "24"},
                                      {"Cig_SticksLive", "24"},
                                      {"Quantity_Ordered", "2"},
                                      {"Quantity_Shipped", "2"},
                                      {"Price", "9"},
                                      {"Price_Reference", "9"},
                                      {"Cost", "7"},
                                      {"Retail", "0.99"},
                                      {"DepositAmount", "0.05"},
                                      {"Taxable", "1"},
                                      {"Sales_Tax", "0.72"},
                                      {"Sales_Category", "5"},
                                      {"Price_Class", "20"},
                                      {"Price_Subclass", ""},
                                      {"Primary_Vendor", "7"},
                                      {"Section", "A1"},
                                      {"Item_Message", "ICE COLD"}};

// Candy bars sold by the unit: level 2 (18.00), the special (15.00), the 10 % upcharge per unit.
const QMap<QString, QString> CandyUnits{{"Order_Number", "1001"},
                                        {"Line_Number", "1"},
                                        {"Item_Number", "1002"},
                                        {"Description", "CANDY BAR"},
                                        {"Size", "EA"},
                                        {"UPC_Number", "0000000123"},
                                        {"Pack", "36"},
                                        {"Cig_Sticks", "36"},
                                        {"Cig_SticksLive", "36"},
                                        {"Quantity_Ordered", "3"},
                                        {"Quantity_Shipped", "3"},
                                        {"Delivery_Code", "U"},
                                        {"Price", "0.46"},
                                        {"Price_Reference", "18"},
                                        {"Cost", "0.33"},
                                        {"Sales_Category", "5"},
                                        {"Price_Class", "30"},
                                        {"Price_Subclass", ""},
                                        {"Primary_Vendor", "7"},
                                        {"Section", "A1"},
                                        {"Item_Message", "CANDY DEAL"}};

// The row is taken by value and each key in changes is overwritten or added, so an expected row
// reads as the defaults plus only its differences.
QMap<QString, QString> with(QMap<QString, QString> row, const QMap<QString, QString> &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// ---- The row written -----------------------------------------------------------------------

struct Add {
    qint64 item;
    double quantity;
    // Passed to add as the first delivery character; "" means none.
    const char *dChar;
    // Passed to add as the second entry code, such as "2C" or "D".
    const char *dChar2;
    // Sets the checked state of mnuAddExisting before this add, so an existing line of the item is
    // merged instead of a new one being added.
    bool merge;
};

struct RowCase {
    const char *name;
    QList<Add> adds;
    qint32 lastLineBefore;         // lastLine before the adds
    qint32 line;                   // the line checked
    QMap<QString, QString> fields; // every field that differs from the table's default
    qint64 lines;                  // lines stored in the end
    double unitsLeft;              // Units_Limit of the candy special in the end
};

class LineEntryRow : public LineEntryFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LineEntryRow, WritesTheLineFieldByField)
{
    const RowCase &c = GetParam();
    auto screen = screenWithOrder();
    // Sets the line counter first, so a case can check that a new line takes lastLine + 1.
    screen->order().setLastLine(c.lastLineBefore);
    for (const Add &a : c.adds) {
        // Set before every add, so only the adds whose merge is true can merge.
        check(*screen, "mnuAddExisting", a.merge);
        EXPECT_TRUE(add(*screen, a.item, a.quantity, a.dChar, a.dChar2));
    }

    // The whole row is compared, so any field written that is not listed in the case fails the
    // test.
    EXPECT_EQ(lineRow(1001, c.line), with(tableDefaults(), c.fields));
    EXPECT_EQ(lineCount(), c.lines);
    // The candy special starts with 10 units; cases that never touch it expect 10 in the end.
    EXPECT_DOUBLE_EQ(unitsLimit(), c.unitsLeft);
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineEntryRow,
    ::testing::Values(
        RowCase{"PlainItemAtTheCustomersLevel", {{1001, 2, "", "", false}}, 0, 1, ColaLine, 1, 10},
        RowCase{"CaseEntryCountsUnits",
                {{1001, 2, "C", "2C", false}},
                0,
                1,
                with(ColaLine, {{"Quantity_Ordered", "8"}, {"Quantity_Shipped", "8"}, {"Sales_Tax", "2.88"}}),
                1,
                10},
        RowCase{"UnitEntryTakesTheSpecialsUnits", {{1002, 3, "U", "3U", false}}, 0, 1, CandyUnits, 1, 7},
        RowCase{"UnitDeliveredEntryIsMarkedDel",
                {{1002, 2, "U", "D", false}},
                0,
                1,
                with(CandyUnits, {{"Size", "**DEL**"}, {"Quantity_Ordered", "2"}, {"Quantity_Shipped", "2"}}),
                1,
                8},
        RowCase{"KitPricedFromItsComponents",
                {{99001, 1, "", "", false}},
                0,
                1,
                {{"Order_Number", "1001"},
                 {"Line_Number", "1"},
                 {"Item_Number", "99001"},
                 {"Description", "CANDY KIT"},
                 {"Size", "KIT"},
                 {"UPC_Number", "0000000000"},
                 {"Pack", "96"},
                 {"Cig_Sticks", "96"},
                 {"Cig_SticksLive", "72"},
                 {"Quantity_Ordered", "1"},
                 {"Quantity_Shipped", "1"},
                 {"Price", "30"},
                 {"Price_Reference", "40"},
                 {"Cost", "24"},
                 {"Sales_Category", "5"},
                 {"Price_Class", "30"},
                 {"Price_Subclass", ""},
                 {"Primary_Vendor", "7"},
                 {"Section", "A1"},
                 {"Promo_Code", "3"},
                 {"Promotion", "KIT PROMO"},
                 {"Item_Message", "CANDY DEAL"}},
                1,
                8},
        RowCase{"MergeAddsAPlainQuantityAndRecomputesTheTax",
                {{1001, 2, "", "", false}, {1001, 3, "", "", true}},
                0,
                1,
                with(ColaLine, {{"Quantity_Ordered", "5"}, {"Quantity_Shipped", "5"}, {"Sales_Tax", "1.8"}}),
                1,
                10},
        RowCase{"NewLineFollowsTheCounter",
                {{1001, 2, "", "", false}},
                7,
                8,
                with(ColaLine, {{"Line_Number", "8"}}),
                1,
                10}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Refusals and codes -------------------------------------------------------------------

struct RefusalCase {
    const char *name;
    qint64 item;
    double quantity;
    const char *dChar;
    bool allowCredits;
    // Whether add returns true and exactly one line is stored.
    bool stored;
    // Any message title, empty when no prompt is expected.
    const char *title;    // the message shown, "" for none
    const char *salesTax; // of the stored line
};

class LineEntryRefusal : public LineEntryFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LineEntryRefusal, StoresOnlyWhatIsAllowed)
{
    const RefusalCase &c = GetParam();
    // The option is set before the screen is opened.
    t.state.options.allowCredits = c.allowCredits;
    auto screen = screenWithOrder();
    EXPECT_EQ(add(*screen, c.item, c.quantity, c.dChar), c.stored);
    EXPECT_EQ(lineCount(), c.stored ? 1 : 0);
    // The line counter moves only when a line is stored, so a refused add leaves it at 0.
    EXPECT_EQ(screen->order().lastLine(), c.stored ? 1 : 0);
    EXPECT_EQ(t.prompts.titles(), QString(c.title).isEmpty() ? QStringList() : QStringList{c.title});
    if (c.stored) {
        const auto row = lineRow(1001, 1);
        // QString::number gives "-2" and "0.5", which are the forms the stored row uses.
        EXPECT_EQ(row.value("Quantity_Ordered"), QString::number(c.quantity));
        EXPECT_EQ(row.value("Sales_Tax"), c.salesTax);
    }
}

// A credit of -2 colas without allowCredits is refused; with it, the tax is -2 x 9 x 0.04 = -0.72;
// a zero quantity is stored with tax 0; item 1003 is refused as a unit sale but stored as half a
// case.
INSTANTIATE_TEST_SUITE_P(Checks, LineEntryRefusal,
                         ::testing::Values(RefusalCase{"CreditWithoutCredits", 1001, -2, "", false, false,
                                                       "Invalid Quantity", ""},
                                           RefusalCase{"CreditAllowed", 1001, -2, "", true, true, "", "-0.72"},
                                           RefusalCase{"ZeroQuantity", 1001, 0, "", false, true, "", "0"},
                                           RefusalCase{"BrokenCarton", 1003, 2, "U", false, false, "Invalid Entry", ""},
                                           RefusalCase{"PartialCarton", 1003, 0.5, "", false, true, "", "0"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct CodeCase {
    const char *name;
    const char *dChar;
    // Sets options.allowNoCharge before the screen opens; code N is refused without it.
    bool allowNoCharge;
    // Sets options.allowFree before the screen opens; code F is refused without it.
    bool allowFree;
    const char *deliveryCode;
    const char *price;
    const char *cost;
    const char *taxable;
    // The single prompt text expected, "" when none.
    const char *message; // "" for none
};

class LineEntryCode : public LineEntryFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LineEntryCode, AppliesTheDeliveryCode)
{
    const CodeCase &c = GetParam();
    // Both permissions are set before the screen is opened.
    t.state.options.allowNoCharge = c.allowNoCharge;
    t.state.options.allowFree = c.allowFree;
    auto screen = screenWithOrder();
    // Candy bars are not taxable: only a T code makes them so.
    EXPECT_TRUE(add(*screen, 1002, 1, c.dChar, QString("1") + c.dChar));
    const auto row = lineRow(1001, 1);
    // A refused code is stored as "", while the T code leaves the field null ("<null>").
    EXPECT_EQ(row.value("Delivery_Code"), c.deliveryCode);
    EXPECT_EQ(row.value("Price"), c.price);
    EXPECT_EQ(row.value("Cost"), c.cost);
    EXPECT_EQ(row.value("Taxable"), c.taxable);
    EXPECT_EQ(t.prompts.texts(), QString(c.message).isEmpty() ? QStringList() : QStringList{c.message});
}

// One candy case is priced at 15 with cost 12: N zeroes the price and keeps the cost, F zeroes
// both, a refused N or F keeps the normal price with the prompt, D, M and O keep the price, and T
// only makes the line taxable.
INSTANTIATE_TEST_SUITE_P(Codes, LineEntryCode,
                         ::testing::Values(CodeCase{"NoCharge", "N", true, false, "N", "0", "12", "0", ""},
                                           CodeCase{"NoChargeRefused", "N", false, false, "", "15", "12", "0",
                                                    "No Charge Items Not Authorized"},
                                           CodeCase{"Free", "F", false, true, "F", "0", "0", "0", ""},
                                           CodeCase{"FreeRefused", "F", false, false, "", "15", "12", "0",
                                                    "Free Items Not Authorized"},
                                           CodeCase{"Delivered", "D", false, false, "D", "15", "12", "0", ""},
                                           CodeCase{"Manufacturer", "M", false, false, "M", "15", "12", "0", ""},
                                           CodeCase{"OutOfStock", "O", false, false, "O", "15", "12", "0", ""},
                                           CodeCase{"TaxedByCode", "T", false, false, "<null>", "15", "12", "1", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- One transaction ------------------------------------------------------------------------

TEST_F(LineEntryFixture, AFailingAddStoresNothingAndTakesNoSpecialUnits)
{
    auto screen = screenWithOrder();
    ASSERT_TRUE(add(*screen, 1001, 1));
    // The next line would take line number 1 again: the store fails.
    screen->order().setLastLine(0);
    // The candy add would take special units; throwing out of add must roll back the line and
    // those units together.
    EXPECT_THROW(add(*screen, 1002, 3), AppError);
    // Only the first line remains, unchanged.
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(lineRow(1001, 1).value("Item_Number"), "1001");
    // The units limit is still 10, so the special's units were not taken by the failed add.
    EXPECT_DOUBLE_EQ(unitsLimit(), 10);
    // The counter is not advanced by the failed add and stays at the 0 set above.
    EXPECT_EQ(screen->order().lastLine(), 0);
    // No transaction is left open after the throw.
    EXPECT_FALSE(screen->orderContext().myDb().inTransaction());
}

TEST_F(LineEntryFixture, PricingToShowTakesNoSpecialUnits)
{
    auto screen = screenWithOrder();
    ASSERT_TRUE(screen->orderContext().itemSource().findItem(1002));
    // getPrice only prices the item found above: the special price 15.00 and its message come
    // back, but the units limit stays at 10.
    const PriceResult priced = screen->getPrice(1);
    EXPECT_EQ(priced.wsPrice, Currency::fromCents(1500));
    EXPECT_EQ(priced.spMessage, "CANDY DEAL");
    EXPECT_DOUBLE_EQ(unitsLimit(), 10);
}

TEST_F(LineEntryFixture, ALimitedSpecialRunsOut)
{
    auto screen = screenWithOrder();
    // The first add of 10 uses up all 10 units left on the special at 15.
    EXPECT_TRUE(add(*screen, 1002, 10));
    EXPECT_TRUE(add(*screen, 1002, 1));
    EXPECT_EQ(lineRow(1001, 1).value("Price"), "15");
    // With the special exhausted, the second line falls back to the level price 18 and the item's
    // own message.
    EXPECT_EQ(lineRow(1001, 2).value("Price"), "18");
    EXPECT_EQ(lineRow(1001, 2).value("Item_Message"), "CHOCOLATE");
    EXPECT_DOUBLE_EQ(unitsLimit(), 0);
}

TEST_F(LineEntryFixture, RunningTotalsFollowTheStoredLines)
{
    auto screen = screenWithOrder();
    EXPECT_TRUE(add(*screen, 1001, 2));
    EXPECT_TRUE(add(*screen, 1002, 1));
    // 2 x 9.00 + 2 x 0.05 deposit + 15.00
    EXPECT_EQ(screen->order().runningTotalDollars(), Currency::fromCents(3310));
    // runningTotal() sums the quantities: 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(screen->order().runningTotal(), 3);
    EXPECT_EQ(screen->linesModel().rowCount(), 2);
}

// ---- The line's deposit ---------------------------------------------------------------------

// The item's deposit is its case's: a unit sale carries the share of one unit, divided by the
// pack as the unit price is, and the running total, the subtotals and the invoice all take the
// order's deposit from that one figure.
struct DepositCase {
    const char *name;
    double quantity;
    const char *dChar;
    const char *dChar2;
    // The DepositAmount stored on the line, per case or per unit as sold.
    const char *perUnit; // the line's DepositAmount as stored
    // The deposit of the whole order, as two decimals.
    const char *deposit; // the order's deposit
};

class LineEntryDeposit : public LineEntryFixture, public ::testing::WithParamInterface<DepositCase> {};

TEST_P(LineEntryDeposit, EverySumTakesTheLinesShare)
{
    const DepositCase &c = GetParam();
    // A case of 24 cans with a 1.20 deposit gives 1.20 / 24 = 0.05 per unit.
    local().execute("UPDATE Inventory SET DepositAmount = 1.2 WHERE Item_Number = 1001"); // 24 cans
    auto screen = screenWithOrder();
    EXPECT_TRUE(add(*screen, 1001, c.quantity, c.dChar, c.dChar2));
    const auto row = lineRow(1001, 1);
    EXPECT_EQ(row.value("DepositAmount"), c.perUnit);

    // The running total is the line's value and its deposit.
    const Currency value =
        (ExactNumber::fromDouble(c.quantity) * ExactNumber(Currency::fromString(row.value("Price")))).roundMoney();
    EXPECT_EQ((screen->order().runningTotalDollars() - value).toString(2), c.deposit);
    db::Database db = local();
    // The subtotals read the stored lines and must give the same deposit as the running total.
    EXPECT_EQ(OrderSubtotals::compute(db, 1001, {}).deposit.roundMoney().toString(2), c.deposit);
    db::Recordset lines = db.openRecordset("SELECT * FROM Order_Detail WHERE Order_Number = 1001", {}, true);
    // The invoice figures built from the same stored line must agree as well.
    EXPECT_EQ(InvoiceFigures::compute({InvoiceFigures::Line::fromRecord(lines)}, {}).deposit.toString(2), c.deposit);
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
}

// Two cases at 1.20 give 2.40; 12 units at 0.05 give 0.60; 6 delivered units at 0.05 give 0.30.
INSTANTIATE_TEST_SUITE_P(Deposits, LineEntryDeposit,
                         ::testing::Values(DepositCase{"CaseSaleTakesTheItemsDeposit", 2, "", "", "1.2", "2.40"},
                                           DepositCase{"UnitSaleTakesAUnitsShare", 12, "U", "", "0.05", "0.60"},
                                           DepositCase{"UnitDeliveredSaleTakesAUnitsShare", 6, "U", "D", "0.05",
                                                       "0.30"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Prices and taxes of the line -----------------------------------------------------------

struct PriceCase {
    const char *name;
    qint64 item;
    // Stored in Settings.Pricing_Option, such as "STD" or "JPX".
    const char *pricingOption;
    const char *text01; // Settings.Text01: which taxes go into price and cost
    // Set as options.otpTaxMode before the screen opens.
    qint16 otpTaxMode;
    QList<QPair<const char *, QVariant>> stateRates; // fields of TaxRates code 1
    QMap<QString, QString> fields;                   // of the stored line
};

class LineEntryPrice : public LineEntryFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(LineEntryPrice, PricesAndTaxesTheLine)
{
    const PriceCase &c = GetParam();
    {
        db::Database db = local();
        // The UPDATE has no WHERE clause, so every Settings row takes both values.
        db.execute("UPDATE Settings SET Pricing_Option = ?, Text01 = ?", {c.pricingOption, c.text01});
        // Each pair sets one field of TaxRates code 1; the field name is quoted as an identifier
        // because it is formatted into the SQL text.
        for (const auto &[field, value] : c.stateRates)
            db.execute(QStringLiteral("UPDATE TaxRates SET %1 = ? WHERE TaxCode = 1")
                           .arg(db::Database::quoteIdentifier(field)),
                       {value});
        // A rate-table row for state code 1 and OTP number 2: rate 0.1 with option 3, which the
        // rate-table case reads as 10 % of the base cost.
        test::insertRow(db, "TaxRates_OTP",
                        {{"Tax_Code_State", 1},
                         {"Tax_Code_County", 0},
                         {"Tax_Code_City", 0},
                         {"OTP_Number", 2},
                         {"OTP_Rate", 0.1},
                         {"OTP_Option", 3}});
    }
    // The mode is set before the screen opens.
    t.state.options.otpTaxMode = c.otpTaxMode;
    auto screen = screenWithOrder();
    EXPECT_TRUE(add(*screen, c.item, 1));
    const auto row = lineRow(1001, 1);
    // Only the listed fields are checked, so each case names just the fields it is about.
    for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
        EXPECT_EQ(row.value(it.key()), it.value()) << it.key().toStdString();
}

// A cigarette tax of 4.35 raises price 56.50 to 60.85 and cost 50 to 54.35 with Text01 "11", and
// only the cost with "10"; the per-ounce case adds 6 x 0.50 = 3.00; the rate table adds 1.00,
// recorded as OTP_Amount_State 1; the untaxed cola keeps 9 and 7.
INSTANTIATE_TEST_SUITE_P(
    Options, LineEntryPrice,
    ::testing::Values(
        // Level 2 less 1.50 for the cigarettes: 56.50, list 58.00; VRD charges the list price.
        PriceCase{"CigarettesAtTheCustomersPrice",
                  1003,
                  "STD",
                  "",
                  0,
                  {},
                  {{"Price", "56.5"}, {"Price_Reference", "58"}, {"Cost", "50"}}},
        PriceCase{"VrdChargesTheListPrice", 1003, "JPX", "", 0, {}, {{"Price", "58"}, {"Price_Reference", "56.5"}}},
        PriceCase{"CigaretteTaxIntoPriceAndCost",
                  1003,
                  "STD",
                  "11",
                  0,
                  {{"CigTaxRate", 4.35}},
                  {{"Price", "60.85"}, {"Price_Reference", "58"}, {"Cost", "54.35"}, {"OTP_Level", "0"}}},
        PriceCase{"CigaretteTaxIntoCostOnly",
                  1003,
                  "STD",
                  "10",
                  0,
                  {{"CigTaxRate", 4.35}},
                  {{"Price", "56.5"}, {"Cost", "54.35"}}},
        // Per ounce: 1.2 ounces x pack 5 = 6 units at 0.50.
        PriceCase{"OtherTobaccoPerOunce",
                  1005,
                  "STD",
                  "11",
                  0,
                  {{"OtherTaxRate02", 0.5}, {"Other02Pct", false}, {"Other02Option", 1}},
                  {{"Price", "18"}, {"Cost", "13"}, {"OTP_Level", "2"}, {"OTP_Amount_State", "0"}}},
        PriceCase{"OtherTobaccoInModeOne",
                  1005,
                  "STD",
                  "11",
                  1,
                  {{"OtherTaxRate02", 0.5}, {"Other02Pct", false}, {"Other02Option", 1}},
                  {{"Price", "18"}, {"OTP_Level", "2"}}},
        // The rate table: option 3, 10 % of the base cost, on price, list price and cost.
        PriceCase{"OtherTobaccoFromTheRateTable",
                  1005,
                  "STD",
                  "",
                  2,
                  {{"CigTaxRate", 4.35}},
                  {{"Price", "16"},
                   {"Price_Reference", "16"},
                   {"Cost", "11"},
                   {"OTP_Level", "2"},
                   {"OTP_Amount_State", "1"},
                   {"OTP_Amount_County", "0"},
                   {"OTP_CalcOption", "1"}}},
        PriceCase{"RateTableLeavesUntaxedItemsAlone",
                  1001,
                  "STD",
                  "11",
                  2,
                  {{"CigTaxRate", 4.35}},
                  {{"Price", "9"}, {"Cost", "7"}, {"OTP_Level", "0"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Sales tax and the rate taxes, computed -------------------------------------------------

struct SalesTaxCase {
    const char *name;
    // The inputs that decide whether the line is taxed and at which rate.
    LineTaxes::SalesTaxInput input;
    // The expected tax, or nothing when the line is not taxed at all.
    std::optional<Currency> tax;
};

// The default rate is always 0.07; a category rate is written only for categories 0 to 12, so
// category 14 leaves the rate table empty.
LineTaxes::SalesTaxInput taxInput(bool marked, const char *price, double quantity, double orderRate, qint32 category,
                                  double categoryRate)
{
    LineTaxes::SalesTaxInput in;
    in.marked = marked;
    in.price = Currency::fromString(price);
    in.quantity = quantity;
    in.headerTaxRate = orderRate;
    in.defaultTaxRate = 0.07;
    in.salesCategory = category;
    if (category >= 0 && category <= 12)
        in.categoryTaxRates[size_t(category)] = categoryRate;
    return in;
}

LineTaxes::SalesTaxInput taxSelect(const char *customer, const char *item, bool marked)
{
    // 3 at 2.50 with an order rate of 0.08, with sales-tax selection turned on and header tax code
    // 1.
    LineTaxes::SalesTaxInput in = taxInput(marked, "2.50", 3, 0.08, 5, 0);
    in.useSalesTaxSelect = true;
    in.customerTaxSelect = customer;
    in.itemTaxSelect = item;
    in.itemTaxable = true;
    in.headerTaxCode = 1;
    return in;
}

LineTaxes::SalesTaxInput taxStatus(const char *status)
{
    // Unmarked and with no order rate, so only the customer status can make the line taxed.
    LineTaxes::SalesTaxInput in = taxInput(false, "2.50", 3, 0, 5, 0);
    in.customerStatus = status;
    return in;
}

class LineSalesTax : public ::testing::TestWithParam<SalesTaxCase> {};

TEST_P(LineSalesTax, DecidesAndComputes)
{
    const SalesTaxCase &c = GetParam();
    EXPECT_EQ(LineTaxes::salesTax(c.input), c.tax);
}

// 3 x 2.50 = 7.50: at 0.08 that is 0.60; at the category's 0.05 it is 0.375, rounded to 0.38; a
// credit gives -0.60; without an order rate, 0.07 gives 0.525, rounded to 0.53; category 14
// ignores 0.5. Customer select A taxes every item except N, N taxes nothing, and S taxes item A
// even when unmarked. Status "tax" in any case taxes at 0.07.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSalesTax,
    ::testing::Values(
        SalesTaxCase{"OrderRate", taxInput(true, "2.50", 3, 0.08, 5, 0), Currency::fromCents(60)},
        SalesTaxCase{"CategoryRateHalfAwayFromZero", taxInput(true, "2.50", 3, 0.08, 5, 0.05), Currency::fromCents(38)},
        SalesTaxCase{"Credit", taxInput(true, "2.50", -3, 0.08, 5, 0), Currency::fromCents(-60)},
        SalesTaxCase{"DefaultRateWithoutAnOrderRate", taxInput(true, "2.50", 3, 0, 5, 0), Currency::fromCents(53)},
        SalesTaxCase{"CategoryOutsideTheTable", taxInput(true, "2.50", 3, 0.08, 14, 0.5), Currency::fromCents(60)},
        SalesTaxCase{"NotMarked", taxInput(false, "2.50", 3, 0.08, 5, 0), std::nullopt},
        SalesTaxCase{"SelectAllButN", taxSelect("A", "N", true), std::nullopt},
        SalesTaxCase{"SelectAllTaxesOthers", taxSelect("A", "X", false), Currency::fromCents(60)},
        SalesTaxCase{"SelectNone", taxSelect("N", "A", true), std::nullopt},
        SalesTaxCase{"SelectOnlyA", taxSelect("S", "A", false), Currency::fromCents(60)},
        SalesTaxCase{"StatusTaxAnyCase", taxStatus("tax"), Currency::fromCents(53)},
        SalesTaxCase{"OtherStatus", taxStatus("TXX"), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

struct RateCase {
    const char *name;
    LineTaxes::LevelRates rates;
    LineTaxes::Line line;
    bool taxFree;
    // The price after the taxes, starting from 30.00.
    const char *price; // after the taxes (from 30.00)
    // The cost after the taxes, starting from 20.00.
    const char *cost;  // after the taxes (from 20.00)
    // The taxunits after the taxes, starting from 3.
    double taxunits;   // after the taxes (from 3)
};

// Only the cigarette rate is set; every other level rate keeps its default.
LineTaxes::LevelRates cigaretteRate(const char *rate)
{
    LineTaxes::LevelRates r;
    r.cigTaxRate = Currency::fromString(rate);
    return r;
}

// Turns the other-tobacco rate on; percent picks a share over an amount per unit, and option picks
// what the rate applies to.
LineTaxes::LevelRates otherRate(double rate, bool percent, qint64 option)
{
    LineTaxes::LevelRates r;
    r.hasOther = true;
    r.otherRate = ExactNumber::fromDouble(rate);
    r.otherPercent = percent;
    r.otherOption = option;
    return r;
}

// Category 1, with both totals taxed; sticks is every stick on the line, and pricedSticks is those
// that are charged.
LineTaxes::Line cigarettes(double sticks, double pricedSticks)
{
    LineTaxes::Line l;
    l.salesCategory = 1;
    l.sticks = ExactNumber::fromDouble(sticks);
    l.pricedSticks = ExactNumber::fromDouble(pricedSticks);
    l.addTaxPrice = l.addTaxCost = true;
    return l;
}

// Category 3, with both totals taxed; level, ounces per unit and pack feed the other-tobacco tax.
LineTaxes::Line tobacco(qint64 level, double ounces, qint32 pack)
{
    LineTaxes::Line l;
    l.salesCategory = 3;
    l.level = level;
    l.unitOunces = ExactNumber::fromDouble(ounces);
    l.pack = pack;
    l.addTaxPrice = l.addTaxCost = true;
    return l;
}

class LineRateTaxes : public ::testing::TestWithParam<RateCase> {};

TEST_P(LineRateTaxes, AddIntoPriceAndCost)
{
    const RateCase &c = GetParam();
    // Every case starts from price 30, cost 20, net 18, base 20 and 3 taxed units.
    LineTaxes::Amounts a;
    a.wsPrice = Currency::fromCents(3000);
    a.wsCost = Currency::fromCents(2000);
    a.wsNet = Currency::fromCents(1800);
    a.wsBase = Currency::fromCents(2000);
    a.taxunits = ExactNumber(3);
    LineTaxes::addLevelTaxes(c.rates, c.taxFree, c.line, a);
    EXPECT_EQ(a.wsPrice, Currency::fromString(c.price));
    EXPECT_EQ(a.wsCost, Currency::fromString(c.cost));
    EXPECT_DOUBLE_EQ(a.taxunits.toDouble(), c.taxunits);
}

// 4.35 is charged per 200 priced sticks, or per 200 of all sticks when taxFree (8.70 for 400).
// Options: 2 is 10 % of net 18 (1.80); 3 is 10 % of base 20 (2.00); 4 is 10 % of price 30 (3.00)
// on both; 5 puts 3.00 on price and 2.00 on cost; 1 makes 1.2 x 10 = 12 units at 0.50 = 6.00; 6
// charges 3 x 0.50 = 1.50; level 0 charges nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRateTaxes,
    ::testing::Values(
        RateCase{"CigarettesPer200", cigaretteRate("4.35"), cigarettes(200, 200), false, "34.35", "24.35", 3},
        RateCase{"CigarettesNoRate", cigaretteRate("0"), cigarettes(200, 200), false, "30", "20", 3},
        RateCase{"PricedSticksOnly", cigaretteRate("4.35"), cigarettes(400, 200), false, "34.35", "24.35", 3},
        RateCase{"FreeGoodsCountEveryStick", cigaretteRate("4.35"), cigarettes(400, 200), true, "38.7", "28.7", 3},
        RateCase{"NeverForOtherCategories", cigaretteRate("4.35"), tobacco(0, 0, 1), false, "30", "20", 3},
        RateCase{"PercentOfNetCost", otherRate(0.1, true, 2), tobacco(2, 0, 1), false, "31.8", "21.8", 3},
        RateCase{"PercentOfBaseCost", otherRate(0.1, true, 3), tobacco(2, 0, 1), false, "32", "22", 3},
        RateCase{"PercentOfPriceAndBase", otherRate(0.1, true, 5), tobacco(2, 0, 1), false, "33", "22", 3},
        RateCase{"PercentOfPrice", otherRate(0.1, true, 4), tobacco(2, 0, 1), false, "33", "23", 3},
        RateCase{"PerOunce", otherRate(0.5, false, 1), tobacco(2, 1.2, 10), false, "36", "26", 12},
        RateCase{"PerTaxedUnit", otherRate(0.5, false, 6), tobacco(2, 1.2, 10), false, "31.5", "21.5", 3},
        RateCase{"NoLevelNoOtherTax", otherRate(0.5, false, 6), tobacco(0, 1.2, 10), false, "30", "20", 3}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
