// The sample installation generator: folders, databases, required rows and files.
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schema/sampleinstallation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvonel;
using db::Database;
using schema::SampleInstallation;

namespace {

const QDate Today(2024, 6, 11);

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file shows
// up as a failed byte comparison rather than as an exception.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a query that yields a single value; a Null result, such as max() over an empty table, turns
// into 0 through toInt.
int count(Database &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

// One installation for the whole suite: building it takes a few seconds.
class SampleInstallationTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the build's cost is paid once. The
    // temporary folder is made first because the installation lives in its "sample" subfolder. The
    // tests only read what was built, apart from the refusal test, which tries a second build into
    // the same folder and expects it to fail.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_sample = std::make_unique<SampleInstallation>(s_dir->path() + "/sample", Today);
        s_sample->build();
    }
    // The installation is released before the folder that holds it is deleted.
    static void TearDownTestSuite()
    {
        s_sample.reset();
        s_dir.reset();
    }

    // Shared by every test in the suite and set only in SetUpTestSuite; the tests must not replace
    // them.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<SampleInstallation> s_sample;
};

// The static members start empty and are filled by SetUpTestSuite.
std::unique_ptr<QTemporaryDir> SampleInstallationTest::s_dir;
std::unique_ptr<SampleInstallation> SampleInstallationTest::s_sample;

TEST_F(SampleInstallationTest, ControlRowPointsAtTheFolders)
{
    Database control = Database::open(s_sample->controlDatabasePath());
    db::Recordset rs = control.openRecordset("SELECT * FROM LocalControl");
    ASSERT_FALSE(rs.eof());
    // The data path is the absolute "sample/data/" folder under the temporary folder, with its
    // trailing slash.
    EXPECT_EQ(rs.value("DataPath").toString(), s_dir->path() + "/sample/data/");
    EXPECT_EQ(rs.value("RemotePath").toString(), s_sample->hostPath());
    EXPECT_EQ(rs.value("Transfer_App").toString(), s_sample->outputPath());
    EXPECT_EQ(rs.value("Invoice_Code").toString(), "7");
    // The dial-up number is left Null, not written as an empty string.
    EXPECT_TRUE(rs.isNull("dialupPhoneNumber"));
    EXPECT_EQ(rs.value("POS_Flag").toInt(), 0);
    EXPECT_EQ(rs.value("PicklistPrinter").toInt(), 0);
    EXPECT_EQ(rs.value("Registration_Number").toInt(), 30);
    EXPECT_EQ(rs.value("invoice_flag").toInt(), 0);
    // Portrait_Factor is one of the fields the start-up upgrades add, so a fresh control database
    // must not have it yet.
    EXPECT_FALSE(control.hasField("LocalControl", "Portrait_Factor"));
    EXPECT_TRUE(QDir(s_sample->outputPath()).exists());
    // The temp database is built along with the others and already has its working table.
    EXPECT_TRUE(Database::open(s_sample->tempDatabasePath()).hasTable("Inventory_Tmp"));
}

// Row counts of the local and the host database alike; the local one starts as a copy.
TEST_F(SampleInstallationTest, DatabasesHoldRealisticAmounts)
{
    // atLeast is a lower bound on the host's row count, not an exact count.
    struct Case {
        const char *table;
        int atLeast;
    };
    const Case cases[] = {
        {"Customer", 300},
        {"Inventory", 2000},
        {"Item_Tracking", 5000},
        {"Cust_Receivables", 100},
        {"Cust_Pricing", 100},
        {"Cust_Authorized", 20},
        {"Cust_Sales_History", 500},
        {"Inventory_Specials", 20},
        {"Inventory_QtyDiscounts", 20},
        {"Inventory_ExpandPrice", 100},
        {"Inventory_Components", 4},
        {"Inventory_Subclass", 3},
        {"Price_Classes", 30},
        {"Salesman", 10},
        {"Vendor", 10},
        {"TaxRates_County", 5},
        {"InputScreens", 40},
        {"inventory_history", 2000},
    };
    Database local = Database::open(s_sample->localDatabasePath());
    Database host = Database::open(s_sample->hostDatabasePath());
    // Each table is checked twice: the host must reach the bound, and the local copy must hold
    // exactly as many rows as the host.
    for (const Case &c : cases) {
        const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteIdentifier(c.table));
        EXPECT_GE(count(host, sql), c.atLeast) << c.table;
        EXPECT_EQ(count(local, sql), count(host, sql)) << c.table;
    }
    // Orders, invoices and the AR lock start empty in the local database, so nothing looks pending
    // before the first order.
    for (const char *table : {"Order_Header", "Order_Detail", "Invoices", "AR_Lock"})
        EXPECT_EQ(count(local, QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0) << table;
}

