#include "exchange/orderfixture.h"
#include "exchange/sendholds.h"
#include "exchange/transmittedorders.h"
#include "orders/orderrecordlock.h"
#include "orders/storedorders.h"
#include "platform/db/connection.h"
#include "support/helperprocess.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

const char *const OtherCopyVariable = "TARVONEL_PURGE_OTHER_COPY";
const char *const OtherCopyHelper = "PurgeOtherCopyHelper.ChangesOrdersOfTheList";

// Transmitted orders from 2000 on, each with two lines; more than one transaction of the purge takes.
constexpr int SentOrders = 1200;
// What the other copy does meanwhile, to orders that the purge reaches last.
constexpr qint32 SetBackToUnsent = 3150, DeletedElsewhere = 3199;

void addSentOrders(db::Database &local)
{
    db::Transaction transaction(local);
    for (int order = 2000; order < 2000 + SentOrders; ++order) {
        local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                      "VALUES (?, 4711, 1, 0)",
                      {order});
        for (int line = 1; line <= 2; ++line) {
            local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                          "VALUES (?, ?, 1234, 2, 12.5)",
                          {order, line});
        }
    }
    transaction.commit();
}

// Watches the statements a connection begins: counts its transactions, and runs `first` once
// when the first of them begins (the purge has read its list by then and deleted nothing).
struct TransactionWatch {
    int begins = 0;
    std::function<void()> first;

    explicit TransactionWatch(db::Database &db)
    {
        sqlite3_trace_v2(db.connection()->handle, SQLITE_TRACE_STMT, &TransactionWatch::traced, this);
    }

    static int traced(unsigned, void *self, void *statement, void *)
    {
        auto *watch = static_cast<TransactionWatch *>(self);
        const QByteArray sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (sql.trimmed().toUpper().startsWith("BEGIN") && watch->begins++ == 0 && watch->first)
            watch->first();
        return 0;
    }
};

} // namespace

// The helper process of the next test: another copy of the program on the same data folder,
// which sets one sent order back to unsent (Change Status for Multiple Orders) and deletes
// another (Delete Stray Orders), each under the order's hold as those windows take it.
TEST(PurgeOtherCopyHelper, ChangesOrdersOfTheList)
{
    const QStringList paths = qEnvironmentVariable(OtherCopyVariable).split('|');
    if (paths.size() != 2)
        GTEST_SKIP() << "the purge test's helper process";
    db::Database local = db::Database::open(paths[1]);
    {
        OrderRecordLock hold;
        hold.acquire(paths[0], SetBackToUnsent);
        StoredOrders(local).setNotTransmitted({SetBackToUnsent});
    }
    SendHolds holds(paths[0]);
    std::cout << "DELETED " << TransmittedOrders(local).deleteOrder(DeletedElsewhere, holds) << std::endl;
}

// Another copy sets an order back to unsent, and deletes another, after the purge has read its
// list: the order set back keeps its header and every line, the one deleted is not counted.
// The purge commits a few times, not once per order.
TEST(TransmittedOrders, PurgeKeepsOrdersThatAnotherCopyChangedAfterTheListWasRead)
{
    OrderFileFixture f;
    addSentOrders(f.local);
    QByteArray otherCopySaid;
    TransactionWatch watch(f.local);
    watch.first = [&] {
        HelperProcess otherCopy(OtherCopyHelper, OtherCopyVariable,
                                f.folders.dataPath() + '|' + f.folders.localDatabasePath());
        otherCopy.waitForFinished();
        otherCopySaid = otherCopy.output();
    };
    SendHolds holds(f.folders.dataPath());
    const int purged = TransmittedOrders(f.local).purgeTransmitted(holds);
    ASSERT_TRUE(otherCopySaid.contains("DELETED 1\n")) << otherCopySaid.toStdString();

    EXPECT_EQ(purged, SentOrders - 2 + 1); // with 817, sent before; without the two changed
    EXPECT_TRUE(f.hasOrder(SetBackToUnsent));
    EXPECT_EQ(f.status(SetBackToUnsent).toInt(), 0);
    EXPECT_EQ(f.lineCount(SetBackToUnsent), 2);
    EXPECT_FALSE(f.hasOrder(DeletedElsewhere));
    EXPECT_EQ(f.local.scalar("SELECT COUNT(*) FROM Order_Header WHERE Invoice_Number = 1").toInt(), 0);
    EXPECT_EQ(f.local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number >= 2000").toInt(), 2);
    EXPECT_LE(watch.begins, 3);
    EXPECT_TRUE(holds.leftOpen().isEmpty());
}
