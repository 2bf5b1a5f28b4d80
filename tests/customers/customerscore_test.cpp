// The widget-free parts of the customer look-ups: code lists chosen by value, the receivables
// sums, the bill-to address store and the grids that read their rows only when shown.
#include "customers/billtoaddress.h"
#include "customers/codelist.h"
#include "customers/contractitemsmodel.h"
#include "customers/customerinfo.h"
#include "customers/priceclasslist.h"
#include "customers/receivables.h"
#include "customers/receivablesmodel.h"
#include "customersfixture.h"
#include "platform/apperror.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <iterator>
#include <limits>

using namespace tarvonel;
using test::CustomersFixture;

namespace {

class CustomersCore : public CustomersFixture {};

TEST_F(CustomersCore, CodesAreChosenByTheirValueAndUnknownCodesShowRaw)
{
    // Each test opens its own handle on the fixture's local database.
    db::Database db = local();
    CustomerInfo info;
    // The lists are filled from the database and the data folder; the expected texts come from the
    // fixture's sample rows.
    info.loadLists(db, folders.dataPath());
    // The salesperson codes 1, 3 and 7 leave gaps, so an entry's position differs from its code.
    EXPECT_EQ(info.salespersons.texts(), QStringList({"01: House Account", "03: ROUTE THREE", "07: ROUTE SEVEN"}));
    EXPECT_EQ(info.stateTaxCodes.texts(), QStringList({"00: No Sales Tax", "01: State", "03: Massachusetts"}));
    EXPECT_EQ(info.countyTaxCodes.texts(), QStringList({"00: No County Tax", "02: Albany County", "05: Rensselaer"}));
    EXPECT_EQ(info.cityTaxCodes.texts(), QStringList({"00: No City Tax", "04: Troy"}));
    // Invoice formats show only their numbers, with no description.
    EXPECT_EQ(info.invoiceFormats.texts(), QStringList({"0", "1", "2", "3"}));
    EXPECT_EQ(info.classesOfTrade.size(), 17);

    using Choice = CodeList::Choice;
    struct Case {
        const CodeList *list;
        QVariant stored;
        Choice expected;
    };
    // The stored value maps to an index and text. An unknown non-null value gives index -1 with
    // its raw text. A null gives -1 and empty text. Salesperson 0 also gives empty, while state
    // tax 0 has its own "00" entry. Class-of-trade codes still match when their spacing differs: "
    // 011" finds index 0 and "S" finds the padded "S  " entry.
    const Case cases[] = {
        // With gaps, the code's own entry, not the entry at the code's position.
        {&info.salespersons, 7, {2, "07: ROUTE SEVEN"}},
        {&info.salespersons, 3, {1, "03: ROUTE THREE"}},
        {&info.salespersons, 0, {-1, ""}},
        {&info.salespersons, QVariant(), {-1, ""}},
        {&info.salespersons, 9, {-1, "9"}},
        {&info.stateTaxCodes, 3, {2, "03: Massachusetts"}},
        {&info.stateTaxCodes, 0, {0, "00: No Sales Tax"}},
        {&info.stateTaxCodes, 8, {-1, "8"}},
        {&info.stateTaxCodes, -1, {-1, "-1"}},
        {&info.countyTaxCodes, 5, {2, "05: Rensselaer"}},
        {&info.countyTaxCodes, QVariant(), {-1, ""}},
        {&info.cityTaxCodes, 0, {0, "00: No City Tax"}},
        {&info.cityTaxCodes, 4, {1, "04: Troy"}},
        {&info.classesOfTrade, "FS ", {14, "FS :Food Service"}},
        {&info.classesOfTrade, " 011", {0, "011:Convenience Food Store"}},
        {&info.classesOfTrade, "S", {15, "S  :Snack Tray Operator"}},
        {&info.classesOfTrade, "200", {-1, "200"}},
        {&info.classesOfTrade, QVariant(), {-1, ""}},
        {&info.invoiceFormats, 2, {2, "2"}},
        {&info.invoiceFormats, 7, {-1, "7"}},
    };
    // The failure message shows the stored value and the text that choose returned.
    for (const Case &c : cases)
        EXPECT_EQ(c.list->choose(c.stored), c.expected)
            << c.stored.toString().toStdString() << " gave " << c.list->choose(c.stored).text.toStdString();

    // A list built with the argument 0 holds only "0".
    EXPECT_EQ(CodeList::invoiceFormats(0).texts(), QStringList({"0"}));
}

TEST_F(CustomersCore, PriceClassesListedInClassOrderWithTheirDescriptions)
{
    db::Database db = local();
    // Classes come out in numeric order. The added class 1000 sorts after 123, although as text
    // "1000" would come before "123". A null description leaves "1000: ".
    EXPECT_EQ(PriceClassList::read(db), QStringList({"002: Snacks", "007: Candy", "123: Cigars"}));
    test::insertRows(db, "Price_Classes", {{{"Price_Class", 1000}, {"Class_Desc", QVariant()}}});
    EXPECT_EQ(PriceClassList::read(db), QStringList({"002: Snacks", "007: Candy", "123: Cigars", "1000: "}));
    db.execute("DELETE FROM Price_Classes");
    // With no price classes the list is empty, not an error.
    EXPECT_EQ(PriceClassList::read(db), QStringList());
}

// The marker must be spelled in lower case; a file named EINVOICE.TXT in the same folder does not
// count.
TEST_F(CustomersCore, ElectronicInvoicesNeedTheMarkerUnderItsOwnName)
{
    EXPECT_FALSE(CustomerInfo::hasEInvoiceMarker(folders.dataPath()));
    // dataPath ends with a separator, so names are appended to it directly.
    ASSERT_TRUE(QDir().mkpath(folders.dataPath() + "EINVOICES"));
    QFile upper(folders.dataPath() + "EINVOICES/EINVOICE.TXT");
    ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
    upper.close();
    EXPECT_FALSE(CustomerInfo::hasEInvoiceMarker(folders.dataPath()));
    QFile exact(folders.dataPath() + "EINVOICES/einvoice.txt");
    ASSERT_TRUE(exact.open(QIODevice::WriteOnly));
    exact.close();
    EXPECT_TRUE(CustomerInfo::hasEInvoiceMarker(folders.dataPath()));
}

// An item counts Amount minus Applied, and a null in either field counts as 0. Types "C" and "c"
// are payments. A null or empty type counts in neither list. The balance is items plus payments:
// 100 − 30 − 50 gives $20.00, and 40 − 75 gives ($35.00). The "many tenths" case sums 0.1 + 0.2 +
// 0.3 − 0.6 to exactly $0.00. An empty optional marks a sum beyond money, and it shows as "#####".
TEST_F(CustomersCore, BalanceDueSumsBothListsExactly)
{
    struct Row {
        QVariant type;
        QVariant amount;
        QVariant applied;
    };
    struct Case {
        const char *name;
        QList<Row> rows;
        std::optional<Currency> items, payments; // none: beyond what money can hold
        QString text;
    };
    const QList<Case> cases = {
        {"none", {}, Currency(), Currency(), "$0.00"},
        {"invoice and payment",
         {{"I", 100.0, 30.0}, {"C", -50.0, 0.0}},
         Currency::fromCents(7000),
         Currency::fromCents(-5000),
         "$20.00"},
        {"payment larger",
         {{"I", 40.0, 0.0}, {"C", -75.0, 0.0}},
         Currency::fromCents(4000),
         Currency::fromCents(-7500),
         "($35.00)"},
        {"either case", {{"c", -10.0, 0.0}, {"C", -5.0, -1.0}}, Currency(), Currency::fromCents(-1400), "($14.00)"},
        {"no type",
         {{QVariant(), 999.0, 0.0}, {"", 5.0, 0.0}, {"A", 1.1, 0.0}},
         Currency::fromCents(110),
         Currency(),
         "$1.10"},
        {"nulls count 0",
         {{"I", QVariant(), 2.0}, {"I", 12.0, QVariant()}},
         Currency::fromCents(1000),
         Currency(),
         "$10.00"},
        {"many tenths", {{"I", 0.1, 0.0}, {"I", 0.2, 0.0}, {"I", 0.3, 0.6}}, Currency(), Currency(), "$0.00"},
        {"thousands", {{"I", 1234567.891, 0.0}}, Currency::fromDouble(1234567.891), Currency(), "$1,234,567.89"},
        // Amounts of a damaged host row beyond money are marked as the grids mark them.
        {"amount beyond money", {{"I", 1e15, 0.0}, {"C", -5.0, 0.0}}, std::nullopt, Currency::fromCents(-500), "#####"},
        {"applied beyond money",
         {{"I", 5.0, 0.0}, {"C", -5.0, -1e300}},
         Currency::fromCents(500),
         std::nullopt,
         "#####"},
        {"sum beyond money", {{"I", 9e14, 0.0}, {"I", 9e14, 0.0}}, std::nullopt, Currency(), "#####"},
        {"balance beyond money",
         {{"I", 9e14, 0.0}, {"C", 9e14, 0.0}},
         Currency::fromDouble(9e14),
         Currency::fromDouble(9e14),
         "#####"},
    };
    db::Database db = local();
    // Each case gets a fresh customer number, starting at 901, so its rows never mix with another
    // case's rows.
    int customer = 900;
    for (const Case &c : cases) {
        ++customer;
        for (const Row &r : c.rows)
            test::insertRow(
                db, "Cust_Receivables",
                {{"C_Number", customer}, {"AR_Type", r.type}, {"Amount", r.amount}, {"Applied", r.applied}});
        using Receivables::List;
        using Receivables::View;
        const std::optional<Currency> items = Receivables::sum(db, customer, List::Items, View::All);
        const std::optional<Currency> payments = Receivables::sum(db, customer, List::Payments, View::All);
        EXPECT_EQ(items, c.items) << c.name;
        EXPECT_EQ(payments, c.payments) << c.name;
        // The balance is "#####" when either sum is empty, and also when adding two valid sums
        // overflows: 9e14 + 9e14.
        EXPECT_EQ(Receivables::balanceDueText(Receivables::balanceDue(items, payments)), c.text) << c.name;
        // Rows with no open balance add nothing: the unapplied view sums the same.
        EXPECT_EQ(Receivables::sum(db, customer, List::Items, View::UnappliedOnly), c.items) << c.name;
    }
}

TEST_F(CustomersCore, AccountLinesOfTheReceivablesHeader)
{
    db::Database db = local();
    // Known customers give their header lines, with fields missing in the database as empty
    // strings. An unknown number or a null gives no account.
    const std::optional<Receivables::Account> acme = Receivables::account(db, 101);
    ASSERT_TRUE(acme);
    EXPECT_EQ((QStringList{acme->number, acme->name, acme->address, acme->city, acme->state, acme->zip}),
              (QStringList{"101", "ACME MART", "12 ELM ST", "ALBANY", "NY", "12203"}));
    const std::optional<Receivables::Account> bare = Receivables::account(db, 102);
    ASSERT_TRUE(bare);
    EXPECT_EQ((QStringList{bare->number, bare->name, bare->address, bare->city, bare->state, bare->zip}),
              (QStringList{"102", "ZERO CODES", "", "", "", ""}));
    EXPECT_FALSE(Receivables::account(db, 999));
    EXPECT_FALSE(Receivables::account(db, QVariant()));
}

TEST_F(CustomersCore, BillToSaveStoresOnlyChangedFieldsOfTheFirstRow)
{
    db::Database db = local();
    BillToAddress address;
    // load succeeds when customer 101 has ship-to rows; the six values are taken from the first
    // row in rowid order.
    ASSERT_TRUE(address.load(db, 101));
    EXPECT_EQ(address.values(),
              QStringList({"ACME HOLDINGS", "ACCOUNTS PAYABLE", "400 COMMERCE DR", "ALBANY", "NY", "12205"}));
    // Saving unchanged values writes nothing and reports 0 changed fields.
    EXPECT_EQ(address.save(db, address.values()), 0);
    QStringList changed = address.values();
    changed[0] = "ACME HQ";
    changed[1] = "";
    // Two fields changed, so 2 are written. The emptied second field is stored as NULL, and the
    // second ship-to row is left as it was.
    EXPECT_EQ(address.save(db, changed), 2);
    db::Recordset rows =
        db.openRecordset("SELECT C_Name, C_CoName FROM Cust_ShipTo WHERE C_Number = 101 ORDER BY rowid");
    EXPECT_EQ(rows.value(0).toString(), "ACME HQ");
    EXPECT_TRUE(rows.isNull("C_CoName"));
    rows.moveNext();
    EXPECT_EQ(rows.value(0).toString(), "SECOND ADDRESS");

    BillToAddress none;
    // Customer 102 has no ship-to rows, so load fails and a later save changes nothing.
    EXPECT_FALSE(none.load(db, 102));
    EXPECT_EQ(none.save(db, {"X"}), 0);
}

TEST_F(CustomersCore, BillToSaveThatFailsKeepsTheLoadedValues)
{
    db::Database db = local();
    BillToAddress address;
    ASSERT_TRUE(address.load(db, 101));
    // Removing the loaded row makes the save fail; the values from the earlier load are then kept.
    db.execute("DELETE FROM Cust_ShipTo WHERE C_Name = 'ACME HOLDINGS'");
    QStringList changed = address.values();
    changed[0] = "GONE";
    EXPECT_THROW(address.save(db, changed), AppError);
    EXPECT_EQ(address.values().first(), "ACME HOLDINGS");
}

TEST_F(CustomersCore, GridsReadTheirRowsOnlyWhenShown)
{
    db::Database db = local();
    {
        // The 600 inserts share one transaction and are committed together.
        db::Transaction transaction(db);
        for (int n = 0; n < 300; ++n) {
            // Descriptions run in reverse: item 10000 is "ITEM 299" and item 10299 is "ITEM 000".
            // Sorting by description therefore reverses the sequence order.
            test::insertRow(db, "Inventory",
                            {{"Item_Number", 10000 + n},
                             {"Description", QString("ITEM %1").arg(299 - n, 3, 10, QChar('0'))},
                             {"Sequence", n}});
            test::insertRow(db, "Cust_Authorized", {{"C_Number", 555}, {"Item_Number", 10000 + n}, {"Item_Price", n}});
        }
        transaction.commit();
    }
    ContractItemsModel model(db);
    model.setCustomer("555", ContractItemsModel::Order::Sequence);
    // The row count is known without reading any row block.
    EXPECT_EQ(model.rowCount(), 300);
    EXPECT_EQ(model.blocksRead(), 0);
    EXPECT_EQ(model.data(model.index(250, ContractItemsModel::NumberColumn)).toString(), "10250");
    EXPECT_EQ(model.data(model.index(250, ContractItemsModel::PriceColumn)).toString(), "$250.00");
    // Both columns of row 250 come from one block read; its price of 250 shows as "$250.00".
    EXPECT_EQ(model.blocksRead(), 1);
    model.setCustomer("555", ContractItemsModel::Order::Description);
    EXPECT_EQ(model.data(model.index(0, ContractItemsModel::DescriptionColumn)).toString(), "ITEM 000");
    EXPECT_EQ(model.data(model.index(0, ContractItemsModel::NumberColumn)).toString(), "10299");
    // The count is 1 again after re-sorting: the read of row 0 in the new order is counted afresh.
    EXPECT_EQ(model.blocksRead(), 1);
    // The tester checks the model's consistency fatally while every row is walked.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Walking every row keeps only a few blocks.
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_FALSE(model.data(model.index(row, 0)).toString().isEmpty());

    ReceivablesModel items(db, Receivables::List::Items);
    QAbstractItemModelTester itemsTester(&items, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Customer 101 has two items, and a null customer gives an empty grid.
    items.fill(101, Receivables::View::All, Receivables::Order::DateThenInvoice);
    EXPECT_EQ(items.rowCount(), 2);
    items.fill(QVariant(), Receivables::View::All, Receivables::Order::Date);
    EXPECT_EQ(items.rowCount(), 0);
}

// A host file can carry figures no amount of money holds (1e15, infinities): the grids show them
// marked and never throw from a view's request; general numbers show in 15 digits.
TEST_F(CustomersCore, FiguresBeyondRangeShowMarkedInTheGrids)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QVariant stored;
        const char *money;
        const char *number;
    };
    // The money columns show "#####" from 1e15 upwards and for the infinities, but still format
    // 9e14 in full. The UPC column shows the raw number, while NaN is stored as Null and shows as
    // empty.
    const Case cases[] = {
        {1234.5, "$1,234.50", "1234.5"},
        {-75.0, "($75.00)", "-75"},
        {9e14, "$900,000,000,000,000.00", "900000000000000"},
        {1e15, "#####", "1000000000000000"},
        {-1e15, "#####", "-1000000000000000"},
        {1e300, "#####", "1e+300"},
        {inf, "#####", "inf"},
        {-inf, "#####", "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "", ""}, // stored as Null
    };
    db::Database db = local();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Each case gets its own item and a Sequence equal to its index, so in Sequence order row
        // i matches cases[i].
        test::insertRow(db, "Inventory", {{"Item_Number", 20000 + i}, {"Description", "HUGE"}, {"Sequence", i}});
        test::insertRow(db, "Cust_Authorized",
                        {{"C_Number", 556},
                         {"Item_Number", 20000 + i},
                         {"Item_Price", cases[i].stored},
                         {"Item_Retail", cases[i].stored},
                         {"Item_UPC", cases[i].stored}});
    }
    ContractItemsModel model(db);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCustomer("556", ContractItemsModel::Order::Sequence);
    ASSERT_EQ(model.rowCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Any failure is labelled with the stored value of its case.
        SCOPED_TRACE(cases[i].stored.toString().toStdString());
        auto text = [&](int column) { return model.data(model.index(i, column)).toString(); };
        EXPECT_EQ(text(ContractItemsModel::PriceColumn), cases[i].money);
        EXPECT_EQ(text(ContractItemsModel::RetailColumn), cases[i].money);
        EXPECT_EQ(text(ContractItemsModel::UpcColumn), cases[i].number);
    }
}

} // namespace
