// Table definitions: fields with exact names, types, sizes and defaults; indexes named within
// their table; exact presence tests; identifier quoting.
#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/fielddef.h"
#include "support/errorof.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::db;
using tarvonel::test::errorOf;

namespace {

// Leaves size at 0 and the default as a null QVariant unless given. These are what fields()
// reports for a field declared without them, which is why field("TaxCode", FieldType::Long)
// compares equal to what is read back from a created table.
FieldDef field(const QString &name, FieldType type, int size = 0, const QVariant &defaultValue = {})
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.defaultValue = defaultValue;
    return f;
}

class DbSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        // Each test gets a new database file in its own temporary directory. m_temp is declared
        // before m_db, so m_db is destroyed first and the database closes before the directory is
        // removed.
        m_db = Database::create(m_temp.filePath("morvex_remote.mdb"));
    }

    QTemporaryDir m_temp;
    Database m_db;
};

TEST_F(DbSchemaTest, FieldDefinitionsRoundTripExactly)
{
    // One field of each of the eleven FieldType values. The defaults cover edge cases: an empty
    // string, a negative number, both Boolean values, a Date with and without a default, and text
    // holding quotes, a semicolon and a comment marker.
    const QList<FieldDef> defs = {
        field("Invoice_Number", FieldType::Counter),
        field("c_Number", FieldType::Long, 0, qlonglong(0)),
        field("C_SalesTaxSelect", FieldType::Text, 1, QString("N")),
        field("Quote", FieldType::Text, 30, QString("O'Brien's \"x\"'); DROP TABLE Orders; --")),
        field("Empty_Default", FieldType::Text, 10, QString("")),
        field("Notes", FieldType::Memo),
        field("Line_Count", FieldType::Integer, 0, qlonglong(-1)),
        field("Screen", FieldType::Byte, 0, qlonglong(7)),
        field("Price1", FieldType::Currency, 0, 1.25),
        field("Weight", FieldType::Single, 0, 0.5),
        field("Factor", FieldType::Double, 0, 1e-7),
        field("Order_Date", FieldType::Date, 0, QString("2000-01-01 00:00:00")),
        field("Wand_Order", FieldType::Boolean, 0, false),
        field("Taxable", FieldType::Boolean, 0, true),
        field("Plain_Date", FieldType::Date),
    };
    m_db.createTable("Orders", defs);
    // Equality here compares every FieldDef member, so type, size and default must all read back
    // unchanged and in declaration order.
    EXPECT_EQ(m_db.fields("Orders"), defs);
    // Looking up the table by name ignores case.
    EXPECT_EQ(m_db.fields("orders"), defs);

    // New rows get the defaults; the AutoNumber numbers them.
    m_db.execute("INSERT INTO Orders (Notes) VALUES (?)", {"first"});
    m_db.execute("INSERT INTO Orders (Notes) VALUES (?)", {"second"});
    // Two inserts leave a maximum of 2, so the Counter field starts at 1 and steps by 1.
    EXPECT_EQ(m_db.scalar("SELECT max(Invoice_Number) FROM Orders").toInt(), 2);
    // The default text comes back exactly as given, so it was written as a quoted literal and not
    // spliced into the statement.
    EXPECT_EQ(m_db.scalar("SELECT Quote FROM Orders").toString(), "O'Brien's \"x\"'); DROP TABLE Orders; --");
    // Read raw through scalar, a Boolean true default is stored as the integer 1.
    EXPECT_EQ(m_db.scalar("SELECT Taxable FROM Orders"), QVariant(qlonglong(1)));
    EXPECT_EQ(m_db.scalar("SELECT Price1 FROM Orders"), QVariant(1.25));
    // Text fields compare without regard to case.
    EXPECT_EQ(m_db.scalar("SELECT count(*) FROM Orders WHERE C_SalesTaxSelect = 'n'").toInt(), 2);
}

