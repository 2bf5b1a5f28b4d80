// Snapshots read a query's rows in one statement and show what a keyset over the same query shows;
// statements kept for reuse, however many texts pass through a connection, give what a freshly
// prepared statement gives, after other connections' commits and after the schema changes.
#include "platform/apperror.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/errorof.h"
#include "support/scratchdatabase.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::db;
using tarvonel::test::errorOf;

namespace {

class DbSnapshotTest : public test::ScratchDatabaseTest {
protected:
    void SetUp() override
    {
        // There are 150 rows. Order_Number is 1 + v % 3, giving 1 to 3 with 50 rows each. Every
        // fourth Item is NULL. Quantity runs negative and fractional, and Made cycles through days
        // 1 to 9, so several value types are compared.
        createDatabase(R"sql(
            CREATE TABLE Lines (Order_Number LONG, Line_Number LONG, Item TEXT(20) COLLATE NOCASE,
                                Price CURRENCY DEFAULT 0, Quantity DOUBLE DEFAULT 1, Taxable BIT DEFAULT 0,
                                Made DATETIME);
            CREATE INDEX Lines__Order_Number ON Lines(Order_Number);
            WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 150)
            INSERT INTO Lines (Order_Number, Line_Number, Item, Price, Quantity, Taxable, Made)
                SELECT 1 + v % 3, v, CASE WHEN v % 4 = 0 THEN NULL ELSE 'Item ' || v END, v * 1.25 + 0.00004,
                       v % 7 - 2.5, v % 2, '2024-06-0' || (1 + v % 9) || ' 00:00:00' FROM n;
        )sql");
    }

    // Reads from the current row to the end and leaves the recordset at eof. A second call on the
    // same recordset returns no rows unless it is requeried.
    static QList<QVariantList> rowsOf(Recordset &rs)
    {
        QList<QVariantList> rows;
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList row;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                row << rs.value(i);
            rows << row;
        }
        return rows;
    }
};

TEST_F(DbSnapshotTest, ShowsWhatAKeysetOverTheSameQueryShows)
{
    const struct {
        const char *sql;
        QVariantList params;
    } cases[] = {
        {"SELECT * FROM Lines WHERE Order_Number = ?", {2}},
        {"SELECT Line_Number, Quantity, Price, Item FROM Lines WHERE Order_Number = ? ORDER BY Item DESC", {1}},
        {"SELECT * FROM Lines WHERE Item = ? AND Line_Number > ?", {"ITEM 7", 0}}, // no case
        {"SELECT Price FROM Lines WHERE Order_Number = ?", {99}},                  // no rows
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        // The keyset is read from the same query and parameters and serves as the expected result
        // for the snapshot.
        Recordset keyset = m_db.openRecordset(c.sql, c.params, true);
        Recordset snapshot = m_db.openSnapshot(c.sql, c.params);
        EXPECT_EQ(snapshot.fieldNames(), keyset.fieldNames());
        EXPECT_EQ(snapshot.recordCount(), keyset.recordCount());
        // For the no-rows case both must already be at eof when opened.
        EXPECT_EQ(snapshot.eof(), keyset.eof());
        const QList<QVariantList> expected = rowsOf(keyset);
        const QList<QVariantList> read = rowsOf(snapshot);
        ASSERT_EQ(read.size(), expected.size());
        for (qsizetype i = 0; i < read.size(); ++i)
            for (qsizetype j = 0; j < read[i].size(); ++j) {
                EXPECT_EQ(read[i][j], expected[i][j]) << "row " << i << " column " << j;
                // Types are compared as well as values, so a snapshot returning, say, text where
                // the keyset returns a number fails.
                EXPECT_EQ(read[i][j].typeId(), expected[i][j].typeId()) << "row " << i << " column " << j;
            }
        EXPECT_FALSE(snapshot.isUpdatable());
    }
}

TEST_F(DbSnapshotTest, ReadsTheRowsAsTheyAreWhenOpenedAndAgainAtARequery)
{
    // The rows of Order_Number 3 are 2, 5, 8 and so on, since 1 + v % 3 = 3 when v % 3 = 2. The
    // first row is therefore Line_Number 2, which the other connection then changes.
    Recordset before =
        m_db.openSnapshot("SELECT Line_Number, Item FROM Lines WHERE Order_Number = ? ORDER BY Line_Number", {3});
    {
        // The inner scope closes the second connection before the snapshots are read.
        Database other = Database::open(m_path);
        other.execute("UPDATE Lines SET Item = 'changed' WHERE Line_Number = 2");
        other.execute("INSERT INTO Lines (Order_Number, Line_Number, Item) VALUES (3, 151, 'added')");
    }
    EXPECT_EQ(before.value("Item").toString(), "Item 2"); // read when it was opened
    Recordset after =
        m_db.openSnapshot("SELECT Line_Number, Item FROM Lines WHERE Order_Number = ? ORDER BY Line_Number", {3});
    EXPECT_EQ(after.value("Item").toString(), "changed");
    EXPECT_EQ(after.recordCount(), before.recordCount() + 1);
    // After requery the old snapshot reads the current rows, matching one freshly opened.
    before.requery();
    EXPECT_EQ(rowsOf(before), rowsOf(after));

    EXPECT_EQ(errorOf([&] { before.edit(); }), AppError::ReadOnly);
    EXPECT_EQ(errorOf([&] { before.addNew(); }), AppError::ReadOnly);
}

TEST_F(DbSnapshotTest, KeptStatementsStayTrueBeyondTheirBound)
{
    const std::shared_ptr<Connection> connection = m_db.connection();
    const QString hot = "SELECT Item, Price FROM Lines WHERE Line_Number = ?";
    auto read = [&] {
        Recordset rs = m_db.openSnapshot(hot, {5});
        return rowsOf(rs);
    };
    const QList<QVariantList> first = read();
    // Many more texts than are kept pass through, with the hot one read between them.
    for (int i = 0; i < Connection::MaxKeptStatements * 2; ++i) {
        EXPECT_EQ(m_db.scalar(QString("SELECT %1 + count(*) FROM Lines WHERE Line_Number = ?").arg(i), {1}).toInt(),
                  i + 1);
        if (i % 50 == 0) {
            EXPECT_EQ(read(), first);
        }
    }
    // However many texts passed through, the connection never keeps more than its bound.
    EXPECT_LE(connection->keptStatements(), Connection::MaxKeptStatements);

    // Another connection's commit and a change to the table are seen by the kept statement.
    {
        Database other = Database::open(m_path);
        other.execute("UPDATE Lines SET Price = 9.5 WHERE Line_Number = 5");
    }
    EXPECT_EQ(read().at(0).at(1).toDouble(), 9.5);
    m_db.execute("ALTER TABLE Lines RENAME COLUMN Item TO Item_Name");
    // After the rename, the kept statement for the hot query must fail rather than return stale
    // results. Renaming the column back makes it work again.
    EXPECT_NE(errorOf([&] { read(); }), 0);
    m_db.execute("ALTER TABLE Lines RENAME COLUMN Item_Name TO Item");
    EXPECT_EQ(read().at(0).at(0).toString(), "Item 5");
}

} // namespace
