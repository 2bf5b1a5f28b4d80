/*
 * Tests LocalUpgrade, which brings an older local database to the current schema, against a
 * database built in a temporary folder with old Inventory, Customer, Order_Detail and tax-rate
 * tables. Each pass is a new LocalUpgrade over the file, and its messages go to scripted prompts.
 * The tests check the fields and indexes after a full pass, that a second pass shows and changes
 * nothing, repairs of single parts undone in a current database, a failed step that leaves nothing
 * behind, and errors that end the pass.
 */
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shared/localupgrade.h"
#include "support/scriptedprompts.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using db::Database;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;

namespace {

// UpdateTitle is the title of every success message of a full pass; the other constants are the
// texts expected in order.
const QString UpdateTitle = "Database Update";
const QString OtRemoved = "Inventory Field Modification Successful (OT_Number)";
const QString NacsRemoved = "Inventory Field Modification Successful (NACS)";
const QString NewInventory = "New Inventory Fields Were Created";
const QString NewCustomer = "New Customer Fields Were Created";
const QString NewOtp = "New OTP Tax Rate Fields Were Created";

// An empty def means no default, and size 0 is used for every type but Text.
FieldDef f(const char *name, FieldType type, QVariant def = {}, int size = 0)
{
    return FieldDef{name, type, size, def};
}

// Field lists compared by name, type, size and default (defaults by value, whatever the
// variant type the database reports them in).
void expectFields(const QList<FieldDef> &actual, const QList<FieldDef> &expected, const char *table)
{
    // Fields are compared by position, so the order in which the upgrade appends them is checked
    // too.
    ASSERT_EQ(actual.size(), expected.size()) << table;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const FieldDef &a = actual[i];
        const FieldDef &e = expected[i];
        EXPECT_EQ(a.name, e.name) << table << " #" << i;
        EXPECT_EQ(int(a.type), int(e.type)) << table << "." << e.name.toStdString();
        EXPECT_EQ(a.size, e.size) << table << "." << e.name.toStdString();
        EXPECT_EQ(a.defaultValue.isNull(), e.defaultValue.isNull()) << table << "." << e.name.toStdString();
        if (!e.defaultValue.isNull()) {
            // Text defaults compare as strings and all others as doubles, so a Boolean false and a
            // numeric 0 both compare as 0.
            if (e.type == FieldType::Text)
                EXPECT_EQ(a.defaultValue.toString(), e.defaultValue.toString()) << e.name.toStdString();
            else
                EXPECT_EQ(a.defaultValue.toDouble(), e.defaultValue.toDouble()) << e.name.toStdString();
        }
    }
}

void expectIndexes(QList<IndexDef> actual, QList<IndexDef> expected, const char *table)
{
    // Both lists are sorted by name first, so the order in which the database lists indexes does
    // not matter; only name, field and unique are compared.
    auto byName = [](const IndexDef &a, const IndexDef &b) { return a.name < b.name; };
    std::sort(actual.begin(), actual.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    ASSERT_EQ(actual.size(), expected.size()) << table;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name) << table;
        EXPECT_EQ(actual[i].field, expected[i].field) << table;
        EXPECT_EQ(actual[i].unique, expected[i].unique) << table << " " << expected[i].name.toStdString();
    }
}

// Every table with its fields and indexes, to show that a pass changed nothing.
QString schemaSnapshot(const Database &db)
{
    // Tables and index entries are sorted, so two snapshots differ only in schema content, not in
    // listing order.
    QString out;
    QStringList tables = db.tableNames();
    tables.sort();
    for (const QString &t : tables) {
        out += t + ":";
        for (const FieldDef &fd : db.fields(t))
            out += " " + fd.name + "/" + fd.declaredType() + "/" + fd.defaultValue.toString();
        QStringList idx;
        for (const IndexDef &i : db.indexes(t))
            idx << i.name + "(" + i.field + (i.unique ? ",u" : "") + ")";
        idx.sort();
        out += " [" + idx.join(' ') + "]\n";
    }
    return out;
}

