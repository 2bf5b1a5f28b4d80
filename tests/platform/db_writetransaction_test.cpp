// Two copies of the program on one data folder: a write transaction waits for the other copy's
// write to end instead of failing with "locked".
#include "platform/apperror.h"
#include "platform/db/database.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvonel;
using db::Database;
using db::Transaction;

namespace {

TEST(WriteTransaction, WaitsForAnotherCopysWriteInsteadOfFailing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("morvex_remote.mdb");
    {
        Database db = Database::create(path);
        db.execute("CREATE TABLE Order_Detail (Order_Number LONG, Line_Number LONG)");
    }
    Database first = Database::open(path);
    Transaction writing(first);
    first.execute("INSERT INTO Order_Detail VALUES (1, 1)");

    // The second copy adds a line as an add does: reads the order's lines, then writes.
    std::atomic<bool> started{false};
    QString failure;
    std::thread second([&] {
        try {
            Database other = Database::open(path);
            started = true;
            Transaction transaction(other);
            const qint64 last = other.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 2").toLongLong();
            other.execute("INSERT INTO Order_Detail VALUES (2, ?)", {last + 1});
            transaction.commit();
        } catch (const AppError &e) {
            failure = QString::number(e.number()) + ": " + e.description();
        }
    });
    while (!started)
        std::this_thread::yield();
    // Long enough for the second copy to reach its write while the first still holds its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    writing.commit();
    second.join();

    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(first.scalar("SELECT COUNT(*) FROM Order_Detail").toLongLong(), 2);
}

// A file opened read-only still takes transactions (they only read).
TEST(WriteTransaction, ReadOnlyFileKeepsReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("morvex.mdb");
    {
        Database db = Database::create(path);
        db.execute("CREATE TABLE Inventory (Item_Number LONG)");
        db.execute("INSERT INTO Inventory VALUES (7)");
    }
    Database reader = Database::open(path, Database::Mode::ReadOnly);
    Transaction transaction(reader);
    EXPECT_EQ(reader.scalar("SELECT Item_Number FROM Inventory").toLongLong(), 7);
    transaction.commit();
}

} // namespace
