// Recordsets: cursor moves, field access, finds, seeks, editing, bookmarks and requery,
// over keyset (row id) and snapshot recordsets on real files.
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetimpl.h"
#include "support/errorof.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::db;
using tarvonel::test::errorOf;

namespace {

// Inventory holds items 10 to 50, with a unique index named Inventory__I_Number, an index on
// Description, a Vendor table and the view Cheap for Price < 2. Price defaults to 0 and Memo_ to
// 'none', which the addNew tests read back.
class DbRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_db = Database::create(m_temp.filePath("morvex_remote.mdb"));
        m_db.executeScript(R"sql(
            CREATE TABLE Inventory (Item_Number LONG, Description TEXT(40) COLLATE NOCASE,
                                    Price CURRENCY DEFAULT 0, Vendor LONG, Memo_ LONGTEXT COLLATE NOCASE DEFAULT 'none');
            CREATE UNIQUE INDEX Inventory__I_Number ON Inventory (Item_Number);
            CREATE INDEX Inventory__Description ON Inventory (Description);
            CREATE TABLE Vendor (V_Number LONG, V_Name TEXT(30) COLLATE NOCASE);
            CREATE VIEW Cheap AS SELECT * FROM Inventory WHERE Price < 2;
            INSERT INTO Vendor VALUES (1, 'Acme'), (2, 'Zenith');
            INSERT INTO Inventory (Item_Number, Description, Price, Vendor, Memo_) VALUES
                (10, 'Widget', 1.25, 1, NULL),
                (20, 'apple', 0.5, 2, 'crisp'),
                (30, 'O''Brien''s "Best"', 3.75, 1, NULL),
                (40, 'Bolt', 0.1, 2, NULL),
                (50, 'zebra cake', 2, 1, NULL);
        )sql");
    }

    // The Item_Number of every row, walking the recordset forward from the first row.
    static QList<int> items(Recordset &rs)
    {
        QList<int> list;
        // The empty case returns first because moveFirst on an empty recordset throws
        // NoCurrentRecord.
        if (rs.recordCount() == 0)
            return list;
        // The walk leaves the cursor at eof, which callers must keep in mind.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            list << rs.value("Item_Number").toInt();
        return list;
    }

    QTemporaryDir m_temp;
    Database m_db;
};

TEST_F(DbRecordsetTest, CursorFollowsBofAndEof)
{
    // Description is NOCASE, so "apple" sorts before "Bolt".
    Recordset rs = m_db.openRecordset("SELECT * FROM Inventory ORDER BY Description");
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 5);
    // Positions count from 0.
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.value("Description").toString(), "apple"); // sorted without regard to case

    QStringList seen;
    while (!rs.eof()) {
        seen << rs.value("description").toString();
        rs.moveNext();
    }
    EXPECT_EQ(seen, (QStringList{"apple", "Bolt", "O'Brien's \"Best\"", "Widget", "zebra cake"}));
    // Past the last row the position is -1.
    EXPECT_EQ(rs.absolutePosition(), -1);
    // At eof, reading a field or moving further on fails with NoCurrentRecord.
    EXPECT_EQ(errorOf([&] { rs.value("Description"); }), AppError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), AppError::NoCurrentRecord);

    // Moving back from eof lands on the last row.
    rs.movePrevious();
    EXPECT_EQ(rs.value("Description").toString(), "zebra cake");
    rs.moveFirst();
    // Moving back from the first row reaches bof without an error; only the next movePrevious
    // throws.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), AppError::NoCurrentRecord);
    rs.moveNext();
    EXPECT_EQ(rs.value("Description").toString(), "apple");
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 4);

    Recordset empty = m_db.openRecordset("SELECT * FROM Inventory WHERE Item_Number > ?", {1000});
    // An empty recordset starts with bof and eof both true.
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(errorOf([&] { empty.moveFirst(); }), AppError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.moveNext(); }), AppError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.value("Description"); }), AppError::NoCurrentRecord);
}

