// The host's base schema scripts and the fixture builders over them.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schema/baseschema.h"
#include "support/fixtures.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvonel;
using db::Database;
using db::FieldType;

namespace {

// name becomes the test's name suffix, script returns the SQL to run, and tables is the exact list
// of tables that SQL must create.
struct ScriptCase {
    const char *name;
    QString (*script)();
    QStringList tables;
};

// The tables the start-up, the order screen and the update from the host open by name.
const QStringList HostTables = {"Distributor",
                                "Settings",
                                "Salesman",
                                "Salesman_Sales_History",
                                "Sales_Categories",
                                "Price_Classes",
                                "Vendor",
                                "Invoice_Terms",
                                "Delivery_Charge",
                                "Customer",
                                "Cust_ShipTo",
                                "Cust_Pricing",
                                "Cust_Authorized",
                                "Cust_Receivables",
                                "Cust_Sales_History",
                                "Item_Tracking",
                                "Inventory",
                                "Inventory_ExpandPrice",
                                "Inventory_Components",
                                "Inventory_OpenPromo",
                                "Inventory_Promotion",
                                "Inventory_QtyDiscounts",
                                "Inventory_Specials",
                                "Inventory_Subclass",
                                "Inventory_xRef",
                                "InputScreens",
                                "InputScreenDesc",
                                "TaxRates",
                                "TaxRates_County",
                                "TaxRates_City",
                                "NYS_SalesTax",
                                "Order_Header",
                                "Order_Detail",
                                "Invoices",
                                "AR_Lock",
                                "Inventory_Tmp",
                                "Invoices_Updated",
                                "AR_Updated",
                                "AR_Details",
                                "inventory_history",
                                "inventory_salesman"};

// Runs once for each ScriptCase given in the instantiation below.
class SchemaScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SchemaScriptTest, LoadsIntoAFreshFileWithItsTables)
{
    test::FixtureFolders folders;
    Database db = Database::create(folders.root() + "/fresh.mdb");
    db.executeScript(GetParam().script());
    QStringList names = db.tableNames();
    names.sort(Qt::CaseInsensitive);
    QStringList expected = GetParam().tables;
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, expected);
}

// The name lambda makes the test names end in /control, /host and /temp.
INSTANTIATE_TEST_SUITE_P(Scripts, SchemaScriptTest,
                         ::testing::Values(ScriptCase{"control", schema::controlSchemaSql, {"LocalControl"}},
                                           ScriptCase{"host", schema::hostSchemaSql, HostTables},
                                           ScriptCase{"temp", schema::tempSchemaSql, {"Inventory_Tmp"}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each test gets its own folders and a fresh local and control database, so inserts made by one
// test are not seen by another.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        local = test::createLocalDatabase(folders.localDatabasePath());
        control = test::createControlDatabase(folders.controlDatabasePath(), test::defaultLocalControl(folders));
    }

    // Members are destroyed in reverse order, so both databases go before folders does.
    test::FixtureFolders folders;
    Database local;
    Database control;
};

// What the start-up upgrades add is left for them; the two fields they remove are there.
TEST_F(SchemaTest, LeavesTheUpgradesTheirTablesAndFields)
{
    // Tables the upgrades create must be absent from the base schema.
    for (const char *table : {"Options_Other", "Invoices_Changed", "TaxRates_OTP"})
        EXPECT_FALSE(local.hasTable(table)) << table;

    // Fields the upgrades add; each must be missing, or the upgrade's own add would meet an
    // existing field.
    const QList<QPair<QString, QString>> missing = {{"Inventory", "Price5"},
                                                    {"Inventory", "AvgCost"},
                                                    {"Inventory", "NACS"},
                                                    {"Inventory", "SpecialTaxUnits"},
                                                    {"Customer", "C_SalesTaxSelect"},
                                                    {"Order_Detail", "Item_MessageX"},
                                                    {"Order_Detail", "OTP_Amount_State"},
                                                    {"TaxRates_County", "StateTaxCode"},
                                                    {"TaxRates_City", "StateTaxCode"}};
    for (const auto &[table, field] : missing)
        EXPECT_FALSE(local.hasField(table, field)) << table.toStdString() << "." << field.toStdString();
    EXPECT_FALSE(control.hasField("LocalControl", "Desktop_Mode"));
    EXPECT_FALSE(control.hasField("LocalControl", "Portrait_Factor"));

    // These are the two fields the upgrades remove, so the base schema still has them.
    EXPECT_TRUE(local.hasField("Inventory", "OT_Number"));
    EXPECT_TRUE(local.hasField("Inventory", "NACS_ID"));
    // The update from the host copies the Customer fields standing before C_StoreID.
    EXPECT_EQ(local.fields("Customer").last().name, "c_retailcode");
}

TEST_F(SchemaTest, ReportsTheHostFieldTypes)
{
    // size 0 means the size is not checked, used for types that have none.
    struct Case {
        const char *table;
        const char *field;
        FieldType type;
        int size;
    };
    const Case cases[] = {
        {"Customer", "C_Number", FieldType::Long, 0},
        {"Customer", "C_Name", FieldType::Text, 30},
        {"Customer", "C_Memo", FieldType::Memo, 0},
        {"Customer", "C_Class", FieldType::Byte, 0},
        {"Order_Header", "C_Stop", FieldType::Integer, 0},
        {"Order_Header", "Order_Date", FieldType::Date, 0},
        {"Order_Header", "Wand_Order", FieldType::Boolean, 0},
        {"Order_Header", "TaxRate", FieldType::Double, 0},
        {"Inventory", "BaseCost", FieldType::Currency, 0},
        {"Invoices", "Invoice_Number", FieldType::Counter, 0},
    };
    for (const Case &c : cases) {
        const auto fields = local.fields(c.table);
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto &f) { return f.name == c.field; });
        // ASSERT stops this test when the field is missing, because the lines below dereference
        // the iterator.
        ASSERT_NE(it, fields.end()) << c.table << "." << c.field;
        EXPECT_EQ(it->type, c.type) << c.table << "." << c.field;
        if (c.size) {
            EXPECT_EQ(it->size, c.size) << c.table << "." << c.field;
        }
    }
}

