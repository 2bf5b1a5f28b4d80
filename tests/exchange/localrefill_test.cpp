// The refill of the local data from a source database: scopes, field lists, rejected rows,
// route-sales tables, and that a failure leaves every local table as it was.
#include "exchange/localrefill.h"
#include "exchange/updatefieldlists.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "refillfixture.h"
#include "support/errorof.h"
#include "support/helperprocess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

using namespace tarvonel;
using namespace tarvonel::test;
using db::Database;

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct ScopeCase {
    const char *name;
    bool posMode;
    bool allCustomers;
    bool allowInactive;
    bool allData;
    bool rLoad;
    QStringList customers;   // Customer.C_Number after the refill
    QStringList perCustomer; // Cust_Authorized, Cust_Pricing, Cust_ShipTo
    QStringList receivables;
    QStringList history; // Item_Tracking C_Number
};

class RefillScope : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(RefillScope, CopiesExactlyTheRowsOfItsScope)
{
    const ScopeCase &c = GetParam();
    RefillFixture f;
    RefillRequest r = f.request();
    r.posMode = c.posMode;
    if (c.posMode)
        r.salesmanNumber = 201; // the workstation's one customer
    r.scope.allCustomers = c.allCustomers;
    r.allowInactive = c.allowInactive;
    r.scope.allData = c.allData;
    r.scope.rLoad = c.rLoad;
    LocalRefill refill(r);
    refill.openSource();
    const RefillResult result = refill.run({});

    EXPECT_EQ(f.column("Customer", "C_Number"), c.customers);
    for (const char *table : {"Cust_Authorized", "Cust_Pricing", "Cust_ShipTo"})
        EXPECT_EQ(f.column(table, "C_Number"), c.perCustomer) << table;
    EXPECT_EQ(f.column("Cust_Receivables", "C_Number"), c.receivables);
    EXPECT_EQ(f.column("Item_Tracking", "C_Number"), c.history);
    EXPECT_EQ(result.customerTotal, c.customers.size());
    EXPECT_EQ(result.itemTotal, 2);
    EXPECT_FALSE(result.noCustomersFound);
    EXPECT_EQ(result.rejectedTotal(), 0);
    // The whole tables are the same in every scope; the order tables are not touched.
    EXPECT_EQ(f.column("Inventory", "Item_Number"), (QStringList{"1", "2"}));
    EXPECT_EQ(f.column("Salesman", "S_Number"), (QStringList{"1", "7"}));
    EXPECT_EQ(f.column("Order_Header", "Order_Number"), QStringList{"5000"});
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, RefillScope,
    ::testing::Values(
        ScopeCase{"SalespersonActiveSince", false, false, false, false, false, {"101"}, {"101"}, {}, {"101"}},
        ScopeCase{"SalespersonWithInactive",
                  false,
                  false,
                  true,
                  false,
                  true,
                  {"101", "102"},
                  {"101", "102"},
                  {"101", "102"},
                  {"101"}},
        ScopeCase{"SalespersonAllHistory", false, false, false, true, true, {"101"}, {"101"}, {"101"}, {"101", "101"}},
        ScopeCase{"AllCustomersActive",
                  false,
                  true,
                  false,
                  false,
                  true,
                  {"101", "201"},
                  {"101", "102", "201"},
                  {"101", "102", "201"},
                  {"101", "201"}},
        ScopeCase{"AllCustomersWithInactive",
                  false,
                  true,
                  true,
                  true,
                  false,
                  {"101", "102", "201"},
                  {"101", "102", "201"},
                  {},
                  {"101", "201", "101", "201"}},
        ScopeCase{"PointOfSale", true, false, false, false, true, {"201"}, {"201"}, {"201"}, {"201"}}),
    [](const ::testing::TestParamInfo<ScopeCase> &info) { return std::string(info.param.name); });