TEST_F(DbSchemaTest, AddedFieldsGoLastAndDeletedFieldsTakeTheirIndexes)
{
    m_db.createTable("TaxRates_City", {field("TaxCode", FieldType::Long), field("OT_Number", FieldType::Long)});
    m_db.execute("INSERT INTO TaxRates_City (TaxCode, OT_Number) VALUES (1, 5)");
    // An IndexDef is given as index name, field name and a unique flag.
    m_db.createIndex("TaxRates_City", {"OT_Number", "OT_Number", false});

    const FieldDef added = field("StateTaxCode", FieldType::Long, 0, qlonglong(0));
    m_db.addField("TaxRates_City", added);
    const FieldDef text = field("Tax_Info", FieldType::Text, 40, QString("none"));
    // The table is named in lower case here, and the field is still added to TaxRates_City.
    m_db.addField("taxrates_city", text);
    // Added fields follow the fields given at creation, in the order they were added.
    EXPECT_EQ(m_db.fields("TaxRates_City"),
              (QList<FieldDef>{field("TaxCode", FieldType::Long), field("OT_Number", FieldType::Long), added, text}));
    // Existing rows take the new field's default: 0 for StateTaxCode and "none" for Tax_Info.
    EXPECT_EQ(m_db.scalar("SELECT StateTaxCode FROM TaxRates_City"), QVariant(qlonglong(0)));
    EXPECT_EQ(m_db.scalar("SELECT Tax_Info FROM TaxRates_City"), QVariant(QString("none")));

    // The field name is matched without regard to case. Deleting the field also drops the index
    // built over it, as the next checks show.
    m_db.deleteField("TaxRates_City", "ot_number");
    EXPECT_FALSE(m_db.hasField("TaxRates_City", "OT_Number"));
    EXPECT_TRUE(m_db.indexes("TaxRates_City").isEmpty());
    EXPECT_EQ(m_db.fields("TaxRates_City").size(), 3);

    struct Case {
        std::function<void()> call;
        int number;
    };
    // A new name that differs from an existing field only by case counts as a duplicate. Adding a
    // Counter field to an existing table is refused with the generic error. A Long field with the
    // text default "abc" is a type mismatch. A table name containing a double quote is refused
    // when quoted.
    const Case cases[] = {
        {[&] { m_db.addField("TaxRates_City", field("statetaxcode", FieldType::Long)); }, AppError::FieldExists},
        {[&] { m_db.addField("TaxRates_City", field("Id", FieldType::Counter)); }, AppError::Generic},
        {[&] { m_db.addField("Nope", field("X", FieldType::Long)); }, AppError::ItemNotFound},
        {[&] { m_db.addField("TaxRates_City", field("Bad", FieldType::Long, 0, QString("abc"))); },
         AppError::TypeMismatch},
        {[&] { m_db.deleteField("TaxRates_City", "Nope"); }, AppError::ItemNotFound},
        {[&] { m_db.fields("Nope"); }, AppError::ItemNotFound},
        {[&] { m_db.dropTable("Nope"); }, AppError::ItemNotFound},
        {[&] { m_db.createTable("TaxRates_City", {field("X", FieldType::Long)}); }, AppError::TableExists},
        {[&] { m_db.createTable("Bad\"Name", {field("X", FieldType::Long)}); }, AppError::SyntaxError},
    };
    // The case index is streamed with each failure so the failing entry can be identified.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(errorOf(cases[i].call), cases[i].number) << "case " << i;
    // None of the refused calls changed the table; it still has its three fields.
    EXPECT_EQ(m_db.fields("TaxRates_City").size(), 3);
}

TEST_F(DbSchemaTest, PresenceTestsCompareNamesExactly)
{
    m_db.createTable("Customer", {field("Id", FieldType::Counter), field("C_Number", FieldType::Long)});
    m_db.createTable("Order_Header", {field("Order_Number", FieldType::Long)});
    // The AutoNumber's bookkeeping table is the engine's, not ours.
    EXPECT_EQ(m_db.tableNames(), (QStringList{"Customer", "Order_Header"}));
    // hasTable matches the table name exactly, case included.
    EXPECT_TRUE(m_db.hasTable("Customer"));
    EXPECT_FALSE(m_db.hasTable("customer"));
    EXPECT_TRUE(m_db.hasField("Customer", "C_Number"));
    // hasField finds the table without regard to case but matches the field name exactly, as the
    // next check shows. A missing table gives false rather than an error.
    EXPECT_TRUE(m_db.hasField("customer", "C_Number"));
    EXPECT_FALSE(m_db.hasField("Customer", "c_number"));
    EXPECT_FALSE(m_db.hasField("Nope", "C_Number"));
    // dropTable matches the table name without regard to case.
    m_db.dropTable("order_header");
    EXPECT_EQ(m_db.tableNames(), QStringList{"Customer"});
}