TEST_F(DbRecordsetTest, FieldsAreFoundWithoutRegardToCase)
{
    Recordset rs = m_db.openRecordset("SELECT Item_Number, Memo_, Price * 2 AS Double_Price FROM Inventory "
                                      "WHERE Item_Number = ?",
                                      {10});
    // fieldNames keeps the query's spelling and column order, including the computed alias.
    EXPECT_EQ(rs.fieldNames(), (QStringList{"Item_Number", "Memo_", "Double_Price"}));
    // A LONG field reads back as qlonglong.
    EXPECT_EQ(rs.value("ITEM_NUMBER"), QVariant(qlonglong(10)));
    EXPECT_EQ(rs.value(2).toDouble(), 2.5);
    EXPECT_TRUE(rs.hasField("double_price"));
    EXPECT_FALSE(rs.hasField("Description"));
    EXPECT_TRUE(rs.isNull("memo_"));
    // A NULL field makes isNull true, and value() returns an invalid QVariant.
    EXPECT_FALSE(rs.value("Memo_").isValid());
    try {
        rs.value("Nope");
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::ItemNotFound);
        // The description text for ItemNotFound is fixed.
        EXPECT_EQ(e.description(), "Item not found in this collection.");
    }
    // Index 3 is past the three columns and gives ItemNotFound, the same as an unknown name.
    EXPECT_EQ(errorOf([&] { rs.value(3); }), AppError::ItemNotFound);
}

// The lookup key of a field name is its lower case, for plain ASCII names and for any other.
TEST(RecordsetNameKey, IsTheNameInLowerCase)
{
    // The names include an empty one, ASCII punctuation next to the letter range and non-ASCII
    // letters. The key must equal QString::toLower in each case, so ß stays ß and É becomes é.
    for (const QString &name : {u"Item_Number"_qs, u"item_number"_qs, u"ITEM_NUMBER"_qs, u""_qs, u"Price10"_qs,
                                u"[A-Z]@_`{"_qs, u"Größe"_qs, u"ÉTAT_Ñ"_qs, u"Straße_X"_qs}) {
        EXPECT_EQ(RecordsetImpl::nameKey(name), name.toLower()) << name.toStdString();
    }
}

// A field whose name is not plain ASCII is found without regard to case too, and a new row's
// buffer starts with its default.
TEST_F(DbRecordsetTest, FieldsBeyondAsciiAreFoundWithoutRegardToCase)
{
    m_db.executeScript(
        "CREATE TABLE Lager (Nummer LONG, \"Größe\" TEXT(10) COLLATE NOCASE DEFAULT 'XL', \"État\" LONG DEFAULT 3);");
    Recordset rs = m_db.openRecordset("SELECT * FROM Lager");
    rs.addNew();
    // "Grosse" does not find "Größe": only letter case is ignored, not spelling.
    EXPECT_EQ(errorOf([&] { rs.value("Grosse"); }), AppError::ItemNotFound);
    // The addNew buffer holds the declared defaults 'XL' and 3.
    EXPECT_EQ(rs.value("größe").toString(), "XL");
    EXPECT_EQ(rs.value("éTAT").toInt(), 3);
    // Upper-case names find their fields when setting values too.
    rs.setValue("NUMMER", 7);
    rs.setValue("ÉTAT", 4);
    rs.update();
    // The untouched default 'XL' was written, and État was replaced by 4.
    EXPECT_EQ(m_db.scalar("SELECT \"Größe\" || '/' || \"État\" FROM Lager WHERE Nummer = 7").toString(), "XL/4");
}