// The old Inventory carries OT_Number and NACS_ID, which the pass removes, and none of
// inventoryFields.
const QList<FieldDef> OldInventory = {f("Item_Number", FieldType::Text, {}, 20),
                                      f("Description", FieldType::Text, {}, 50), f("OT_Number", FieldType::Long),
                                      f("Price1", FieldType::Double, 0), f("NACS_ID", FieldType::Long)};
const QList<FieldDef> OldCustomer = {f("C_Number", FieldType::Long), f("C_Name", FieldType::Text, {}, 50)};
const QList<FieldDef> OldOrderDetail = {f("Order_Number", FieldType::Long), f("Line_Number", FieldType::Long),
                                        f("Item_Number", FieldType::Text, {}, 20)};
// County and City start from the same three fields; the pass gives each StateTaxCode with an
// index.
const QList<FieldDef> OldTaxRates = {f("TaxCode", FieldType::Long, 0), f("Description", FieldType::Text, {}, 30),
                                     f("Rate", FieldType::Double, 0)};

class LocalUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("morvex_remote.mdb");
        Database db = Database::create(m_path);
        db.createTable("Inventory", OldInventory);
        db.createTable("Customer", OldCustomer);
        db.createTable("Order_Detail", OldOrderDetail);
        for (const char *t : {"TaxRates_County", "TaxRates_City"}) {
            db.createTable(t, OldTaxRates);
            db.createIndex(t, IndexDef{"TaxCode", "TaxCode", false});
        }
        // A row that exists before the pass, used below to show that new fields stay Null in old
        // rows.
        db.execute("INSERT INTO Inventory (Item_Number, Description, OT_Number, Price1, NACS_ID) "
                   "VALUES ('100', 'Old item', 7, 1.5, 3)");
    }

    // A new LocalUpgrade over the file each time, as at a program start.
    void runPass() { LocalUpgrade(m_path, m_prompts).run(); }

    // An upgraded database, with the messages of that first pass forgotten.
    void upgradeFirst()
    {
        runPass();
        // Only the messages are cleared; the database stays upgraded for the rest of the test.
        m_prompts.clear();
    }

    QTemporaryDir m_dir;
    QString m_path;
    test::ScriptedPrompts m_prompts;
};

