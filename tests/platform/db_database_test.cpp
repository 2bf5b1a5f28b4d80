// Opening database files, running SQL with bound values, transactions and attached files.
#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/errorof.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvonel;
using namespace tarvonel::db;
using tarvonel::test::errorOf;

namespace {

// Each test gets a fresh temporary directory holding one new database with a Customer table, a
// unique index on C_Number and the single row (1, 'Adams', 10.5), so row counts in the tests start
// from 1.
class DbDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid temporary directory the paths below would point nowhere sensible, so the
        // test stops here instead of writing anywhere else.
        ASSERT_TRUE(m_temp.isValid());
        m_path = m_temp.filePath("morvex_remote.mdb");
        // This connection is local to SetUp, so each test opens the file again through its own
        // Database.
        Database db = Database::create(m_path);
        db.executeScript("CREATE TABLE Customer (C_Number LONG, C_Name TEXT(30) COLLATE NOCASE, Balance CURRENCY);"
                         "CREATE UNIQUE INDEX Customer__C_Number ON Customer (C_Number);"
                         "INSERT INTO Customer VALUES (1, 'Adams', 10.5);");
    }

    // Further files go into the same temporary directory, so they are removed together with it.
    QString file(const QString &name) const { return m_temp.filePath(name); }

    // QTemporaryDir deletes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir m_temp;
    QString m_path;
};

TEST_F(DbDatabaseTest, OpeningAMissingFileIsFileNotFoundAndCreatesNothing)
{
    // Every mode must fail the same way, and none may create the file while trying.
    for (Database::Mode mode : {Database::Mode::Shared, Database::Mode::Exclusive, Database::Mode::ReadOnly}) {
        const QString missing = file("nothere.mdb");
        try {
            Database::open(missing, mode);
            FAIL() << "opened a missing file";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), AppError::FileNotFound);
            EXPECT_TRUE(e.description().contains("nothere.mdb")) << e.description().toStdString();
        }
        // Checked inside the loop, so a file left by one mode cannot make the next mode's open
        // succeed.
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    // Only the fixture's own file is left in the directory: the failed opens made no file of any
    // kind.
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files), QStringList{"morvex_remote.mdb"});
}

TEST_F(DbDatabaseTest, AFileThatIsNoDatabaseIsRefused)
{
    // A file name and the bytes written into that file before it is opened.
    struct Case {
        const char *name;
        QByteArray content;
    };
    // Two non-databases: readable text repeated to a sizeable length, and a file of zero bytes. An
    // empty file must be refused too, not taken as a new, empty database.
    const Case cases[] = {{"text.mdb", QByteArray("Standard Jet DB, but not really").repeated(200)},
                          {"empty.mdb", QByteArray()}};
    for (const Case &c : cases) {
        QFile f(file(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        try {
            // No mode is passed here, so the open uses the default mode.
            Database::open(file(c.name));
            FAIL() << c.name;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), AppError::NotADatabase) << c.name;
            // The message names the refused file, so a user can tell which one it was.
            EXPECT_TRUE(e.description().contains(c.name)) << e.description().toStdString();
        }
    }
}

TEST_F(DbDatabaseTest, CreateRefusesAnExistingFile)
{
    // Creating over an existing file fails with error number 3204.
    EXPECT_EQ(errorOf([&] { Database::create(m_path); }), 3204);
    // The failed create left the existing file untouched: the one setup row is still there.
    EXPECT_EQ(Database::open(m_path).scalar("SELECT count(*) FROM Customer").toInt(), 1);
    // A new file with no table yet is a database all the same.
    Database::create(file("temp.mdb")).close();
    // A freshly created and closed file opens as a database with no tables, not as NotADatabase.
    EXPECT_TRUE(Database::open(file("temp.mdb")).tableNames().isEmpty());
}