// What the start-up and the order screen cannot do without.
TEST_F(SampleInstallationTest, HoldsTheRowsStartUpAndOrderScreenNeed)
{
    Database local = Database::open(s_sample->localDatabasePath());
    // Exactly one Distributor row: the start-up reads a single distributor.
    EXPECT_EQ(count(local, "SELECT count(*) FROM Distributor"), 1);
    // Codes are looked up whole: the sample's UPCs carry all 11 digits.
    EXPECT_EQ(count(local, "SELECT count(*) FROM Settings WHERE Pricing_Option <> 'QEM' AND Flag05 <> 0"), 1);
    EXPECT_EQ(count(local, "SELECT count(*) FROM NYS_SalesTax"), 1);
    // Tax code 1 must exist once; the required-rows test in the schema suite gives it a 0.04 rate.
    EXPECT_EQ(count(local, "SELECT count(*) FROM TaxRates WHERE TaxCode = 1"), 1);
    EXPECT_GE(count(local, "SELECT count(*) FROM Sales_Categories"), 1);
    // Category numbers stay within 0 to 12, on both the category table and the salesman history.
    EXPECT_EQ(count(local, "SELECT count(*) FROM Sales_Categories WHERE Sales_Category NOT BETWEEN 0 AND 12"), 0);
    EXPECT_EQ(count(local, "SELECT count(*) FROM Salesman_Sales_History WHERE sales_category NOT BETWEEN 0 AND 12"), 0);
    // Salesman 7 has 13 history rows, which matches the 13 category numbers 0 to 12 allowed above.
    EXPECT_EQ(count(local, "SELECT count(*) FROM Salesman_Sales_History WHERE s_number = 7"), 13);
    // Salespeople and tax codes are list positions: 1, 2, 3 ... without gaps.
    for (const char *sql :
         {"SELECT max(S_Number) - count(*) FROM Salesman", "SELECT max(TaxCode) - count(*) FROM TaxRates",
          "SELECT max(TaxCode) - count(*) FROM TaxRates_County", "SELECT max(TaxCode) - count(*) FROM TaxRates_City"})
        EXPECT_EQ(count(local, sql), 0) << sql;

    const QString phone = local.scalar("SELECT D_Phone FROM Distributor").toString();
    // The phone is stored as exactly 10 characters, with nothing else in it.
    EXPECT_EQ(phone.size(), 10);
    // D_Logo holds a file name relative to the data path. The image must exist and decode; a null
    // QImage means the file is missing or unreadable.
    const QString logo = local.scalar("SELECT D_Logo FROM Distributor").toString();
    EXPECT_FALSE(QImage(s_sample->dataPath() + logo).isNull());
}