// Indexes the program seeks on or the upgrade rebuilds, reported under their own names.
TEST_F(SchemaTest, HasTheNamedIndexes)
{
    // The indexes are matched by name only; the columns they cover are not checked.
    const QList<QPair<QString, QString>> wanted = {{"Customer", "C_Number"},
                                                   {"Inventory_Specials", "I_Number"},
                                                   {"TaxRates_County", "TaxCode"},
                                                   {"TaxRates_City", "TaxCode"}};
    for (const auto &[table, name] : wanted) {
        const auto indexes = local.indexes(table);
        const bool found = std::any_of(indexes.begin(), indexes.end(), [&](const auto &i) { return i.name == name; });
        EXPECT_TRUE(found) << table.toStdString() << " " << name.toStdString();
    }
}

// A new header or line written with a few fields takes the defaults the program relies on.
TEST_F(SchemaTest, NewOrderRowsTakeTheirDefaults)
{
    // Only the key columns and a price are given, so every other column takes its schema default
    // or stays Null.
    test::insertRow(local, "Order_Header", {{"Order_Number", 1001}, {"C_Number", 10005}});
    test::insertRow(local, "Order_Detail", {{"Order_Number", 1001}, {"Line_Number", 1}, {"Price", 2.5}});

    db::Recordset header = local.openRecordset("SELECT Invoice_Number, Wand_Order, CashFlag FROM Order_Header");
    EXPECT_EQ(header.value("Invoice_Number").toInt(), 0);
    EXPECT_EQ(header.value("Wand_Order").toInt(), 0);
    EXPECT_EQ(header.value("CashFlag").toInt(), 0);

    // In SQL a Null in any term makes the whole sum Null, so this single query checks that all
    // eight columns have a default.
    const QVariant taxes =
        local.scalar("SELECT [Cigarette_Tax_State]+[Cigarette_Tax_County]+[Cigarette_Tax_City]+[Other_Tax01_State]"
                     "+[Other_Tax05_City]+[OffInvoice_Amount]+[NetCost]+[Sales_Tax] FROM Order_Detail");
    ASSERT_FALSE(taxes.isNull());
    EXPECT_EQ(taxes.toDouble(), 0.0);
    // Delivery_Code has no default and stays Null.
    EXPECT_TRUE(local.scalar("SELECT Delivery_Code FROM Order_Detail").isNull());
}