TEST_F(LocalUpgradeTest, OldDatabaseReachesTheCurrentSchemaWithItsMessagesInOrder)
{
    runPass();

    // NewInventory appears twice: the inventory message comes once more after the Customer
    // message.
    EXPECT_EQ(m_prompts.texts(), QStringList({OtRemoved, NacsRemoved, NewInventory, NewCustomer, NewInventory}));
    EXPECT_EQ(m_prompts.titles(), QStringList(5, UpdateTitle));

    Database db = Database::open(m_path);
    // Item_Number, Description and Price1 stay in their places; OT_Number and NACS_ID are gone.
    QList<FieldDef> inventory = {OldInventory[0], OldInventory[1], OldInventory[3]};
    // The new fields follow in the order inventoryFields lists them, then SpecialTaxUnits last.
    inventory += LocalUpgrade::inventoryFields();
    inventory += f("SpecialTaxUnits", FieldType::Currency, 0);
    expectFields(db.fields("Inventory"), inventory, "Inventory");
    // Index 16 lies thirteen places past the three kept fields, so NACS is the fourteenth of
    // inventoryFields.
    EXPECT_EQ(inventory[16].name, "NACS");

    // Customer gains one Text field of size 1 with the default N.
    expectFields(db.fields("Customer"), OldCustomer + QList<FieldDef>{f("C_SalesTaxSelect", FieldType::Text, "N", 1)},
                 "Customer");
    // Order_Detail gains six fields after its three old ones, the 9 that a scenario below counts.
    expectFields(db.fields("Order_Detail"),
                 OldOrderDetail +
                     QList<FieldDef>{
                         f("Item_MessageX", FieldType::Text, {}, 100), f("Confirmed", FieldType::Boolean, false),
                         f("OTP_Amount_State", FieldType::Currency, 0), f("OTP_Amount_County", FieldType::Currency, 0),
                         f("OTP_Amount_City", FieldType::Currency, 0), f("OTP_CalcOption", FieldType::Long, 0)},
                 "Order_Detail");

    // Options_Other is created with a unique index on ID_Number.
    expectFields(db.fields("Options_Other"),
                 {f("ID_Number", FieldType::Long, 0), f("Description", FieldType::Text, {}, 30),
                  f("Option_Value", FieldType::Text, {}, 100)},
                 "Options_Other");
    expectIndexes(db.indexes("Options_Other"), {IndexDef{"ID_Number", "ID_Number", true}}, "Options_Other");

    // Invoices_Changed is created with two non-unique indexes.
    expectFields(db.fields("Invoices_Changed"),
                 {f("Order_Number", FieldType::Long), f("Invoice_Number", FieldType::Long),
                  f("Invoice_Date", FieldType::Date), f("C_Number", FieldType::Long),
                  f("Original_Invoice_Amount", FieldType::Currency, 0), f("Date_Changed", FieldType::Date),
                  f("UserNumber", FieldType::Long), f("Reference", FieldType::Text, {}, 10),
                  f("Final_Invoice_Number", FieldType::Long)},
                 "Invoices_Changed");
    expectIndexes(
        db.indexes("Invoices_Changed"),
        {IndexDef{"Order_Number", "Order_Number", false}, IndexDef{"Invoice_Number", "Invoice_Number", false}},
        "Invoices_Changed");

    // TaxRates_OTP is created with 15 fields, OTP_Rate2 last, and four non-unique indexes.
    expectFields(db.fields("TaxRates_OTP"),
                 {f("Tax_Type", FieldType::Long, 0), f("Tax_Code_State", FieldType::Long, 0),
                  f("Tax_Code_County", FieldType::Long, 0), f("Tax_Code_City", FieldType::Long, 0),
                  f("Tax_Description", FieldType::Text, {}, 25), f("OTP_Number", FieldType::Long, 0),
                  f("OTP_Rate", FieldType::Currency, 0), f("OTP_Option", FieldType::Long, 0),
                  f("OTP_Pct", FieldType::Boolean, false), f("OTP_Stamp", FieldType::Long, 0),
                  f("OTP_StampCost", FieldType::Currency, 0), f("OTP_StampsOnHand", FieldType::Double, 0),
                  f("OTP_SpecialRule", FieldType::Long, 0), f("OTP_BreakPoint", FieldType::Currency, 0),
                  f("OTP_Rate2", FieldType::Currency, 0)},
                 "TaxRates_OTP");
    expectIndexes(db.indexes("TaxRates_OTP"),
                  {IndexDef{"Tax_Code_State", "Tax_Code_State", false},
                   IndexDef{"Tax_Code_County", "Tax_Code_County", false},
                   IndexDef{"Tax_Code_City", "Tax_Code_City", false}, IndexDef{"OTP_Number", "OTP_Number", false}},
                  "TaxRates_OTP");

    for (const char *t : {"TaxRates_County", "TaxRates_City"}) {
        // The old TaxCode index stays, and StateTaxCode gets an index of its own.
        expectFields(db.fields(t), OldTaxRates + QList<FieldDef>{f("StateTaxCode", FieldType::Long, 0)}, t);
        expectIndexes(db.indexes(t),
                      {IndexDef{"TaxCode", "TaxCode", false}, IndexDef{"StateTaxCode", "StateTaxCode", false}}, t);
    }

    // Rows that existed hold no value in the new fields; new rows take the defaults.
    EXPECT_TRUE(db.scalar("SELECT Taxable_Status FROM Inventory WHERE Item_Number = '100'").isNull());
    // Only Item_Number is given, so every other field takes its default.
    db.execute("INSERT INTO Inventory (Item_Number) VALUES ('200')");
    EXPECT_EQ(db.scalar("SELECT Taxable_Status FROM Inventory WHERE Item_Number = '200'").toString(), "S");
    EXPECT_EQ(db.scalar("SELECT I_SalesTaxSelect FROM Inventory WHERE Item_Number = '200'").toString(), "N");
    EXPECT_EQ(db.scalar("SELECT Breakable FROM Inventory WHERE Item_Number = '200'").toInt(), 0);
    // Breakable and SpecialTaxUnits have defaults, yet the row that existed before holds Null in
    // them.
    EXPECT_TRUE(db.scalar("SELECT Breakable FROM Inventory WHERE Item_Number = '100'").isNull());
    EXPECT_TRUE(db.scalar("SELECT SpecialTaxUnits FROM Inventory WHERE Item_Number = '100'").isNull());
}