TEST_F(DbSchemaTest, IndexesAreNamedWithinTheirTable)
{
    m_db.createTable("TaxRates_County", {field("TaxCode", FieldType::Long), field("Name", FieldType::Text, 20)});
    m_db.createTable("TaxRates_City", {field("TaxCode", FieldType::Long), field("StateTaxCode", FieldType::Long)});
    const IndexDef county{"TaxCode", "TaxCode", false};
    // The same index name is used in two tables, once unique and once not.
    const IndexDef city{"TaxCode", "TaxCode", true};
    const IndexDef state{"StateTaxCode", "StateTaxCode", false};
    m_db.createIndex("TaxRates_County", county);
    m_db.createIndex("TaxRates_City", city);
    m_db.createIndex("TaxRates_City", state);
    EXPECT_EQ(m_db.indexes("TaxRates_County"), QList<IndexDef>{county});
    EXPECT_EQ(m_db.indexes("TaxRates_City"), (QList<IndexDef>{city, state}));
    // In sqlite_master the index is stored as the table name, two underscores and the index name.
    // This is how one index name can exist in two tables.
    EXPECT_EQ(
        m_db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {"TaxRates_City__TaxCode"})
            .toInt(),
        1);

    // Index names within a table clash without regard to case, even when the second index is over
    // a different field.
    EXPECT_EQ(errorOf([&] {
                  m_db.createIndex("TaxRates_City", {"taxcode", "StateTaxCode", false});
              }),
              AppError::IndexExists);
    EXPECT_EQ(errorOf([&] {
                  m_db.createIndex("TaxRates_City", {"Other", "NoSuchField", false});
              }),
              AppError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { m_db.deleteIndex("TaxRates_City", "Nope"); }), AppError::ItemNotFound);

    // Deleting by name ignores case. The same-named index in TaxRates_City is untouched, so that
    // table still has two.
    m_db.deleteIndex("TaxRates_County", "taxcode");
    EXPECT_TRUE(m_db.indexes("TaxRates_County").isEmpty());
    EXPECT_EQ(m_db.indexes("TaxRates_City").size(), 2);

    // A unique index refuses duplicates, and cannot be made over them.
    m_db.execute("INSERT INTO TaxRates_City (TaxCode) VALUES (1)");
    EXPECT_EQ(errorOf([&] { m_db.execute("INSERT INTO TaxRates_City (TaxCode) VALUES (1)"); }), AppError::DuplicateKey);
    // Two rows with the same TaxCode are inserted, and TaxRates_County has no index left to refuse
    // them.
    m_db.execute("INSERT INTO TaxRates_County (TaxCode) VALUES (1), (1)");
    EXPECT_EQ(errorOf([&] {
                  m_db.createIndex("TaxRates_County", {"TaxCode", "TaxCode", true});
              }),
              AppError::DuplicateKey);
}

TEST_F(DbSchemaTest, IndexesWrittenBySchemaScriptsAreReported)
{
    // The script writes indexes directly. Those named with the table prefix and two underscores
    // are reported under the part after the prefix. Vendor's PRIMARY KEY column is reported as a
    // unique index named PrimaryKey. An index without the prefix keeps its full name.
    m_db.executeScript(R"sql(
        CREATE TABLE Salesman (S_Number LONG, S_Desc TEXT(30) COLLATE NOCASE, Code TEXT(5) UNIQUE);
        CREATE UNIQUE INDEX "Salesman__PrimaryKey" ON Salesman(S_Number);
        CREATE INDEX Salesman__Pair ON Salesman(S_Number, S_Desc);
        CREATE TABLE Vendor (V_Code TEXT(10) PRIMARY KEY, V_Name TEXT(30));
        CREATE INDEX some_other_name ON Vendor(V_Name);
    )sql");
    // Only single-field indexes; a UNIQUE constraint's own index is not one of ours.
    EXPECT_EQ(m_db.indexes("Salesman"), (QList<IndexDef>{{"PrimaryKey", "S_Number", true}}));
    // The PrimaryKey entry comes before the named index.
    EXPECT_EQ(m_db.indexes("Vendor"),
              (QList<IndexDef>{{"PrimaryKey", "V_Code", true}, {"some_other_name", "V_Name", false}}));
}

