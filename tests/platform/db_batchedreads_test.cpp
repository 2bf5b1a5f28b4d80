// Keyset recordsets read their rows in batches: what they show equals a plain SELECT of the same
// rows, walking forward, backward and by jumps across batch boundaries, after edits, adds and
// deletes through the recordset and through other statements, and after another connection's
// committed changes; table definitions read once are read again after the schema changes.
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/errorof.h"
#include "support/scratchdatabase.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::db;
using tarvonel::test::errorOf;

namespace {

constexpr int Rows = 300; // several of the largest batches

class DbBatchedReadsTest : public test::ScratchDatabaseTest {
protected:
    void SetUp() override
    {
        createDatabase(R"sql(
            CREATE TABLE Lines (Line_Number LONG, Item TEXT(20) COLLATE NOCASE, Price CURRENCY DEFAULT 0,
                                Quantity DOUBLE DEFAULT 1, Flag BIT DEFAULT 0, Note TEXT(10) COLLATE NOCASE DEFAULT 'new');
            WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 300)
            INSERT INTO Lines (Line_Number, Item, Price, Quantity, Flag, Note)
                SELECT v, 'item ' || v, v * 1.25 + 0.00004, v % 7, v % 2, CASE WHEN v % 5 = 0 THEN NULL ELSE 'n' END FROM n;
        )sql");
    }

    // Every row of a plain SELECT, read in one statement by a snapshot (DISTINCT is never a keyset).
    QList<QVariantList> plain(const QString &columns, const QString &rest)
    {
        QList<QVariantList> rows;
        Recordset rs = m_db.openRecordset("SELECT DISTINCT " + columns + ", rowid AS id_ FROM Lines " + rest);
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList row;
            for (int i = 0; i < rs.fieldNames().size() - 1; ++i)
                row << rs.value(i);
            rows << row;
        }
        return rows;
    }

    static QVariantList current(const Recordset &rs)
    {
        QVariantList row;
        for (int i = 0; i < rs.fieldNames().size(); ++i)
            row << rs.value(i);
        return row;
    }

    static QList<QVariantList> forward(Recordset &rs)
    {
        QList<QVariantList> rows;
        if (rs.recordCount() == 0)
            return rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows << current(rs);
        return rows;
    }

    static QList<QVariantList> backward(Recordset &rs)
    {
        QList<QVariantList> rows;
        if (rs.recordCount() == 0)
            return rows;
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            rows.prepend(current(rs));
        return rows;
    }
};

TEST_F(DbBatchedReadsTest, WalksEqualAPlainSelect)
{
    struct Case {
        const char *columns;
        const char *rest;
        bool readOnly;
    };
    const Case cases[] = {
        {"*", "ORDER BY Line_Number", false},
        {"*", "ORDER BY Line_Number", true},
        {"Line_Number, Price, Note", "WHERE Quantity > 0 ORDER BY Item DESC", true},
        {"Item, Price * Quantity AS Extension, Flag", "ORDER BY Quantity, Line_Number", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.columns) + " " + c.rest);
        const QList<QVariantList> expected = plain(c.columns, c.rest);
        ASSERT_GT(expected.size(), 200);
        Recordset rs = m_db.openRecordset(QString("SELECT %1 FROM Lines %2").arg(c.columns, c.rest), {}, c.readOnly);
        EXPECT_EQ(forward(rs), expected);
        EXPECT_EQ(backward(rs), expected);
        EXPECT_EQ(forward(rs), expected);

        // Jumps by bookmark and position land on the row they name.
        QList<Recordset::Bookmark> marks;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            marks << rs.bookmark();
        for (int i : {0, 150, 63, 64, 65, 299 % int(marks.size()), 1, int(marks.size()) - 1}) {
            rs.setBookmark(marks.at(i));
            EXPECT_EQ(current(rs), expected.at(i)) << i;
            if (i + 1 < marks.size()) {
                rs.moveNext();
                EXPECT_EQ(current(rs), expected.at(i + 1)) << i;
            }
        }
    }
}