TEST_F(LocalUpgradeTest, ASecondPassShowsNothingAndChangesNothing)
{
    upgradeFirst();
    // The upgraded schema, compared with the schema after the second pass.
    const QString before = schemaSnapshot(Database::open(m_path));
    m_prompts.setStrict(true);
    runPass();
    // No message at all, not even a success text.
    EXPECT_TRUE(m_prompts.shown.empty());
    EXPECT_EQ(schemaSnapshot(Database::open(m_path)), before);
}

// A current database changed back in one place, then a pass (and a second pass).
struct Scenario {
    const char *name;
    // Undoes one part of an upgraded database before the pass.
    std::function<void(Database &)> change;
    QStringList messages;                  // texts in order
    std::function<void(Database &)> check; // the schema afterwards
};

class UpgradeScenarios : public LocalUpgradeTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(UpgradeScenarios, Pass)
{
    upgradeFirst();
    const Scenario &s = GetParam();
    {
        Database db = Database::open(m_path);
        s.change(db);
    }
    runPass();
    // Exactly the messages for the part undone, in order; an empty list means the repair is
    // silent.
    EXPECT_EQ(m_prompts.texts(), s.messages);
    {
        Database db = Database::open(m_path);
        s.check(db);
    }
    // Whatever the pass did is done: the next start shows nothing.
    m_prompts.clear();
    runPass();
    EXPECT_EQ(m_prompts.texts(), QStringList());
}

// The fields of the index the upgrade makes for the product list's sort, in index order.
QStringList sequenceIndexFields(Database &db)
{
    QStringList names;
    db::Recordset rows =
        db.openRecordset("SELECT name FROM pragma_index_info('Inventory__Sequence') ORDER BY seqno", {}, true);
    for (; !rows.eof(); rows.moveNext())
        names << rows.value(0).toString();
    return names;
}