TEST(DbFieldDefTest, DeclaredTypesAreRecognised)
{
    struct Case {
        const char *declared;
        FieldType type;
        int size;
    };
    // Type names match without regard to case, and trailing clauses such as COLLATE or NOT NULL
    // are ignored. The size comes from the parentheses; bare TEXT gets 255. REAL maps to Single
    // but FLOAT to Double, UNSIGNED BIG INT to Long, and an empty declaration to Memo.
    const Case cases[] = {
        {"TEXT(50)", FieldType::Text, 50},
        {"text(2) COLLATE NOCASE", FieldType::Text, 2},
        {"VARCHAR(20)", FieldType::Text, 20},
        {"TEXT", FieldType::Text, 255},
        {"MEMO", FieldType::Memo, 0},
        {"LONGTEXT COLLATE NOCASE", FieldType::Memo, 0},
        {"LONG", FieldType::Long, 0},
        {"integer", FieldType::Long, 0},
        {"INT", FieldType::Long, 0},
        {"SMALLINT", FieldType::Integer, 0},
        {"Short", FieldType::Integer, 0},
        {"BYTE", FieldType::Byte, 0},
        {"CURRENCY", FieldType::Currency, 0},
        {"money", FieldType::Currency, 0},
        {"SINGLE", FieldType::Single, 0},
        {"REAL", FieldType::Single, 0},
        {"FLOAT", FieldType::Double, 0},
        {"DOUBLE", FieldType::Double, 0},
        {"DATETIME", FieldType::Date, 0},
        {"Date", FieldType::Date, 0},
        {"BIT", FieldType::Boolean, 0},
        {"BOOLEAN NOT NULL", FieldType::Boolean, 0},
        {"YESNO", FieldType::Boolean, 0},
        {"COUNTER", FieldType::Counter, 0},
        {"AUTOINCREMENT", FieldType::Counter, 0},
        {"UNSIGNED BIG INT", FieldType::Long, 0},
        {"", FieldType::Memo, 0},
    };
    for (const Case &c : cases) {
        // No default is passed, so only type and size are checked here.
        const FieldDef f = FieldDef::fromDeclared("F", c.declared, QVariant());
        EXPECT_EQ(f.type, c.type) << c.declared;
        EXPECT_EQ(f.size, c.size) << c.declared;
    }
    // Every type's own declared type reads back as that type.
    for (FieldType t : {FieldType::Boolean, FieldType::Byte, FieldType::Integer, FieldType::Long, FieldType::Currency,
                        FieldType::Single, FieldType::Double, FieldType::Date, FieldType::Text, FieldType::Memo,
                        FieldType::Counter}) {
        // Only Text carries a size. Giving it 12 checks that declaredType writes the size so that
        // fromDeclared can read it back.
        const FieldDef f = field("F", t, t == FieldType::Text ? 12 : 0);
        EXPECT_EQ(FieldDef::fromDeclared("F", f.declaredType(), QVariant()), f) << f.declaredType().toStdString();
    }
}

