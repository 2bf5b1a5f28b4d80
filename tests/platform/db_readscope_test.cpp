// A scope of reads locks the file once for its reads and gives the lock back at its end; whatever
// is not a plain read (a write, a transaction, an attachment) runs as it would without the scope,
// and what it writes is committed then, seen by another connection before the scope ends.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/scratchdatabase.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel::db;

namespace {

class DbReadScopeTest : public tarvonel::test::ScratchDatabaseTest {
protected:
    void SetUp() override
    {
        createDatabase(R"sql(
            CREATE TABLE Lines (Order_Number LONG, Line_Number LONG, Item TEXT(20));
            WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 40)
            INSERT INTO Lines SELECT 1 + v % 2, v, 'Item ' || v FROM n;
        )sql");
        m_other = Database::open(m_path);
    }

    QList<QVariantList> linesOf(int order)
    {
        QList<QVariantList> lines;
        Recordset rs = m_db.openSnapshot("SELECT * FROM Lines WHERE Order_Number = ?", {order});
        for (; !rs.eof(); rs.moveNext())
            lines << QVariantList{rs.value(0), rs.value(1), rs.value(2)};
        return lines;
    }

    qint64 countIn(Database &db, const char *where = "1")
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM Lines WHERE ") + where).toLongLong();
    }

    // Another connection writes a line: it can only while no read of ours holds the file.
    void otherWrites(int line) { m_other.execute("INSERT INTO Lines VALUES (9, ?, 'other')", {line}); }

    Database m_other;
};

TEST_F(DbReadScopeTest, ReadsAsWithoutItAndLeavesTheFileFreeAtItsEnd)
{
    const QList<QVariantList> outside = linesOf(2);
    {
        ReadScope reads(m_db);
        EXPECT_EQ(linesOf(2), outside);
        Recordset keyset = m_db.openRecordset("SELECT * FROM Lines WHERE Order_Number = ?", {1}, true);
        EXPECT_EQ(keyset.recordCount(), 20);
        EXPECT_FALSE(m_db.inTransaction());
        // Reads of the schema (a keyset reads the table's fields) keep the shared read open.
        Recordset table = m_db.openRecordset("SELECT * FROM Lines WHERE Line_Number = ?", {5});
        table.edit();
        m_db.scalar("PRAGMA main.schema_version");
        EXPECT_TRUE(m_db.connection()->readScopeOpen);
        m_db.scalar("PRAGMA main.user_version = 0"); // a pragma that sets a value does not
        EXPECT_FALSE(m_db.connection()->readScopeOpen);
    }
    otherWrites(100); // no lock is left behind
    EXPECT_EQ(countIn(m_db, "Order_Number = 9"), 1);
}

TEST_F(DbReadScopeTest, WhatIsNotAPlainReadEndsTheSharedReadAndIsCommittedAtOnce)
{
    struct Case {
        const char *what;
        std::function<void(Database &)> step;
    };
    const Case cases[]{
        {"a statement that writes",
         [](Database &db) { db.execute("UPDATE Lines SET Item = 'changed' WHERE Line_Number = 3"); }},
        {"a transaction begun and committed",
         [](Database &db) {
             Transaction t(db);
             db.execute("UPDATE Lines SET Item = 'changed' WHERE Line_Number = 3");
             t.commit();
         }},
        {"a script", [](Database &db) { db.executeScript("UPDATE Lines SET Item = 'changed' WHERE Line_Number = 3"); }},
        {"the reads ended by hand",
         [](Database &db) {
             db.endReads();
             db.execute("UPDATE Lines SET Item = 'changed' WHERE Line_Number = 3");
         }},
    };
    int line = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_db.execute("UPDATE Lines SET Item = 'Item 3' WHERE Line_Number = 3");
        ReadScope reads(m_db);
        EXPECT_EQ(countIn(m_db, "Item = 'changed'"), 0); // the shared read has begun
        c.step(m_db);
        // Seen by another connection, and the file is free for it, before the scope has ended.
        EXPECT_EQ(countIn(m_other, "Item = 'changed'"), 1);
        otherWrites(++line);
        EXPECT_EQ(countIn(m_db, "Order_Number = 9"), line - 200); // reads go on, as they are now
    }
}

TEST_F(DbReadScopeTest, InsideATransactionItJoinsItAndEndsNothing)
{
    {
        Transaction t(m_db);
        m_db.execute("DELETE FROM Lines WHERE Order_Number = 1");
        {
            ReadScope reads(m_db);
            EXPECT_EQ(countIn(m_db), 20);
        }
        EXPECT_TRUE(m_db.inTransaction());
    } // rolled back
    EXPECT_EQ(countIn(m_db), 40);
}

TEST_F(DbReadScopeTest, AFileCanBeAttachedInsideIt)
{
    const QString otherPath = m_temp.filePath("other.mdb");
    Database::create(otherPath).executeScript("CREATE TABLE Extra (A LONG); INSERT INTO Extra VALUES (7);");
    ReadScope reads(m_db);
    EXPECT_EQ(countIn(m_db), 40);
    m_db.attach(otherPath, "x");
    EXPECT_EQ(m_db.scalar("SELECT A FROM x.Extra").toInt(), 7);
    m_db.detach("x");
}

} // namespace