QStringList fieldNames(Database &db, const char *table)
{
    QStringList names;
    for (const FieldDef &fd : db.fields(table))
        names << fd.name;
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeScenarios,
    ::testing::Values(
        Scenario{"RemovalsThenNacsAppendedLast",
                 [](Database &db) {
                     // NACS is removed and both old fields come back, so the pass has to remove
                     // two fields and append NACS again.
                     db.deleteField("Inventory", "NACS");
                     db.addField("Inventory", f("OT_Number", FieldType::Long));
                     db.addField("Inventory", f("NACS_ID", FieldType::Long));
                 },
                 {OtRemoved, NacsRemoved, NewInventory},
                 [](Database &db) {
                     const QStringList names = fieldNames(db, "Inventory");
                     // NACS now follows SpecialTaxUnits, because an appended field goes to the
                     // end.
                     EXPECT_EQ(names.last(), "NACS");
                     EXPECT_FALSE(names.contains("OT_Number"));
                     EXPECT_FALSE(names.contains("NACS_ID"));
                 }},
        Scenario{"NacsPresentOtherThirteenMissing",
                 [](Database &db) {
                     // Only NACS is kept; a single NewInventory message covers the thirteen fields
                     // added back.
                     for (const FieldDef &fd : LocalUpgrade::inventoryFields())
                         if (fd.name != "NACS")
                             db.deleteField("Inventory", fd.name);
                 },
                 {NewInventory},
                 [](Database &db) {
                     const QStringList names = fieldNames(db, "Inventory");
                     // Each field exists exactly once, so the NACS already present is not added a
                     // second time.
                     for (const FieldDef &fd : LocalUpgrade::inventoryFields())
                         EXPECT_EQ(names.count(fd.name), 1) << fd.name.toStdString();
                 }},
        Scenario{"OtpTableMissingIsCreatedSilently",
                 [](Database &db) { db.dropTable("TaxRates_OTP"); },
                 {},
                 [](Database &db) { EXPECT_EQ(db.fields("TaxRates_OTP").size(), 15); }},
        Scenario{"OtpRate2Missing",
                 [](Database &db) { db.deleteField("TaxRates_OTP", "OTP_Rate2"); },
                 {NewOtp},
                 [](Database &db) { EXPECT_EQ(fieldNames(db, "TaxRates_OTP").last(), "OTP_Rate2"); }},
        Scenario{"CustomerField",
                 [](Database &db) { db.deleteField("Customer", "C_SalesTaxSelect"); },
                 {NewCustomer},
                 [](Database &db) { EXPECT_TRUE(db.hasField("Customer", "C_SalesTaxSelect")); }},
        Scenario{"FieldInOtherLetterCaseIsLeftAlone",
                 [](Database &db) {
                     db.deleteField("Customer", "C_SalesTaxSelect");
                     // The field comes back under a lower-case name; the pass counts it as
                     // present, adds nothing and shows no message.
                     db.addField("Customer", f("c_salestaxselect", FieldType::Text, "N", 1));
                 },
                 {},
                 [](Database &db) {
                     EXPECT_EQ(fieldNames(db, "Customer"), QStringList({"C_Number", "C_Name", "c_salestaxselect"}));
                 }},
        Scenario{"OrderDetailFieldsSilently",
                 [](Database &db) {
                     // The pass restores these fields without a message, bringing Order_Detail
                     // back to 9 fields.
                     for (const FieldDef &fd : LocalUpgrade::orderDetailFields())
                         db.deleteField("Order_Detail", fd.name);
                 },
                 {},
                 [](Database &db) { EXPECT_EQ(db.fields("Order_Detail").size(), 9); }},
        Scenario{"SequenceIndexMadeSilentlyOnceInventoryHasTheFields",
                 [](Database &db) {
                     // Before the change the upgraded database has no such index, because
                     // Inventory lacks the three fields.
                     EXPECT_EQ(sequenceIndexFields(db), QStringList());
                     for (const char *name : {"Price_Class", "Sales_Category", "Sequence"})
                         db.addField("Inventory", f(name, FieldType::Long, 0));
                 },
                 {},
                 [](Database &db) {
                     // The index the pass makes covers Sequence first, then Price_Class and
                     // Sales_Category.
                     EXPECT_EQ(sequenceIndexFields(db), QStringList({"Sequence", "Price_Class", "Sales_Category"}));
                 }},
        Scenario{"AnIndexBeginningWithSequenceIsEnough",
                 [](Database &db) {
                     for (const char *name : {"Price_Class", "Sales_Category", "Sequence"})
                         db.addField("Inventory", f(name, FieldType::Long, 0));
                     // An existing index under another name whose first field is Sequence.
                     db.createIndex("Inventory", IndexDef{"SortOrder", "Sequence", false});
                 },
                 {},
                 [](Database &db) {
                     // No Inventory__Sequence index is added, and SortOrder stays the only
                     // Inventory index.
                     EXPECT_EQ(sequenceIndexFields(db), QStringList());
                     expectIndexes(db.indexes("Inventory"), {IndexDef{"SortOrder", "Sequence", false}}, "Inventory");
                 }},
        Scenario{"CountyAndCityWithoutTaxCodeIndex",
                 [](Database &db) {
                     // The indexes go first, then the field that the StateTaxCode index covers.
                     for (const char *t : {"TaxRates_County", "TaxRates_City"}) {
                         db.deleteIndex(t, "StateTaxCode");
                         db.deleteIndex(t, "TaxCode");
                         db.deleteField(t, "StateTaxCode");
                     }
                 },
                 {},
                 [](Database &db) {
                     for (const char *t : {"TaxRates_County", "TaxRates_City"}) {
                         EXPECT_TRUE(db.hasField(t, "StateTaxCode"));
                         // The pass restores the field and both indexes without a message, so each
                         // table again has two indexes.
                         EXPECT_EQ(db.indexes(t).size(), 2);
                     }
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocalUpgradeTest, FailedStepShowsTheEngineErrorAndLeavesNothing)
{
    upgradeFirst();
    {
        // An index under the name the step makes last, over another field: the step fails
        // after it has appended StateTaxCode, which must not stay.
        Database db = Database::open(m_path);
        db.deleteIndex("TaxRates_County", "StateTaxCode");
        db.deleteField("TaxRates_County", "StateTaxCode");
        db.createIndex("TaxRates_County", IndexDef{"StateTaxCode", "Rate", false});
    }
    // Two starts in a row: the failed step left nothing behind, so it fails the same way again
    // with one message each time.
    for (int start = 0; start < 2; ++start) {
        m_prompts.clear();
        runPass();
        ASSERT_EQ(m_prompts.shown.size(), 1u);
        // The error title starts with Error: and the text names the field involved.
        EXPECT_TRUE(m_prompts.shown[0].title.startsWith("Error: ")) << m_prompts.shown[0].title.toStdString();
        EXPECT_TRUE(m_prompts.shown[0].text.contains("StateTaxCode")) << m_prompts.shown[0].text.toStdString();
        Database db = Database::open(m_path);
        EXPECT_FALSE(db.hasField("TaxRates_County", "StateTaxCode"));
        // The City table, which already had the field, is unaffected.
        EXPECT_TRUE(db.hasField("TaxRates_City", "StateTaxCode"));
    }
}

TEST_F(LocalUpgradeTest, TableCreationFailureHasItsOwnMessage)
{
    // A table whose name differs only in letter case is not found by the test, and SQLite
    // refuses a second one.
    {
        Database db = Database::open(m_path);
        // With options_other present, the pass cannot create Options_Other.
        db.createTable("options_other", {f("ID_Number", FieldType::Long, 0)});
    }
    runPass();
    // The two removal messages come first, so the creation error is the third message.
    ASSERT_GE(m_prompts.shown.size(), 3u);
    EXPECT_EQ(m_prompts.shown[2].text, "Error Creating Table");
    EXPECT_TRUE(m_prompts.shown[2].title.startsWith("Error: "));
    Database db = Database::open(m_path);
    EXPECT_TRUE(db.hasTable("Invoices_Changed")); // the pass went on
}

TEST_F(LocalUpgradeTest, ErrorsOfTheTestsEndThePass)
{
    {
        Database db = Database::open(m_path);
        // Without Inventory, the pass's field checks raise TableNotFound out of run.
        db.dropTable("Inventory");
    }
    try {
        runPass();
        FAIL() << "expected an error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::TableNotFound);
    }
    // Options_Other was never created, so the pass ended at that error.
    EXPECT_FALSE(Database::open(m_path).hasTable("Options_Other"));

    try {
        // A database file that does not exist raises FileNotFound instead.
        LocalUpgrade(m_dir.filePath("missing.mdb"), m_prompts).run();
        FAIL() << "expected an error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::FileNotFound);
    }
}

} // namespace