TEST(LocalRefill, ProgressTextsInOrder)
{
    RefillFixture f;
    LocalRefill refill(f.request());
    refill.openSource();
    QStringList texts;
    refill.run([&](const QString &t) { texts << t; });
    EXPECT_EQ(texts,
              (QStringList{"Reading Host Data ...", "Deleting Customer Data ...", "Deleting Customer History ...",
                           "Deleting Inventory Data ...", "Updating Customer Data ...", "Updating Distributor Data ...",
                           "Updating Inventory Data ..."}));
}

TEST(LocalRefill, OptionRowsOfTheHostRangeReplaceTheLocalOnes)
{
    RefillFixture f;
    LocalRefill refill(f.request());
    refill.openSource();
    refill.run({});
    EXPECT_EQ(f.column("Options_Other", "ID_Number"), (QStringList{"213", "1000", "1040", "1999", "5093"}));
}

TEST(LocalRefill, IndexesOfTheLocalTablesSurvive)
{
    // The refill empties and refills the tables in place: the index the start-up made for the
    // product list's sort (and every other index) is still there afterwards.
    RefillFixture f;
    auto indexes = [&f] { return f.column("sqlite_master", "name").filter(QRegularExpression("__")); };
    const QStringList before = indexes();
    ASSERT_TRUE(before.contains("Inventory__Sequence")) << before.join(", ").toStdString();
    LocalRefill refill(f.request());
    refill.openSource();
    refill.run({});
    EXPECT_EQ(indexes(), before);
}

TEST(LocalRefill, RouteSalesTablesOnlyInRouteSalesMode)
{
    for (bool route : {false, true}) {
        RefillFixture f;
        RefillRequest r = f.request();
        r.routeMode = route;
        LocalRefill refill(r);
        refill.openSource();
        refill.run({});
        EXPECT_EQ(f.column("Inventory_Subclass", "Price_Subclass"), route ? QStringList{"A"} : QStringList{}) << route;
        EXPECT_EQ(f.column("Delivery_Charge", "Charge_Desc"), QStringList{route ? "Host charge" : "Local charge"})
            << route;
    }
}

TEST(LocalRefill, SalesHistoryReplacedInAllCustomersModeOnly)
{
    RefillFixture f;
    RefillRequest r = f.request();
    {
        LocalRefill salesperson(r);
        salesperson.openSource();
        salesperson.run({});
        EXPECT_EQ(f.column("Cust_Sales_History", "C_Number"), QStringList{"999"});
    }
    r.scope.allCustomers = true;
    for (int run = 0; run < 2; ++run) {
        LocalRefill all(r);
        all.openSource();
        all.run({});
        // Replaced, never appended again: the sums do not double.
        EXPECT_EQ(f.column("Cust_Sales_History", "C_Number"), (QStringList{"101", "102", "201"}));
        EXPECT_EQ(f.column("Cust_Sales_History", "Sales_MTD"), (QStringList{"100", "100", "100"}));
    }
}

TEST(LocalRefill, DuplicateSourceKeysKeepTheFirstRowAndAreCounted)
{
    RefillFixture f;
    {
        Database host = f.host();
        host.deleteIndex("Inventory", "Item_Number");
        insertRow(host, "Inventory", {{"Item_Number", 1}, {"Description", "Second one"}});
        host.deleteIndex("Cust_Authorized", "PrimaryKey");
        insertRow(host, "Cust_Authorized", {{"C_Number", 101}, {"Item_Number", 1}, {"Item_Price", 1.0}});
    }
    LocalRefill refill(f.request());
    refill.openSource();
    const RefillResult result = refill.run({});
    EXPECT_EQ(f.column("Inventory", "Description"), (QStringList{"Marlboro", "Skoal"}));
    EXPECT_EQ(f.column("Cust_Authorized", "Item_Price"), QStringList{"9.5"});
    EXPECT_EQ(result.rejected, (QList<std::pair<QString, qint64>>{{"Cust_Authorized", 1}, {"Inventory", 1}}));
    EXPECT_EQ(result.rejectedTotal(), 2);
    EXPECT_EQ(result.itemTotal, 2);
}