TEST_F(DbRecordsetTest, PlainOneTableQueriesAreUpdatableAndOthersAreSnapshots)
{
    struct Case {
        const char *sql;
        QVariantList params;
        bool updatable;
        QList<int> items;
    };
    // Only a plain select from one table is updatable. Keywords in any case, a table alias, a
    // quoted table name, a bound value in the select list, a trailing semicolon and a comment all
    // leave it updatable. ORDER BY a column number, DISTINCT, joins, GROUP BY, aggregates, UNION,
    // LIMIT, a subquery, a view and a WHERE that uses an output alias each make a snapshot.
    const Case cases[] = {
        {"SELECT * FROM Inventory", {}, true, {10, 20, 30, 40, 50}},
        {"select item_number from inventory where vendor = ? order by price desc", {1}, true, {30, 50, 10}},
        {"SELECT i.Item_Number, ? AS Tag FROM \"Inventory\" AS i WHERE i.Price < ? ORDER BY i.Item_Number DESC;",
         {"x", 1},
         true,
         {40, 20}},
        {"SELECT Item_Number FROM Inventory WHERE Description LIKE 'W%' -- a comment", {}, true, {10}},
        {"SELECT Item_Number FROM Inventory ORDER BY 1 DESC", {}, false, {50, 40, 30, 20, 10}},
        {"SELECT DISTINCT Item_Number FROM Inventory WHERE Item_Number < 25", {}, false, {10, 20}},
        {"SELECT Item_Number FROM Inventory JOIN Vendor ON V_Number = Vendor WHERE V_Name = ?",
         {"zenith"},
         false,
         {20, 40}},
        {"SELECT Item_Number FROM Inventory, Vendor WHERE V_Number = Vendor AND V_Name = 'Acme' ORDER BY Item_Number",
         {},
         false,
         {10, 30, 50}},
        {"SELECT Vendor AS Item_Number FROM Inventory GROUP BY Vendor", {}, false, {1, 2}},
        {"SELECT count(*) AS Item_Number FROM Inventory", {}, false, {5}},
        {"SELECT Item_Number FROM Inventory WHERE Vendor = 1 UNION SELECT 99", {}, false, {10, 30, 50, 99}},
        {"SELECT Item_Number FROM Inventory ORDER BY Item_Number LIMIT 2", {}, false, {10, 20}},
        {"SELECT Item_Number FROM (SELECT * FROM Inventory) WHERE Vendor = 2", {}, false, {20, 40}},
        {"SELECT Item_Number FROM Cheap ORDER BY Item_Number", {}, false, {10, 20, 40}},
        {"SELECT Item_Number * 1 AS N, Item_Number FROM Inventory WHERE N > 35", {}, false, {40, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset rs = m_db.openRecordset(c.sql, c.params);
        EXPECT_EQ(rs.isUpdatable(), c.updatable);
        EXPECT_EQ(items(rs), c.items);
        // The third argument true forces a read-only recordset, which must still hold the same
        // number of rows.
        Recordset readOnly = m_db.openRecordset(c.sql, c.params, true);
        EXPECT_FALSE(readOnly.isUpdatable());
        EXPECT_EQ(readOnly.recordCount(), c.items.size());
    }
}

TEST_F(DbRecordsetTest, ALargeTableIsWalkedByRowIdBothWays)
{
    // i runs from 1 to 50000 and the item is 50001 - i, so the rows are stored in descending item
    // order: the first stored row is item 50000.
    m_db.executeScript(R"sql(
        CREATE TABLE Big (Item_Number LONG, Description TEXT(40) COLLATE NOCASE);
        CREATE INDEX Big__I_Number ON Big (Item_Number);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
        INSERT INTO Big SELECT 50001 - i, 'Item ' || (50001 - i) FROM n;
    )sql");
    constexpr int Rows = 50000;
    Recordset rs = m_db.openRecordset("SELECT Item_Number, Description FROM Big ORDER BY Item_Number");
    // The ordered query on one table stays updatable and is walked by row id.
    ASSERT_TRUE(rs.isUpdatable());
    EXPECT_EQ(rs.recordCount(), Rows);
    // Rows are read when the cursor reaches them, not when the recordset opens: a change made
    // after the open shows.
    m_db.execute("UPDATE Big SET Description = ? WHERE Item_Number = ?", {"changed after open", 49999});

    int expected = 1;
    for (; !rs.eof(); rs.moveNext(), ++expected) {
        ASSERT_EQ(rs.value("Item_Number").toInt(), expected);
        // The row changed after the open shows its new text when the cursor reaches it.
        if (expected == 49999) {
            EXPECT_EQ(rs.value("Description").toString(), "changed after open");
        }
    }
    // The forward walk ends with expected one past the last item.
    EXPECT_EQ(expected, Rows + 1);
    for (rs.moveLast(); !rs.bof(); rs.movePrevious()) {
        --expected;
        ASSERT_EQ(rs.value("Item_Number").toInt(), expected);
    }
    EXPECT_EQ(expected, 1);

    // openTable returns rows in stored order, which is descending here.
    Recordset table = m_db.openTable("Big");
    EXPECT_EQ(table.recordCount(), Rows);
    // Item 7 was inserted at i = 49994, so its 0-based stored position is 49993, which is Rows -
    // 7.
    ASSERT_TRUE(table.seek("I_Number", 7));
    EXPECT_EQ(table.value("Description").toString(), "Item 7");
    EXPECT_EQ(table.absolutePosition(), Rows - 7); // stored order is descending here
    // The cursor goes on in stored order after the seek, so the next row is item 6.
    table.moveNext();
    EXPECT_EQ(table.value("Item_Number").toInt(), 6);
    // The bound text "item 12345" finds "Item 12345" because the column is NOCASE.
    ASSERT_TRUE(table.findFirst("Description = ?", {"item 12345"}));
    EXPECT_EQ(table.value("Item_Number").toInt(), 12345);
}

TEST_F(DbRecordsetTest, FindsWalkTheRecordsetOrderAndLeaveTheCursorOnNoMatch)
{
    for (const bool snapshot : {false, true}) {
        SCOPED_TRACE(snapshot ? "snapshot" : "keyset");
        // The join makes a snapshot; the plain query is walked by row id.
        Recordset rs = snapshot ? m_db.openRecordset("SELECT Inventory.*, V_Name FROM Inventory "
                                                     "JOIN Vendor ON V_Number = Vendor WHERE Item_Number <> ? "
                                                     "ORDER BY Item_Number",
                                                     {50})
                                : m_db.openRecordset("SELECT * FROM Inventory WHERE Item_Number <> ? "
                                                     "ORDER BY Item_Number",
                                                     {50});
        ASSERT_EQ(rs.isUpdatable(), !snapshot);
        // Leaving out item 50, the vendor 1 rows are 10 and then 30.
        ASSERT_TRUE(rs.findFirst("Vendor = ?", {1}));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 10);
        EXPECT_FALSE(rs.noMatch());
        ASSERT_TRUE(rs.findNext("Vendor = ?", {1}));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 30);
        // Item 50 has vendor 1 but is outside the query's own WHERE.
        EXPECT_FALSE(rs.findNext("Vendor = ?", {1}));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs.value("Item_Number").toInt(), 30);
        // Searching from the end finds 40; searching back from there finds 20, and a further
        // search back finds nothing and stays on 20.
        ASSERT_TRUE(rs.findLast("Vendor = 2"));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 40);
        ASSERT_TRUE(rs.findPrevious("Vendor = 2"));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 20);
        EXPECT_FALSE(rs.findPrevious("Vendor = 2"));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 20);
        // Typed text is bound, quotes and all, and compares without regard to case.
        ASSERT_TRUE(rs.findFirst("Description = ?", {"o'brien's \"BEST\""}));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 30);
        // Text shaped like an injection is just a value: no row matches, and the cursor stays put.
        EXPECT_FALSE(rs.findFirst("Description = ?", {"x' OR '1'='1"}));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 30);
        // A condition can mix SQL with bound values. Item 10 (price 1.25, no memo) is the first
        // match in order.
        EXPECT_TRUE(rs.findFirst("Memo_ IS NULL AND Price > ?", {1}));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 10);

        auto isApple = [](const Recordset &r) { return r.value("Description").toString() == "apple"; };
        // findFirst searches from the start even with the cursor on the last row. findNext then
        // finds no other apple.
        rs.moveLast();
        ASSERT_TRUE(rs.findFirst(isApple));
        EXPECT_EQ(rs.value("Item_Number").toInt(), 20);
        EXPECT_FALSE(rs.findNext(isApple));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs.value("Item_Number").toInt(), 20);
    }
}