// The references between tables hold, and values the program cannot take as Null are set.
TEST_F(SampleInstallationTest, DataIsConsistent)
{
    Database local = Database::open(s_sample->localDatabasePath());
    // Each query counts rows that break a reference or leave a required value Null, so every one
    // of them must return 0.
    const char *orphans[] = {
        "SELECT count(*) FROM Inventory_Specials WHERE Item_Number NOT IN (SELECT Item_Number FROM Inventory)",
        "SELECT count(*) FROM Inventory_Components WHERE Component_Number NOT IN (SELECT Item_Number FROM Inventory)",
        "SELECT count(*) FROM Cust_Authorized WHERE Item_Number NOT IN (SELECT Item_Number FROM Inventory)",
        "SELECT count(*) FROM Item_Tracking WHERE C_Number NOT IN (SELECT C_Number FROM Customer)",
        "SELECT count(*) FROM Cust_Receivables WHERE C_Number NOT IN (SELECT C_Number FROM Customer)",
        "SELECT count(*) FROM Customer WHERE C_PricingAccount IS NULL OR C_SalesTaxCode IS NULL",
        "SELECT count(*) FROM Customer WHERE C_Field01 NOT IN (SELECT TaxCode FROM TaxRates_County)",
        "SELECT count(*) FROM Inventory WHERE Price1 IS NULL OR Price4 IS NULL OR Pack < 1",
        "SELECT count(*) FROM Inventory WHERE Price_Class NOT IN (SELECT Price_Class FROM Price_Classes)",
        "SELECT count(*) FROM Inventory WHERE primary_vendor NOT IN (SELECT Primary_Vendor FROM Vendor)",
        "SELECT count(*) FROM Inventory_Specials WHERE ImageName IS NOT NULL AND ImageName NOT LIKE 'deals/%'",
    };
    for (const char *sql : orphans)
        EXPECT_EQ(count(local, sql), 0) << sql;
    // In the SQL literal '%''%' the doubled quote stands for one apostrophe, so at least one
    // customer name must contain a quote character.
    EXPECT_GT(count(local, "SELECT count(*) FROM Customer WHERE C_Name LIKE '%''%'"), 0);
    EXPECT_GT(count(local, "SELECT count(*) FROM Customer WHERE C_Inactive <> 0"), 0);
    // More than 150 customers belong to salesman 7.
    EXPECT_GT(count(local, "SELECT count(*) FROM Customer WHERE C_Salesman = 7"), 150);
    // This counts deals running on Today, where the start is on or before Today and the end is on
    // or after it; both bound parameters are Today. More than 20 such deals must exist.
    EXPECT_GT(
        local.scalar("SELECT count(*) FROM Inventory_Specials WHERE Start_Date <= ? AND End_Date >= ?", {Today, Today})
            .toInt(),
        20);

    // Every deal that names a picture must have a readable image under the data path.
    db::Recordset deals = local.openRecordset("SELECT ImageName FROM Inventory_Specials WHERE ImageName IS NOT NULL");
    int pictures = 0;
    // The loop's own increment counts the rows, so pictures ends as the number of deals with a
    // picture.
    for (; !deals.eof(); deals.moveNext(), ++pictures)
        EXPECT_FALSE(QImage(s_sample->dataPath() + deals.value("ImageName").toString()).isNull());
    EXPECT_GT(pictures, 0);
}

TEST_F(SampleInstallationTest, WritesTheDataFiles)
{
    struct Case {
        QString path;
        QByteArray bytes;
    };
    // Counter files are fixed-width: each value is padded with spaces to 7 bytes, e.g. "1000" plus
    // 3 spaces, or "470000" plus 1. The local invoice counter starts at 0, while the host's starts
    // at 470000.
    const Case cases[] = {
        {s_sample->dataPath() + "Counters/LASTNUMBER_ORDER.INF", "1000   "},
        {s_sample->dataPath() + "Counters/LASTNUMBER_INVOICE.INF", "0      "},
        {s_sample->hostPath() + "Counters/LASTNUMBER_INVOICE.INF", "470000 "},
        {s_sample->hostPath() + "Counters/LASTNUMBER_AR.INF", "80000  "},
        {s_sample->dataPath() + "settings.txt", " 1 \r\n 4 \r\n 0 \r\n 0 \r\n/media/scanner\r\n"},
    };
    // Files are compared byte for byte, so the CRLF endings and the spaces around the numbers in
    // settings.txt count.
    for (const Case &c : cases)
        EXPECT_EQ(fileBytes(c.path), c.bytes) << c.path.toStdString();

    const QByteArray options = fileBytes(s_sample->dataPath() + "remote_options.txt");
    EXPECT_TRUE(options.startsWith("RUNNINGTOTAL=Y,ALLOWCREDITS=Y,ALLOWFREE=Y"));
    // The local and the host options files are identical.
    EXPECT_EQ(fileBytes(s_sample->hostPath() + "remote_options.txt"), options);

    // The host counters stand above every number the data already uses.
    Database host = Database::open(s_sample->hostDatabasePath());
    // Both maxima must stay below their counters, so numbers taken from the counters cannot
    // collide with existing invoices or payments.
    EXPECT_LT(count(host, "SELECT max(Invoice_Number) FROM Item_Tracking"), 470000);
    EXPECT_LT(count(host, "SELECT max(P_Number) FROM Cust_Receivables"), 80000);
}

TEST_F(SampleInstallationTest, RefusesToOverwriteAnInstallation)
{
    const QByteArray before = fileBytes(s_sample->hostDatabasePath());
    // A second generator aimed at the folder the suite already built.
    SampleInstallation again(s_dir->path() + "/sample", Today);
    try {
        again.build();
        // This line is reached only if build() returns without throwing.
        FAIL() << "a second build over the same folder was accepted";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 58);
        // The error names the control database path as the existing file it stopped at.
        EXPECT_EQ(e.context(), s_sample->controlDatabasePath());
    }
    // The host database is byte-for-byte unchanged, so the refused build wrote nothing there.
    EXPECT_EQ(fileBytes(s_sample->hostDatabasePath()), before);
}