TEST(LocalRefill, RowsWithoutKeysOrWithNonNumbersInNumberFieldsAreSkippedAndCounted)
{
    RefillFixture f;
    {
        Database host = f.host();
        // A host that declares Price1 as text: number text in it is taken as the number.
        host.deleteField("Inventory", "Price1");
        db::FieldDef price1;
        price1.name = "Price1";
        price1.size = 20;
        host.addField("Inventory", price1);
        struct Item {
            QVariant number;
            QVariant price1;
            QVariant price2;
        };
        const QList<Item> items = {
            {QVariant(), 1.0, 1.0},               // no item number
            {QVariant(), QVariant(), QVariant()}, // another one
            {4, "cheap", 1.0},                    // text in a number field
            {5, 1.0, QByteArray("\x01\x02", 2)},  // a blob in a number field
            {6, "", 1.0},                         // empty text is no number either
            {7, " 12.5 ", 2.25},                  // number text: kept as the number
            {"8", "-3", 1.0},                     // a number key given as text
        };
        for (const Item &i : items)
            insertRow(host, "Inventory",
                      {{"Item_Number", i.number},
                       {"Description", "Host item"},
                       {"Price1", i.price1},
                       {"Price2", i.price2},
                       {"SpecialTaxUnits", 1.0}});
        insertRow(host, "Customer", {{"C_Number", "abc"}, {"C_Name", "Bad number"}, {"C_Salesman", 7}});
        insertRow(host, "Customer", {{"C_Number", QVariant()}, {"C_Name", "No number"}, {"C_Salesman", 7}});
    }
    RefillRequest r = f.request();
    r.scope.allCustomers = true;
    r.allowInactive = true;
    LocalRefill refill(r);
    refill.openSource();
    const RefillResult result = refill.run({});

    EXPECT_EQ(f.column("Inventory", "Item_Number"), (QStringList{"1", "2", "7", "8"}));
    Database local = f.local();
    EXPECT_EQ(local.scalar("SELECT Price1 FROM Inventory WHERE Item_Number = 7"), QVariant(12.5));
    EXPECT_EQ(local.scalar("SELECT Price1 FROM Inventory WHERE Item_Number = 8"), QVariant(qint64(-3)));
    EXPECT_EQ(local.scalar("SELECT count(*) FROM Inventory WHERE typeof(Item_Number) <> 'integer'").toInt(), 0);
    EXPECT_EQ(f.column("Customer", "C_Number"), (QStringList{"101", "102", "201"}));
    EXPECT_EQ(result.rejected, (QList<std::pair<QString, qint64>>{{"Customer", 2}, {"Inventory", 5}}));
    EXPECT_EQ(result.itemTotal, 4);
    EXPECT_EQ(result.customerTotal, 3);
}

// Yes/No fields are checked as number fields are: 0 and 1 (Jet's -1 too) and the words true and
// false are Yes/No values (a word stored as 1 or 0); anything else skips the row and counts it,
// an inactive mark included, instead of storing text that every test of the field reads wrong.
TEST(LocalRefill, YesNoFieldsHoldingNoYesNoValueAreSkippedAndCounted)
{
    RefillFixture f;
    {
        Database host = f.host();
        const QList<std::pair<QVariant, QVariant>> items = {
            // {Taxable, i_inactive}
            {"Y", 0},      // 10: skipped
            {"T", 0},      // 11: skipped
            {"abc", 0},    // 12: skipped
            {0.5, 0},      // 13: skipped
            {" True ", 0}, // 14: kept, taxable
            {"false", 0},  // 15: kept, not taxable
            {-1, 0},       // 16: kept, taxable
            {1, "abc"},    // 17: skipped, counted
            {1, "TRUE"},   // 18: inactive, left out as inactive items are
            {1, "False"},  // 19: kept, active
        };
        int number = 10;
        for (const auto &[taxable, inactive] : items)
            insertRow(host, "Inventory",
                      {{"Item_Number", number++},
                       {"Description", "Host item"},
                       {"Taxable", taxable},
                       {"i_inactive", inactive}});
    }
    LocalRefill refill(f.request());
    refill.openSource();
    const RefillResult result = refill.run({});

    EXPECT_EQ(f.column("Inventory", "Item_Number"), (QStringList{"1", "2", "14", "15", "16", "19"}));
    Database local = f.local();
    EXPECT_EQ(local.scalar("SELECT group_concat(Taxable, ' ') FROM Inventory WHERE Item_Number >= 14").toString(),
              "1 0 -1 1");
    EXPECT_EQ(local
                  .scalar("SELECT count(*) FROM Inventory WHERE typeof(Taxable) = 'text' OR "
                          "typeof(i_inactive) = 'text'")
                  .toInt(),
              0);
    EXPECT_EQ(result.rejected, (QList<std::pair<QString, qint64>>{{"Inventory", 5}}));
}