TEST_F(DbDatabaseTest, ExclusiveOpenLocksOutOtherConnections)
{
    // This connection exists before the exclusive one. The exclusive open still succeeds, but from
    // then on this older connection is shut out.
    Database earlier = Database::open(m_path); // opened before the exclusive one
    {
        Database exclusive = Database::open(m_path, Database::Mode::Exclusive);
        // The exclusive connection itself may write; its change is checked after it has gone.
        exclusive.execute("UPDATE Customer SET C_Name = ?", {"Baker"});
        // A new shared open fails with Locked while the exclusive connection lives.
        EXPECT_EQ(errorOf([&] { Database::open(m_path); }), AppError::Locked);
        EXPECT_EQ(errorOf([&] { earlier.execute("INSERT INTO Customer (C_Number) VALUES (2)"); }), AppError::Locked);
        // Even a read through the older connection is refused, so the exclusive lock covers reads
        // as well as writes.
        EXPECT_EQ(errorOf([&] { earlier.scalar("SELECT count(*) FROM Customer"); }), AppError::Locked);
    }
    // Once the exclusive Database has left its scope, the file opens again and shows the change
    // that connection made.
    EXPECT_EQ(Database::open(m_path).scalar("SELECT C_Name FROM Customer").toString(), "Baker");
    // The older connection works again without being reopened; execute returns 1, the one inserted
    // row.
    EXPECT_EQ(earlier.execute("INSERT INTO Customer (C_Number) VALUES (2)"), 1);
}

TEST_F(DbDatabaseTest, ReadOnlyOpenRefusesWrites)
{
    Database db = Database::open(m_path, Database::Mode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT C_Name FROM Customer").toString(), "Adams");
    // A write through execute fails with ReadOnly.
    EXPECT_EQ(errorOf([&] { db.execute("DELETE FROM Customer"); }), AppError::ReadOnly);
    Recordset rs = db.openRecordset("SELECT * FROM Customer");
    // This plain one-table query would be updatable on a shared connection (see the recordset
    // tests), yet here it is not.
    EXPECT_FALSE(rs.isUpdatable());
    // edit() is refused at once, with the same ReadOnly number.
    EXPECT_EQ(errorOf([&] { rs.edit(); }), AppError::ReadOnly);
}

TEST_F(DbDatabaseTest, ValuesGoInBoundAndComeBackTyped)
{
    Database db = Database::open(m_path);
    // One column per stored type. Column names reach the statements below through arg(), while
    // every value goes in through the bound ?.
    db.executeScript("CREATE TABLE V (Txt TEXT(50) COLLATE NOCASE, Num LONG, Dbl DOUBLE, Money CURRENCY, "
                     "Flag BIT, When_ DATETIME, Raw LONGBINARY)");
    // The column written, the value bound into it, and the value and QVariant type expected back.
    struct Case {
        const char *column;
        QVariant in;
        QVariant out;
    };
    // A few results these cases pin down. bool, char and unsigned values are stored as integers
    // and read back as qlonglong. CURRENCY reads back as a double rounded to 4 decimals, so
    // Currency::fromTicks(12345) reads 1.2345. Dates read back as "yyyy-MM-dd hh:mm:ss" text, and
    // an invalid QDate is stored as NULL.
    const Case cases[] = {
        {"Txt", QString("O'Brien"), QString("O'Brien")},
        {"Txt", QString("\"x\""), QString("\"x\"")},
        {"Txt", QString("'; DROP TABLE Customer; --"), QString("'; DROP TABLE Customer; --")},
        {"Txt", QString("Zoë ∑"), QString("Zoë ∑")},
        {"Txt", QString(""), QString("")},
        {"Txt", QVariant(), QVariant()},
        {"Num", 42, qlonglong(42)},
        {"Num", qlonglong(123456789012LL), qlonglong(123456789012LL)},
        {"Num", true, qlonglong(1)},
        {"Num", false, qlonglong(0)},
        {"Num", QVariant::fromValue<char>('A'), qlonglong(65)},
        {"Num", 7u, qlonglong(7)},
        {"Num", QVariant::fromValue<ulong>(8), qlonglong(8)},
        {"Num", qulonglong(9), qlonglong(9)},
        {"Txt", QChar('x'), QString("x")},
        {"Dbl", 2.5, 2.5},
        {"Dbl", 3, 3.0}, // a DOUBLE field reads as a double even when the value is whole
        {"Money", QVariant::fromValue(Currency::fromTicks(12345)), 1.2345},
        {"Money", 1.00005000001, 1.0001}, // read back rounded to 4 decimals
        {"Money", 7, 7.0},
        {"Flag", true, qlonglong(1)},
        {"When_", QDate(2024, 2, 29), QString("2024-02-29 00:00:00")},
        {"When_", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)), QString("2023-12-31 23:59:58")},
        {"When_", QDate(), QVariant()},
        {"Raw", QByteArray("\x00\x01\xff", 3), QByteArray("\x00\x01\xff", 3)},
    };
    for (const Case &c : cases) {
        // Each failure is labelled with its column and input text, so the failing case can be
        // found.
        SCOPED_TRACE(std::string(c.column) + " " + c.in.toString().toStdString());
        // The table is emptied every round, so scalar reads only the row just inserted.
        db.execute("DELETE FROM V");
        EXPECT_EQ(db.execute(QString("INSERT INTO V (%1) VALUES (?)").arg(c.column), {c.in}), 1);
        const QVariant out = db.scalar(QString("SELECT %1 FROM V").arg(c.column));
        // The type id is checked on its own, so a value that compares equal but has another
        // numeric type still fails.
        EXPECT_EQ(out.typeId(), c.out.typeId());
        EXPECT_EQ(out, c.out);
        // Null-ness is checked as well, which keeps the empty string and the null variant apart.
        EXPECT_EQ(out.isNull(), c.out.isNull());
    }
    // Typed text never changes the statement: the table is still there and the text matches itself.
    EXPECT_TRUE(db.hasTable("Customer"));
    db.execute("DELETE FROM V");
    // The quote-laden text is bound, not pasted into the SQL, so it cannot break out of the
    // statement.
    db.execute("INSERT INTO V (Txt) VALUES (?)", {"'; DROP TABLE Customer; --"});
    // Compared in another letter case through a bound value: the NOCASE column matches, so the
    // stored text is exactly what was bound.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM V WHERE Txt = ?", {"'; drop table customer; --"}).toInt(), 1);
}