TEST(DbFieldDefTest, DefaultsAreReadBackFromTheirLiterals)
{
    struct Case {
        const char *literal;
        FieldType type;
        QVariant value;
    };
    // Surrounding parentheses are stripped, and quoted numbers become numbers for numeric types.
    // Doubled single quotes collapse to one. A bare 0 stays the string "0" for Text. NULL gives an
    // invalid QVariant. For Boolean, -1, TRUE and 'False' are accepted. CURRENT_TIMESTAMP is kept
    // as text for a Date.
    const Case cases[] = {
        {"0", FieldType::Long, qlonglong(0)},
        {"(5)", FieldType::Integer, qlonglong(5)},
        {"'12'", FieldType::Long, qlonglong(12)},
        {"'N'", FieldType::Text, QString("N")},
        {"'O''Brien'", FieldType::Text, QString("O'Brien")},
        {"''", FieldType::Memo, QString("")},
        {"0", FieldType::Text, QString("0")},
        {"NULL", FieldType::Text, QVariant()},
        {"-1", FieldType::Boolean, true},
        {"0", FieldType::Boolean, false},
        {"'False'", FieldType::Boolean, false},
        {"TRUE", FieldType::Boolean, true},
        {"1.25", FieldType::Currency, 1.25},
        {"2", FieldType::Double, 2.0},
        {"'2000-01-01 00:00:00'", FieldType::Date, QString("2000-01-01 00:00:00")},
        {"CURRENT_TIMESTAMP", FieldType::Date, QString("CURRENT_TIMESTAMP")},
    };
    for (const Case &c : cases) {
        const QVariant v = FieldDef::defaultFromLiteral(c.literal, c.type);
        EXPECT_EQ(v, c.value) << c.literal;
        // The type is checked as well as the value. For example, '12' for a Long must yield a
        // qlonglong 12, not the string "12".
        EXPECT_EQ(v.typeId(), c.value.typeId()) << c.literal;
    }
}

TEST(DbFieldDefTest, DefaultsOfEveryValueTypeBecomeLiterals)
{
    struct Case {
        FieldType type;
        QVariant value;
        const char *literal; // nullptr: refused as not fitting the type
    };
    // An invalid default gives an empty literal. A char becomes its character code, A giving 65. A
    // string is trimmed before it is read as a number. A fractional double or a byte array is
    // refused for Long and Double, yet a byte array is accepted for Boolean. A Currency of 25000
    // ticks writes as 2.5. A QDate for Text becomes a quoted date-time, but an int for Date is
    // refused.
    const Case cases[] = {
        {FieldType::Long, QVariant(), ""},
        {FieldType::Long, QVariant::fromValue<char>('A'), "65"},
        {FieldType::Long, 7u, "7"},
        {FieldType::Long, true, "1"},
        {FieldType::Long, QString(" 12 "), "12"},
        {FieldType::Long, QByteArray("12"), nullptr},
        {FieldType::Long, 2.5, nullptr},
        {FieldType::Boolean, QVariant::fromValue<ushort>(2), "1"},
        {FieldType::Boolean, QVariant::fromValue(Currency()), "0"},
        {FieldType::Boolean, QByteArray("yes"), "1"},
        {FieldType::Double, QVariant::fromValue(Currency::fromTicks(25000)), "2.5"},
        {FieldType::Double, QString("12"), "12"},
        {FieldType::Double, QByteArray("12"), nullptr},
        {FieldType::Text, QDate(2024, 2, 29), "'2024-02-29 00:00:00'"},
        {FieldType::Text, 12, "'12'"},
        {FieldType::Date, 12, nullptr},
    };
    for (const Case &c : cases) {
        // The trace names the QVariant's type, so a failure shows which value type was being
        // converted.
        SCOPED_TRACE(c.value.metaType().name());
        // Every case uses size 10, which matters only for the Text cases.
        const FieldDef f = field("F", c.type, 10, c.value);
        if (c.literal)
            EXPECT_EQ(f.defaultLiteral(), QString(c.literal));
        else
            EXPECT_EQ(errorOf([&] { (void)f.defaultLiteral(); }), AppError::TypeMismatch);
    }
}

TEST(DbQuoteIdentifierTest, NamesAreQuotedOrRefused)
{
    // Names are wrapped in double quotes. Spaces and single quotes pass through unchanged.
    EXPECT_EQ(Database::quoteIdentifier("Order_Header"), "\"Order_Header\"");
    EXPECT_EQ(Database::quoteIdentifier("Order Header"), "\"Order Header\"");
    EXPECT_EQ(Database::quoteIdentifier("it's"), "\"it's\"");
    // An empty name, a name containing a double quote and a name containing a NUL character are
    // all refused with SyntaxError.
    for (const QString &bad : {QString(), QString("a\"b"), QString("x\"; DROP TABLE t; --"), QString("a") + QChar(0)})
        EXPECT_EQ(errorOf([&] { Database::quoteIdentifier(bad); }), AppError::SyntaxError);
}

} // namespace