TEST(LocalRefill, FailureLeavesEveryLocalTableUnchanged)
{
    // A listed column missing, a whole table missing, and a view standing in a table's place.
    // The last one fails only while the local tables are being refilled, after they were emptied.
    const QList<std::pair<const char *, std::function<void(Database &, Database &)>>> faults = {
        {"Inventory without Size", [](Database &h, Database &) { h.deleteField("Inventory", "Size"); }},
        {"Item_Tracking without cost", [](Database &h, Database &) { h.deleteField("Item_Tracking", "Cost"); }},
        {"no Invoice_Terms", [](Database &h, Database &) { h.dropTable("Invoice_Terms"); }},
        {"Vendor as a view",
         [](Database &h, Database &) {
             h.dropTable("Vendor");
             h.execute("CREATE VIEW Vendor AS SELECT 5 AS Primary_Vendor, 'x' AS V_Description");
         }},
        {"local Inventory without SpecialTaxUnits",
         [](Database &, Database &l) { l.deleteField("Inventory", "SpecialTaxUnits"); }},
    };
    for (const auto &[name, fault] : faults) {
        RefillFixture f;
        {
            Database host = f.host();
            Database local = f.local();
            fault(host, local);
        }
        const QStringList before = f.snapshot();
        const QByteArray hostBefore = fileHash(f.folders.hostDatabasePath());
        LocalRefill refill(f.request());
        refill.openSource();
        const int number = errorOf([&] { refill.run({}); });
        EXPECT_NE(number, 0) << name;
        EXPECT_EQ(f.snapshot(), before) << name;
        EXPECT_EQ(fileHash(f.folders.hostDatabasePath()), hostBefore) << name;
        // No staging file is left behind.
        EXPECT_EQ(QDir(f.folders.dataPath()).entryList({"refill-*"}, QDir::AllEntries | QDir::Hidden), QStringList{})
            << name;
    }
}

TEST(LocalRefill, MissingListedColumnIsNamed)
{
    RefillFixture f;
    {
        Database host = f.host();
        host.deleteField("Inventory", "Size");
    }
    LocalRefill refill(f.request());
    refill.openSource();
    try {
        refill.run({});
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::ItemNotFound);
        EXPECT_EQ(e.description(), "The source table 'Inventory' has no field 'Size'.");
    }
}

TEST(LocalRefill, SourceIsReadButNeverWritten)
{
    RefillFixture f;
    const QByteArray before = fileHash(f.folders.hostDatabasePath());
    RefillRequest r = f.request();
    r.scope.allCustomers = true;
    r.routeMode = true;
    LocalRefill refill(r);
    refill.openSource();
    refill.run({});
    EXPECT_EQ(fileHash(f.folders.hostDatabasePath()), before);
}

TEST(LocalRefill, ActiveCustomerCheckCountsActiveOnly)
{
    RefillFixture f;
    {
        Database host = f.host();
        host.execute("UPDATE Customer SET C_Inactive = 1 WHERE C_Number = 201");
    }
    for (const auto &[salesperson, expected] : QList<std::pair<int, bool>>{{7, true}, {8, false}, {9, false}}) {
        RefillRequest r = f.request();
        r.salesmanNumber = salesperson;
        LocalRefill refill(r);
        refill.openSource();
        EXPECT_EQ(refill.hasActiveCustomers(), expected) << salesperson;
    }
}