TEST_F(DbRecordsetTest, SeekFindsByANamedIndex)
{
    // The table name is found without regard to case.
    Recordset rs = m_db.openTable("inventory");
    ASSERT_TRUE(rs.isUpdatable());
    EXPECT_EQ(items(rs), (QList<int>{10, 20, 30, 40, 50}));
    // An index is named by what follows the table name and the two underscores, so
    // Inventory__I_Number is sought as I_Number.
    ASSERT_TRUE(rs.seek("I_Number", 30));
    EXPECT_EQ(rs.value("Description").toString(), "O'Brien's \"Best\"");
    // The Description index uses the NOCASE field, so "BOLT" finds Bolt.
    ASSERT_TRUE(rs.seek("description", "BOLT"));
    EXPECT_EQ(rs.value("Item_Number").toInt(), 40);
    ASSERT_TRUE(rs.seek("I_Number", "20")); // the key takes the field's type
    EXPECT_EQ(rs.value("Description").toString(), "apple");

    // Unlike a failed find, a failed seek leaves the cursor at eof and sets noMatch.
    EXPECT_FALSE(rs.seek("I_Number", 31));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_TRUE(rs.eof());
    // An unknown index name gives 3800.
    EXPECT_EQ(errorOf([&] { rs.seek("NoSuchIndex", 1); }), 3800);

    Recordset query = m_db.openRecordset("SELECT * FROM Inventory");
    // Only table recordsets can seek; on a query recordset seek fails with 3251.
    EXPECT_EQ(errorOf([&] { query.seek("I_Number", 10); }), 3251);
    EXPECT_EQ(errorOf([&] { m_db.openTable("Nope"); }), AppError::TableNotFound);
}