TEST_F(DbDatabaseTest, ParameterCountAndUnknownTypesAreErrors)
{
    Database db = Database::open(m_path);
    // Too few values (none for one ?) and too many (two for one ?) both fail with 3061, so the
    // count must match exactly.
    EXPECT_EQ(errorOf([&] { db.execute("UPDATE Customer SET C_Name = ?"); }), 3061);
    EXPECT_EQ(errorOf([&] { db.execute("UPDATE Customer SET C_Name = ?", {"a", "b"}); }), 3061);
    // A list cannot be bound to a single placeholder; this gives TypeMismatch.
    EXPECT_EQ(errorOf([&] { db.execute("UPDATE Customer SET C_Name = ?", {QStringList{"a"}}); }),
              AppError::TypeMismatch);
    // execute takes a single statement. A second one after a semicolon is a SyntaxError and is not
    // run, unlike with executeScript.
    EXPECT_EQ(errorOf([&] { db.execute("DELETE FROM Customer; DELETE FROM Customer"); }), AppError::SyntaxError);
    // An unsigned number beyond the 64-bit integers is refused, never stored wrapped around.
    for (const QVariant &huge :
         {QVariant(std::numeric_limits<qulonglong>::max()), QVariant::fromValue(std::numeric_limits<ulong>::max())})
        EXPECT_EQ(errorOf([&] { db.execute("UPDATE Customer SET C_Number = ?", {huge}); }), AppError::Overflow);
    // After the refused updates the row still holds C_Number 1, and no row was added.
    EXPECT_EQ(db.scalar("SELECT C_Number FROM Customer").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Customer").toInt(), 1);
}

TEST_F(DbDatabaseTest, EngineErrorsKeepTheirNumbers)
{
    Database db = Database::open(m_path);
    struct Case {
        const char *sql;
        int number;
    };
    // Each case makes the engine fail in one way. The AppError must carry the expected number, the
    // statement as its context and a non-empty description. The last case fails because "Adams" in
    // double quotes is looked up as a column name, so it gives ItemNotFound instead of matching
    // the row.
    const Case cases[] = {
        {"INSERT INTO Customer (C_Number) VALUES (1)", AppError::DuplicateKey},
        {"SELECT * FROM NoSuchTable", AppError::TableNotFound},
        {"CREATE TABLE Customer (x LONG)", AppError::TableExists},
        {"ALTER TABLE Customer ADD COLUMN c_name TEXT(5)", AppError::FieldExists},
        {"SELEKT 1", AppError::SyntaxError},
        // A double-quoted word is a name, never taken as text.
        {"SELECT * FROM Customer WHERE C_Name = \"Adams\"", AppError::ItemNotFound},
    };
    for (const Case &c : cases) {
        try {
            db.execute(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), c.number) << c.sql;
            // The context is the SQL text exactly as it was passed.
            EXPECT_EQ(e.context(), QString(c.sql));
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
}

TEST_F(DbDatabaseTest, ScalarAndExecuteReportRowsAndNulls)
{
    Database db = Database::open(m_path);
    // With no matching row the result is an invalid QVariant, not a typed null.
    EXPECT_FALSE(db.scalar("SELECT C_Name FROM Customer WHERE C_Number = ?", {99}).isValid());
    EXPECT_EQ(db.execute("INSERT INTO Customer (C_Number, C_Name) VALUES (?, ?)", {2, "baker"}), 1);
    // The setup row was the first one inserted, so this insert's row id is 2.
    EXPECT_EQ(db.lastInsertRowId(), 2);
    // Both rows are changed, so the count is 2.
    EXPECT_EQ(db.execute("UPDATE Customer SET Balance = 0"), 2);
    // A SELECT changes no rows, so execute returns 0, not the number of rows read.
    EXPECT_EQ(db.execute("SELECT * FROM Customer"), 0);
    // Text compares without regard to case on COLLATE NOCASE fields.
    EXPECT_EQ(db.scalar("SELECT C_Number FROM Customer WHERE C_Name = ?", {"BAKER"}).toInt(), 2);
}

TEST_F(DbDatabaseTest, NestedTransactionsRollBackWhole)
{
    Database db = Database::open(m_path);
    // The total number of rows; setup leaves 1.
    auto count = [&] { return db.scalar("SELECT count(*) FROM Customer").toInt(); };
    {
        // The inner commit only joins the outer transaction. The outer one is destroyed without a
        // commit, which undoes rows 10 and 11 together.
        Transaction outer(db);
        db.execute("INSERT INTO Customer (C_Number) VALUES (10)");
        {
            Transaction inner(db);
            db.execute("INSERT INTO Customer (C_Number) VALUES (11)");
            inner.commit(); // joins the outer one: nothing is saved yet
        }
        EXPECT_TRUE(db.inTransaction());
        // 3 is the setup row plus rows 10 and 11, which are visible inside the transaction.
        EXPECT_EQ(count(), 3);
    } // no commit: everything is undone
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(), 1);

    {
        Transaction outer(db);
        db.execute("INSERT INTO Customer (C_Number) VALUES (20)");
        {
            // This inner Transaction is destroyed without a commit, and that rolls back the whole
            // transaction at once, not just the inner part.
            Transaction inner(db);
            db.execute("INSERT INTO Customer (C_Number) VALUES (21)");
        } // the inner scope gives up: the whole transaction is undone at once
        EXPECT_EQ(count(), 1);
        // Row 22 is not kept either: the count after the scope is still 1.
        db.execute("INSERT INTO Customer (C_Number) VALUES (22)");
        // The outer commit cannot report success for a transaction that was rolled back.
        EXPECT_EQ(errorOf([&] { outer.commit(); }), AppError::Generic);
    }
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(db.inTransaction());

    {
        // Both levels commit this time, so rows 30 and 31 are saved and the count becomes 3.
        Transaction outer(db);
        db.execute("INSERT INTO Customer (C_Number) VALUES (30)");
        Transaction inner(db);
        db.execute("INSERT INTO Customer (C_Number) VALUES (31)");
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(count(), 3);
    // With no transaction open, commit and rollback called on the Database directly each fail with
    // 3034.
    EXPECT_EQ(errorOf([&] { db.commit(); }), 3034);
    EXPECT_EQ(errorOf([&] { db.rollback(); }), 3034);
}

TEST_F(DbDatabaseTest, AFailedStatementInATransactionLeavesNothingHalfDone)
{
    Database db = Database::open(m_path);
    try {
        // The duplicate key throws out of this scope. The Transaction destroyed during unwinding
        // undoes row 5, so only the setup row remains.
        Transaction t(db);
        db.execute("INSERT INTO Customer (C_Number) VALUES (5)");
        db.execute("INSERT INTO Customer (C_Number) VALUES (1)"); // duplicate key
        t.commit();
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::DuplicateKey);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Customer").toInt(), 1);
}

TEST_F(DbDatabaseTest, AttachedFilesAreReachedUnderTheirAlias)
{
    const QString hostPath = file("it's host.mdb"); // a quote in the path is bound, never pasted
    {
        // The host file is built in its own scope, so its connection is gone before the attach.
        Database host = Database::create(hostPath);
        host.executeScript("CREATE TABLE Customer (C_Number LONG, C_Name TEXT(30) COLLATE NOCASE);"
                           "INSERT INTO Customer VALUES (7, 'Host Seven');");
    }
    Database db = Database::open(m_path);
    // After the attach, the host file's tables are reached with the prefix host.
    db.attach(hostPath, "host");
    {
        // The copy from the attached file and the delete in it are committed together.
        Transaction t(db);
        db.execute("INSERT INTO Customer (C_Number, C_Name) SELECT C_Number, C_Name FROM host.Customer");
        db.execute("DELETE FROM host.Customer");
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT C_Name FROM Customer WHERE C_Number = 7").toString(), "Host Seven");
    db.detach("host");
    // A fresh connection to the host file sees the committed delete: no rows are left.
    EXPECT_EQ(Database::open(hostPath).scalar("SELECT count(*) FROM Customer").toInt(), 0);

    const QString missing = file("update01.mdb");
    // Attaching a missing file gives FileNotFound and, as with open, creates no file.
    EXPECT_EQ(errorOf([&] { db.attach(missing, "upd"); }), AppError::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(missing));
    // An alias that contains a double quote is refused with SyntaxError.
    EXPECT_EQ(errorOf([&] { db.attach(hostPath, "a\"b"); }), AppError::SyntaxError);
}

TEST_F(DbDatabaseTest, ClosedDatabaseRefusesWork)
{
    Database db = Database::open(m_path);
    Recordset rs = db.openRecordset("SELECT * FROM Customer");
    // After close, both the Database and a recordset opened from it fail with 3420.
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(errorOf([&] { db.execute("DELETE FROM Customer"); }), 3420);
    EXPECT_EQ(errorOf([&] { rs.requery(); }), 3420);
    // The file is free again for an exclusive open.
    EXPECT_TRUE(Database::open(m_path, Database::Mode::Exclusive).isOpen());
}

// likePattern turns * into % and ? into _. It escapes SQLite's own %, _ and backslash with a
// backslash, and reads [*] and [?] as a literal star and question mark. # and quotes pass through
// unchanged.
TEST(DbLikePatternTest, StarAndQuestionMarkWildcardsBecomeSqliteOnes)
{
    struct Case {
        const char *wildcards;
        const char *sqlite;
    };
    const Case cases[] = {
        {"ABC*", "ABC%"},         {"A?C", "A_C"},   {"100%*", "100\\%%"}, {"my_item*", "my\\_item%"},
        {"a\\b*", "a\\\\b%"},     {"[*]x*", "*x%"}, {"5[?]", "5?"},       {"#2 pencil*", "#2 pencil%"},
        {"O'Brien*", "O'Brien%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Database::likePattern(c.wildcards), QString(c.sqlite)) << c.wildcards;
    // likeLiteral escapes the SQLite wildcards but leaves * as it is.
    EXPECT_EQ(Database::likeLiteral("50%_off*"), QString("50\\%\\_off*"));
}

TEST_F(DbDatabaseTest, LikePatternsMatchStarAndQuestionMarkCaseBlind)
{
    Database db = Database::open(m_path);
    db.executeScript(
        "INSERT INTO Customer (C_Number, C_Name) VALUES (2, 'adams_jr'), (3, 'AdamsXjr'), (4, '100% Co');");
    // The pattern is bound, and ESCAPE '\\' matches the backslash escapes that likePattern writes.
    auto matches = [&](const QString &pattern) {
        return db
            .scalar("SELECT count(*) FROM Customer WHERE C_Name LIKE ? ESCAPE '\\'", {Database::likePattern(pattern)})
            .toInt();
    };
    // Adams, adams_jr and AdamsXjr all match, since LIKE ignores letter case here.
    EXPECT_EQ(matches("ADAMS*"), 3);
    EXPECT_EQ(matches("adams_*"), 1); // the underscore is literal
    // ? matches exactly one character, so adams_jr and AdamsXjr match: 2.
    EXPECT_EQ(matches("adams?jr"), 2);
    // The % is literal, so only '100% Co' matches.
    EXPECT_EQ(matches("100%*"), 1);
}

} // namespace