// A host that leaves the inactive flags empty (a column added later without a default): an
// empty Yes/No field says No, so those customers and items are active and copied, in every scope.
TEST(LocalRefill, EmptyInactiveFlagsMeanActive)
{
    struct Case {
        const char *name;
        bool allCustomers;
        QStringList customers;
    };
    const Case cases[] = {
        {"salesperson", false, {"101"}},
        {"all customers", true, {"101", "201"}},
    };
    for (const Case &c : cases) {
        RefillFixture f;
        {
            Database host = f.host();
            host.execute("UPDATE Customer SET C_Inactive = NULL WHERE C_Number IN (101, 201)");
            host.execute("UPDATE Inventory SET i_inactive = NULL WHERE Item_Number = 2");
        }
        RefillRequest r = f.request();
        r.scope.allCustomers = c.allCustomers;
        LocalRefill refill(r);
        refill.openSource();
        EXPECT_TRUE(refill.hasActiveCustomers()) << c.name;
        const RefillResult result = refill.run({});
        EXPECT_FALSE(result.noCustomersFound) << c.name;
        EXPECT_EQ(f.column("Customer", "C_Number"), c.customers) << c.name;
        EXPECT_EQ(f.column("Inventory", "Item_Number"), (QStringList{"1", "2"})) << c.name;
        EXPECT_EQ(result.customerTotal, c.customers.size()) << c.name;
        EXPECT_EQ(result.itemTotal, 2) << c.name;
        EXPECT_EQ(result.rejectedTotal(), 0) << c.name;
        EXPECT_EQ(f.local().scalar("SELECT COUNT(*) FROM Customer WHERE COALESCE(C_Inactive, 0) = 0").toInt(),
                  c.customers.size())
            << c.name;
    }
}

TEST(LocalRefill, EmptySelectionGoesOnWithNoCustomer)
{
    RefillFixture f;
    RefillRequest r = f.request();
    r.salesmanNumber = 9;
    LocalRefill refill(r);
    refill.openSource();
    const RefillResult result = refill.run({});
    EXPECT_TRUE(result.noCustomersFound);
    EXPECT_EQ(result.customerTotal, 0);
    EXPECT_EQ(result.itemTotal, 2);
}

// ---- staging folders -----------------------------------------------------------------------

const char *const StagingHelperRoot = "TARVONEL_REFILL_STAGING_ROOT";
const char *const StagingHelperTest = "LocalRefillStagingHelper.StopsWhileStaging";

// The staging folders in the data folder of a fixture.
QStringList stagingFolders(const RefillFixture &f)
{
    return QDir(f.folders.dataPath()).entryList({"refill-*"}, QDir::AllEntries | QDir::Hidden);
}