TEST_F(DbRecordsetTest, AddNewAndEditWriteThroughBoundValues)
{
    Recordset rs = m_db.openRecordset("SELECT Item_Number, Description, Price, Memo_, Price * 2 AS Twice "
                                      "FROM Inventory WHERE Vendor = 1 ORDER BY Item_Number");
    // The vendor 1 rows in order are 10, 30 and 50, so one move lands on 30.
    rs.moveNext(); // on item 30
    rs.addNew();
    EXPECT_TRUE(rs.editing());
    EXPECT_EQ(rs.value("Memo_").toString(), "none"); // the buffer starts with the defaults
    EXPECT_EQ(rs.value("Price").toDouble(), 0.0);
    rs.setValue("item_number", 60);
    rs.setValue("Description", "'; DROP TABLE Inventory; --");
    // The computed column Twice cannot be set (3164), and Vendor is not in the select list
    // (ItemNotFound).
    EXPECT_EQ(errorOf([&] { rs.setValue("Twice", 1); }), 3164);
    EXPECT_EQ(errorOf([&] { rs.setValue("Vendor", 1); }), AppError::ItemNotFound);
    rs.update();
    EXPECT_FALSE(rs.editing());
    // The new row joins the recordset even though its Vendor is NULL and so outside the WHERE.
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.value("Item_Number").toInt(), 30); // the cursor stays where it was
    // The bookmark from lastModified moves the cursor onto the added row.
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("Description").toString(), "'; DROP TABLE Inventory; --");
    EXPECT_EQ(rs.value("Memo_").toString(), "none");
    // Twice is computed from the default price 0, so it is 0 and not NULL.
    EXPECT_TRUE(rs.isNull("Twice") == false);
    EXPECT_EQ(m_db.scalar("SELECT count(*) FROM Inventory").toInt(), 6);

    rs.moveFirst();
    rs.edit();
    rs.setValue("Price", 9.99);
    // An invalid QVariant stores NULL.
    rs.setValue("Memo_", QVariant());
    // While editing, value() reads the buffer, not the stored row.
    EXPECT_EQ(rs.value("Price").toDouble(), 9.99);
    rs.update();
    // The row is read again after update, so Twice is computed from the new price: 19.98.
    EXPECT_EQ(rs.value("Twice").toDouble(), 19.98); // the row is read again
    EXPECT_TRUE(rs.isNull("Memo_"));
    EXPECT_EQ(rs.lastModified(), rs.bookmark());
    EXPECT_EQ(m_db.scalar("SELECT Price FROM Inventory WHERE Item_Number = 10").toDouble(), 9.99);

    rs.edit();
    rs.setValue("Description", "Cancelled");
    // cancelUpdate drops the buffer, and the stored value shows again.
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("Description").toString(), "Widget");
    rs.edit();
    rs.setValue("Description", "Dropped by the move");
    // Moving away while editing drops the edit without saving it.
    rs.moveNext();
    rs.movePrevious();
    EXPECT_EQ(rs.value("Description").toString(), "Widget");

    // After the moves no edit is in progress, so setValue and update both fail with 3020.
    EXPECT_EQ(errorOf([&] { rs.setValue("Description", "x"); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3020);
}

TEST_F(DbRecordsetTest, EditsOfReadOnlyRecordsetsAreRefused)
{
    // DISTINCT makes this a snapshot, while the second recordset is forced read-only.
    Recordset snapshot = m_db.openRecordset("SELECT DISTINCT Vendor FROM Inventory");
    Recordset readOnly = m_db.openRecordset("SELECT * FROM Inventory", {}, true);
    for (Recordset *rs : {&snapshot, &readOnly}) {
        EXPECT_EQ(errorOf([&] { rs->addNew(); }), AppError::ReadOnly);
        EXPECT_EQ(errorOf([&] { rs->edit(); }), AppError::ReadOnly);
        EXPECT_EQ(errorOf([&] { rs->deleteCurrent(); }), AppError::ReadOnly);
    }
    EXPECT_EQ(m_db.scalar("SELECT count(*) FROM Inventory").toInt(), 5);
}

TEST_F(DbRecordsetTest, AddNewOfADuplicateKeyIsRefused)
{
    Recordset rs = m_db.openTable("Inventory");
    rs.addNew();
    rs.setValue("Item_Number", 10);
    EXPECT_EQ(errorOf([&] { rs.update(); }), AppError::DuplicateKey);
    // The refused row is not added to the recordset either.
    EXPECT_EQ(rs.recordCount(), 5);
}

TEST_F(DbRecordsetTest, ADeletedRowStaysCurrentUntilTheCursorMoves)
{
    Recordset rs = m_db.openRecordset("SELECT * FROM Inventory ORDER BY Item_Number");
    rs.moveNext();
    rs.moveNext(); // item 30
    // The deleted row stays current: reading it or deleting it again fails with 3167 until the
    // cursor moves.
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.eof());
    try {
        rs.value("Item_Number");
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 3167);
        EXPECT_EQ(e.description(), "Record is deleted.");
    }
    EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), 3167);
    rs.moveNext();
    EXPECT_EQ(rs.value("Item_Number").toInt(), 40);
    rs.deleteCurrent();
    // Moving back skips the deleted rows 30 and 40 and lands on 20.
    rs.movePrevious();
    EXPECT_EQ(rs.value("Item_Number").toInt(), 20);
    rs.moveLast();
    // The rows left are 10, 20 and 50, so moveLast lands on 50.
    rs.deleteCurrent();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(items(rs), (QList<int>{10, 20}));
    EXPECT_EQ(m_db.scalar("SELECT group_concat(Item_Number) FROM Inventory").toString(), "10,20");

    // A row another connection deleted reads as deleted.
    m_db.execute("DELETE FROM Inventory WHERE Item_Number = 10");
    // Row 10 was deleted by a statement outside the recordset; reaching it reads as a deleted row.
    rs.moveFirst();
    EXPECT_EQ(errorOf([&] { rs.value("Description"); }), 3167);
}