TEST_F(SampleInstallationTest, SameSeedAndDayGiveTheSameData)
{
    QTemporaryDir dir;
    // A full second build into its own folder with the same day, so its output can be compared
    // with the suite's.
    SampleInstallation twin(dir.path(), Today);
    twin.build();
    Database first = Database::open(s_sample->hostDatabasePath());
    Database second = Database::open(twin.hostDatabasePath());
    // Each query folds a table into one string or number, so any difference in values or row
    // counts makes the two strings differ.
    for (const char *sql :
         {"SELECT group_concat(C_Number || C_Name || C_Salesman, ';') FROM Customer",
          "SELECT group_concat(Item_Number || Description || Price1 || upc_number, ';') FROM Inventory",
          "SELECT sum(Price * Quantity_Shipped) || count(*) FROM Item_Tracking",
          "SELECT group_concat(Item_Number || Start_Date || End_Date, ';') FROM Inventory_Specials"})
        EXPECT_EQ(first.scalar(sql).toString(), second.scalar(sql).toString()) << sql;
}

// Once the upgrade has made its tables and fields, the generator fills them.
TEST_F(SampleInstallationTest, FillsTheUpgradedTablesAndFields)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/upgraded.mdb";
    // The upgrade is applied to a copy, which leaves the suite's shared local database untouched.
    ASSERT_TRUE(QFile::copy(s_sample->localDatabasePath(), path));
    Database db = Database::open(path);
    // Builds a field definition; size 0 is passed for types that take no length.
    const auto field = [](const char *name, db::FieldType type, int size = 0) {
        db::FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        return f;
    };
    using db::FieldType;
    // These tables and fields are made by hand here, in the shape the upgrade gives them, so that
    // addUpgradedData has something to fill.
    db.createTable("TaxRates_OTP", {field("Tax_Type", FieldType::Long), field("Tax_Code_State", FieldType::Long),
                                    field("Tax_Code_County", FieldType::Long), field("Tax_Code_City", FieldType::Long),
                                    field("Tax_Description", FieldType::Text, 25), field("OTP_Number", FieldType::Long),
                                    field("OTP_Rate", FieldType::Currency), field("OTP_Option", FieldType::Long),
                                    field("OTP_Pct", FieldType::Boolean)});
    db.createTable("Options_Other", {field("ID_Number", FieldType::Long), field("Description", FieldType::Text, 30),
                                     field("Option_Value", FieldType::Text, 100)});
    db.addField("Inventory", field("AvgCost", FieldType::Currency));
    db.addField("TaxRates_County", field("StateTaxCode", FieldType::Long));

    SampleInstallation::addUpgradedData(db);
    SampleInstallation::addUpgradedData(db); // rows are replaced, not added twice

    // State 1, with county and city both 0, has OTP item 6 at a rate of 43.50.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT OTP_Rate FROM TaxRates_OTP WHERE Tax_Code_State = 1 AND Tax_Code_County = 0 "
                               "AND Tax_Code_City = 0 AND OTP_Number = 6")
                         .toDouble(),
                     43.50);
    // Three rows for OTP item 999 after two calls, which shows the second call replaced them
    // rather than adding three more.
    EXPECT_EQ(count(db, "SELECT count(*) FROM TaxRates_OTP WHERE OTP_Number = 999"), 3);
    EXPECT_EQ(db.scalar("SELECT Option_Value FROM Options_Other WHERE ID_Number = 213").toString(), "2");
    // Option 1048 holds a value exactly 30 characters long, within the field's 100-character size.
    EXPECT_EQ(count(db, "SELECT count(*) FROM Options_Other WHERE ID_Number = 1048 AND length(Option_Value) = 30"), 1);
    EXPECT_EQ(count(db, "SELECT count(*) FROM Options_Other WHERE Option_Value IS NULL"), 0);
    // Every item gets AvgCost copied from its BaseCost, and none is left Null.
    EXPECT_EQ(count(db, "SELECT count(*) FROM Inventory WHERE AvgCost IS NULL OR AvgCost <> BaseCost"), 0);
    // Exactly one county row gets state tax code 2.
    EXPECT_EQ(count(db, "SELECT count(*) FROM TaxRates_County WHERE StateTaxCode = 2"), 1);
}

} // namespace