// The helper process: a refill of the fixture under $TARVONEL_REFILL_STAGING_ROOT that says
// "STAGING" once its staging file is made and waits there until it is killed.
TEST(LocalRefillStagingHelper, StopsWhileStaging)
{
    const QString root = qEnvironmentVariable(StagingHelperRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "the staging test's helper process";
    RefillRequest r;
    r.localDatabasePath = root + "/data/morvex_remote.mdb";
    r.sourcePath = root + "/host/morvex.mdb";
    r.sourceColumns = {true, true};
    r.salesmanNumber = 7;
    LocalRefill refill(r);
    refill.openSource();
    refill.run([](const QString &text) {
        if (text != "Reading Host Data ...")
            return;
        std::cout << "STAGING" << std::endl;
        for (;;)
            ::pause();
    });
}

TEST(LocalRefill, StagingOfAKilledRefillIsRemovedByTheNextWhileALiveOneIsKept)
{
    RefillFixture f;
    HelperProcess other(StagingHelperTest, StagingHelperRoot, f.folders.root());
    ASSERT_TRUE(other.waitForLine("STAGING")) << other.output().toStdString();
    const QStringList held = stagingFolders(f);
    ASSERT_EQ(held.size(), 1);

    const auto refill = [&] {
        LocalRefill local(f.request());
        local.openSource();
        return local.run({});
    };
    // Another copy staging on the same folder keeps its staging folder.
    EXPECT_EQ(refill().customerTotal, 1);
    EXPECT_EQ(stagingFolders(f), held);

    // Killed while staging, it leaves the folder; the next refill removes it.
    other.kill();
    EXPECT_EQ(stagingFolders(f), held);
    EXPECT_EQ(refill().customerTotal, 1);
    EXPECT_EQ(stagingFolders(f), QStringList{});
}

TEST(LocalRefill, StagingFoldersNotMadeByARefillAreLeftAlone)
{
    RefillFixture f;
    // A folder of that name without a lock file, and one whose lock file is still empty (a
    // refill making it has not locked it yet).
    const QString data = f.folders.dataPath();
    QDir().mkpath(data + "refill-unlocked");
    QFile(data + "refill-unlocked/staging.mdb").open(QIODevice::WriteOnly);
    QDir().mkpath(data + "refill-making");
    QFile(data + "refill-making/refill.lock").open(QIODevice::WriteOnly);
    LocalRefill refill(f.request());
    refill.openSource();
    refill.run({});
    EXPECT_EQ(stagingFolders(f), (QStringList{"refill-making", "refill-unlocked"}));
}

// ---- field lists -------------------------------------------------------------------------

TEST(UpdateFieldLists, StopsAndOptionalFields)
{
    FixtureFolders folders;
    Database db = Database::create(folders.dataPath() + "lists.mdb");
    struct Case {
        const char *inventory;
        const char *customer;
        SourceColumns source;
        QStringList inventoryFields;
        QStringList customerFields;
    };
    const QList<Case> cases = {
        // The walk stops at NACS or NACS_ID; SpecialTaxUnits only when the source has it.
        {"Item_Number, NACS, SpecialTaxUnits",
         "C_Number, C_StoreID, C_Name",
         {false, false},
         {"Item_Number"},
         {"C_Number"}},
        {"Item_Number, Size, NACS_ID, X",
         "C_Number, C_SalesTaxSelect, C_StoreID",
         {true, true},
         {"Item_Number", "Size", "SpecialTaxUnits"},
         {"C_Number", "C_SalesTaxSelect"}},
        {"Item_Number, Size",
         "C_Number, C_SalesTaxSelect, C_Name, C_StoreID",
         {false, false},
         {"Item_Number", "Size"},
         {"C_Number"}},
        // Exact names: "Nacs" is an ordinary field; a listed SpecialTaxUnits is not named twice.
        {"Item_Number, Nacs, SpecialTaxUnits, NACS_ID",
         "C_Number, C_Store_ID, C_StoreID",
         {false, true},
         {"Item_Number", "Nacs", "SpecialTaxUnits"},
         {"C_Number", "C_Store_ID"}},
    };
    for (const Case &c : cases) {
        db.executeScript(QStringLiteral("DROP TABLE IF EXISTS Inventory; DROP TABLE IF EXISTS Customer;"
                                        "CREATE TABLE Inventory (%1); CREATE TABLE Customer (%2);")
                             .arg(c.inventory, c.customer));
        const UpdateFieldLists lists = UpdateFieldLists::load(db, c.source);
        EXPECT_EQ(lists.inventoryFields, c.inventoryFields) << c.inventory;
        EXPECT_EQ(lists.customerFields, c.customerFields) << c.customer;
    }
}

TEST(UpdateFieldLists, MoreThan120NamesIsAnError)
{
    FixtureFolders folders;
    Database db = Database::create(folders.dataPath() + "lists.mdb");
    QStringList fields;
    for (int i = 1; i <= 120; ++i)
        fields << QStringLiteral("F%1").arg(i);
    db.executeScript("CREATE TABLE Inventory (" + fields.join(", ") + "); CREATE TABLE Customer (C_Number);");
    EXPECT_EQ(UpdateFieldLists::load(db, {false, false}).inventoryFields.size(), 120);
    EXPECT_EQ(errorOf([&] { UpdateFieldLists::load(db, {false, true}); }), AppError::SubscriptOutOfRange);
}

} // namespace