TEST_F(SchemaTest, TextComparesWithoutLetterCase)
{
    test::insertRows(
        local, "Customer",
        {{{"C_Number", 2}, {"C_Name", "joe's Gas & Go"}}, {{"C_Number", 1}, {"C_Name", "Main Street Deli"}}});
    // An all-capitals parameter still finds the lower-case name.
    EXPECT_EQ(local.scalar("SELECT C_Number FROM Customer WHERE C_Name = ?", {"JOE'S GAS & GO"}).toInt(), 2);
    // "joe's" comes first only without letter case: a binary order would put 'M' (77) before 'j'
    // (106) and return customer 1.
    EXPECT_EQ(local.scalar("SELECT C_Number FROM Customer ORDER BY C_Name").toInt(), 2);
}

// The invoice counter is assigned by the database and not reused after the rows are deleted.
TEST_F(SchemaTest, InvoiceNumbersAreNeverReused)
{
    // The first two rows are numbered 1 and 2. After the delete, the third row gets 3 rather than
    // starting again at 1.
    test::insertRow(local, "Invoices", {{"Invoice_Order_Number", 1001}});
    test::insertRow(local, "Invoices", {{"Invoice_Order_Number", 1002}});
    local.execute("DELETE FROM Invoices");
    test::insertRow(local, "Invoices", {{"Invoice_Order_Number", 1003}});
    EXPECT_EQ(local.scalar("SELECT Invoice_Number FROM Invoices").toInt(), 3);
    // The changed-to and deleted markers default to 0.
    EXPECT_EQ(local.scalar("SELECT Invoice_ChangedTo FROM Invoices").toInt(), 0);
    EXPECT_EQ(local.scalar("SELECT Invoice_Deleted FROM Invoices").toInt(), 0);
}

TEST_F(SchemaTest, ControlRowHoldsTheGivenValuesAndNulls)
{
    db::Recordset rs = control.openRecordset("SELECT * FROM LocalControl");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("DataPath").toString(), folders.dataPath());
    EXPECT_EQ(rs.value("Invoice_Code").toString(), "7");
    EXPECT_TRUE(rs.isNull("dialupPhoneNumber"));
    EXPECT_TRUE(rs.isNull("deviceName"));
    EXPECT_EQ(rs.value("Registration_Number").toInt(), 30);
    // The control table holds exactly one row.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // A second, separate set of folders, so this control database does not clash with the
    // fixture's.
    test::FixtureFolders other;
    QVariantMap values = test::defaultLocalControl(other);
    // An empty QVariant is written as Null, not as an empty string.
    values["DataPath"] = QVariant();
    Database second = test::createControlDatabase(other.controlDatabasePath(), values);
    EXPECT_TRUE(second.scalar("SELECT DataPath FROM LocalControl").isNull());
}

TEST_F(SchemaTest, RequiredRowsAreThere)
{
    // Adds one row to each of the five tables, plus tax code 1 at a rate of 0.04.
    test::insertRequiredRows(local);
    for (const char *table : {"Distributor", "Settings", "Salesman", "Sales_Categories", "NYS_SalesTax"})
        EXPECT_EQ(local.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 1) << table;
    EXPECT_DOUBLE_EQ(local.scalar("SELECT TaxRate FROM TaxRates WHERE TaxCode = 1").toDouble(), 0.04);
}

TEST(FixtureFoldersTest, MakesTheFourFolders)
{
    test::FixtureFolders folders;
    // isValid is checked first; if the folders failed, the path checks below would mean nothing.
    ASSERT_TRUE(folders.isValid());
    for (const QString &path : {folders.programPath(), folders.dataPath(), folders.hostPath(), folders.outputPath()}) {
        // Every path ends in '/', so callers append file names to it directly.
        EXPECT_TRUE(path.endsWith('/'));
        EXPECT_TRUE(QDir(path).exists()) << path.toStdString();
    }
    // The temp database is created inside the fixture folders and already has its working table.
    test::createTempDatabase(folders.tempDatabasePath());
    EXPECT_TRUE(Database::open(folders.tempDatabasePath()).hasTable("Inventory_Tmp"));
}

} // namespace