TEST_F(DbBatchedReadsTest, EditsAndDeletesThroughTheRecordsetAreSeen)
{
    Recordset rs = m_db.openRecordset("SELECT * FROM Lines ORDER BY Line_Number");
    // Every third row edited while walking; every 50th deleted (in one transaction: one commit).
    Transaction edits(m_db);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int line = rs.value("Line_Number").toInt();
        if (line % 50 == 0) {
            rs.deleteCurrent();
            continue;
        }
        if (line % 3 == 0) {
            rs.edit();
            rs.setValue("Note", QString("edited %1").arg(line));
            rs.setValue("Price", 0.5);
            rs.update();
            EXPECT_EQ(rs.value("Note").toString(), QString("edited %1").arg(line));
        }
    }
    rs.addNew();
    rs.setValue("Line_Number", 1000);
    rs.update();
    edits.commit();
    EXPECT_EQ(forward(rs), plain("*", "ORDER BY rowid"));
    EXPECT_EQ(backward(rs), plain("*", "ORDER BY rowid"));
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("Note").toString(), "new"); // the default
    EXPECT_EQ(rs.value("Price").toDouble(), 0.0);

    // Changes made by other statements of the same connection, also inside a transaction that is
    // then rolled back.
    rs.moveFirst();
    rs.moveNext(); // a batch holds the rows after this one
    m_db.execute("UPDATE Lines SET Item = 'changed' WHERE Line_Number IN (3, 4)");
    rs.moveNext();
    EXPECT_EQ(rs.value("Item").toString(), "changed");
    {
        Transaction transaction(m_db);
        m_db.execute("UPDATE Lines SET Item = 'not kept' WHERE Line_Number = 5");
        rs.moveNext();
        rs.moveNext();
        EXPECT_EQ(rs.value("Item").toString(), "not kept");
    }
    rs.movePrevious();
    rs.moveNext();
    EXPECT_EQ(rs.value("Item").toString(), "item 5");
}

TEST_F(DbBatchedReadsTest, AnotherConnectionsCommittedChangesAreSeen)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "updatable");
        Recordset rs = m_db.openRecordset("SELECT * FROM Lines ORDER BY Line_Number", {}, readOnly);
        rs.moveNext();
        rs.moveNext(); // rows after the third one are held in a batch now
        EXPECT_EQ(rs.value("Line_Number").toInt(), 3);
        {
            Database other = Database::open(m_path);
            other.execute("UPDATE Lines SET Item = ? WHERE Line_Number = 4", {readOnly ? "other ro" : "other"});
            other.execute("DELETE FROM Lines WHERE Line_Number = ?", {readOnly ? 6 : 5}); // the row after 4
            other.execute("INSERT INTO Lines (Line_Number) VALUES (?)", {readOnly ? 2001 : 2000});
        }
        rs.moveNext();
        EXPECT_EQ(rs.value("Item").toString(), readOnly ? "other ro" : "other");
        rs.moveNext();
        EXPECT_EQ(errorOf([&] { rs.value("Item"); }), 3167); // deleted by the other connection
        rs.moveNext();
        EXPECT_EQ(rs.value("Line_Number").toInt(), readOnly ? 7 : 6);
        // A row added elsewhere joins at the next requery, as before.
        const int before = rs.recordCount();
        rs.requery();
        EXPECT_EQ(rs.recordCount(), before); // one deleted, one added
        EXPECT_EQ(forward(rs), plain("*", "ORDER BY Line_Number"));
    }
}

TEST_F(DbBatchedReadsTest, AddNewTakesTheDefaultsOfTheTableAsItIsNow)
{
    Recordset rs = m_db.openRecordset("SELECT * FROM Lines WHERE Line_Number = 1");
    rs.addNew();
    EXPECT_EQ(rs.value("Note").toString(), "new");
    rs.cancelUpdate();

    // A field added by another connection, with its default, is part of the next new row.
    {
        Database other = Database::open(m_path);
        other.execute("ALTER TABLE Lines ADD COLUMN Extra LONG DEFAULT 7");
    }
    rs.requery();
    rs.addNew();
    EXPECT_EQ(rs.value("Extra").toInt(), 7);
    rs.setValue("Line_Number", 900);
    rs.update();
    EXPECT_EQ(m_db.scalar("SELECT Extra FROM Lines WHERE Line_Number = 900").toInt(), 7);

    // And one dropped through this connection is no longer offered.
    m_db.deleteField("Lines", "Extra");
    rs.requery();
    rs.addNew();
    EXPECT_FALSE(rs.hasField("Extra"));
    EXPECT_EQ(rs.value("Note").toString(), "new");
}

TEST_F(DbBatchedReadsTest, ValueKindsFollowTheColumnsAfterTheSchemaChanges)
{
    // A kept statement is prepared again when the table changes; its columns' kinds follow.
    auto read = [&] {
        Recordset rs = m_db.openRecordset("SELECT * FROM Lines WHERE Line_Number = 2", {}, true);
        return current(rs);
    };
    const QVariantList before = read();
    EXPECT_EQ(before.at(2).toDouble(), 2.5); // CURRENCY, rounded to 4 decimals
    m_db.deleteField("Lines", "Item");
    const QVariantList after = read();
    ASSERT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(after.at(1).toDouble(), 2.5);
    EXPECT_EQ(after.at(1).typeId(), QMetaType::Double);
}

} // namespace