TEST_F(DbRecordsetTest, BookmarksReturnToARow)
{
    // Bookmarks are checked on a keyset recordset and on a DISTINCT snapshot.
    for (const char *sql :
         {"SELECT * FROM Inventory ORDER BY Price", "SELECT DISTINCT * FROM Inventory ORDER BY Price"}) {
        SCOPED_TRACE(sql);
        Recordset rs = m_db.openRecordset(sql);
        rs.moveNext();
        const Recordset::Bookmark mark = rs.bookmark();
        const QVariant item = rs.value("Item_Number");
        rs.moveLast();
        rs.setBookmark(mark);
        EXPECT_EQ(rs.value("Item_Number"), item);
        // A bookmark the recordset never gave out fails with 3159.
        EXPECT_EQ(errorOf([&] { rs.setBookmark(123456); }), 3159);
        rs.moveLast();
        rs.moveNext();
        // At eof there is no row to bookmark.
        EXPECT_EQ(errorOf([&] { rs.bookmark(); }), AppError::NoCurrentRecord);
    }
}

// What a recordset knows of its columns is kept with its statement for the next opening of the
// same query, and read again once the table has changed: a field added meanwhile is there.
TEST_F(DbRecordsetTest, ColumnsAreThoseOfTheTableAsItIsNow)
{
    const QString sqls[] = {"SELECT * FROM Inventory WHERE Item_Number = ?",
                            "SELECT DISTINCT * FROM Inventory WHERE Item_Number = ?"};
    for (const QString &sql : sqls) {
        // The same query text is opened before and after the change, so the second open meets the
        // columns kept from the first.
        Recordset before = m_db.openRecordset(sql, {10});
        EXPECT_FALSE(before.hasField("Added_Field")) << sql.toStdString();
    }
    // Existing rows read the new column's default, 1.5.
    m_db.executeScript("ALTER TABLE Inventory ADD COLUMN Added_Field CURRENCY DEFAULT 1.5;");
    for (const QString &sql : sqls) {
        Recordset after = m_db.openRecordset(sql, {10});
        // There are six fields now, with the added one last.
        EXPECT_EQ(after.fieldNames().size(), 6) << sql.toStdString();
        EXPECT_EQ(after.fieldNames().last(), "Added_Field") << sql.toStdString();
        EXPECT_DOUBLE_EQ(after.value("ADDED_FIELD").toDouble(), 1.5) << sql.toStdString();
    }
    Recordset rows = m_db.openRecordset(sqls[0], {10});
    // The new field can also be written through a keyset recordset.
    rows.edit();
    rows.setValue("added_field", 2.25);
    rows.update();
    EXPECT_DOUBLE_EQ(m_db.scalar("SELECT Added_Field FROM Inventory WHERE Item_Number = 10").toDouble(), 2.25);
}

TEST_F(DbRecordsetTest, RequeryRunsTheQueryAgain)
{
    for (const bool snapshot : {false, true}) {
        SCOPED_TRACE(snapshot ? "snapshot" : "keyset");
        Recordset rs =
            m_db.openRecordset(snapshot ? "SELECT DISTINCT * FROM Inventory WHERE Vendor = ? ORDER BY Item_Number"
                                        : "SELECT * FROM Inventory WHERE Vendor = ? ORDER BY Item_Number",
                               {2});
        EXPECT_EQ(items(rs), (QList<int>{20, 40}));
        m_db.execute("INSERT INTO Inventory (Item_Number, Vendor) VALUES (15, 2)");
        // Moving to the last row first shows that requery resets the cursor.
        rs.moveLast();
        rs.requery();
        // After requery the cursor is back at position 0, the count is 3 and the first row is the
        // new item 15.
        EXPECT_EQ(rs.absolutePosition(), 0);
        EXPECT_EQ(rs.recordCount(), 3);
        EXPECT_EQ(rs.value("Item_Number").toInt(), 15);
        // Item 15 is removed, so the next round starts from the same two rows.
        m_db.execute("DELETE FROM Inventory WHERE Item_Number = 15");
    }
}

} // namespace
