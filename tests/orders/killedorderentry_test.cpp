// A copy of the program killed (kill -9) while it takes order numbers and stores orders leaves a
// sound database, no line without its order, the units of a limited special matching the lines
// that took them, and a whole order counter that is never behind the stored orders. The test runs
// this executable again as a helper process that enters orders as the order screen does (new
// order header, held; lines through the line adder), and kills it at random points.
#include "lineentryfixture.h"
#include "orders/lineadder.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderpricing.h"
#include "orders/orderrecordlock.h"
#include "support/helperprocess.h"

#include <QRandomGenerator>
#include <QThread>
#include <iostream>

namespace tarvonel::test {
namespace {

const char *const HelperData = "TARVONEL_KILLED_ENTRY_DATA";
const char *const HelperTest = "KilledOrderEntryHelper.EntersOrders";
constexpr int HelperOrders = 500; // the helper stops by itself after this many orders

// The helper process: orders for customer 101 on the data folder $TARVONEL_KILLED_ENTRY_DATA,
// each a new header and then lines added and merged, one after another until killed. "STORED"
// goes out once the first line of the run is stored.
TEST(KilledOrderEntryHelper, EntersOrders)
{
    const QString dataPath = qEnvironmentVariable(HelperData);
    if (dataPath.isEmpty())
        GTEST_SKIP() << "the kill test's helper process";
    TestServices t;
    t.state.options = Options();
    t.state.options.addToExistingLine = true;
    t.state.dataPath = dataPath;
    t.state.localDatabasePath = dataPath + "morvex_remote.mdb";
    t.state.salesmanNumber = 7;
    CategoryTables tables;
    OrderContext context(t.state, tables, t.clock);
    context.load();
    context.startupBuilds();
    OpenOrder order(context, t.prompts, t.clock);
    order.setCounterPause(std::chrono::milliseconds(0));
    OrderPricing pricing(context, order, t.prompts);
    LineAdder adder(context, order, pricing, t.prompts);

    bool reported = false;
    for (int n = 0; n < HelperOrders; ++n) {
        ASSERT_TRUE(context.getCust(101));
        OrderRecordLock hold;
        ASSERT_TRUE(order.createOrderHeader(context.rstCustomer(), false, hold));
        pricing.loadCustomer();
        // Cola twice (the second merges), the candy of the limited special, cigarettes by the
        // carton, a lighter.
        const std::pair<qint64, double> lines[] = {{1001, 2}, {1002, 1}, {1003, 1}, {1001, 1}, {13, 4}};
        for (const auto &[item, quantity] : lines) {
            ASSERT_TRUE(context.itemSource().findItem(item));
            LineAdder::Request request;
            request.itemNumber = item;
            request.quantity = quantity;
            request.mergeIntoExisting = true;
            ASSERT_TRUE(adder.addNewItem(request).stored()) << item << " " << t.prompts.texts().join('|').toStdString();
            if (!reported) {
                std::cout << "STORED" << std::endl;
                reported = true;
            }
        }
        order.clear();
    }
}

class KilledOrderEntryTest : public LineEntryFixture {
protected:
    // Runs the helper on the fixture's data folder and kills it the given time after its first
    // line was stored.
    void runAndKill(qint64 killAfterMicroseconds)
    {
        HelperProcess helper(HelperTest, HelperData, folders.dataPath());
        ASSERT_TRUE(helper.waitForLine("STORED")) << helper.output().toStdString();
        QThread::usleep(quint64(killAfterMicroseconds));
        helper.kill();
        // Killed, not ended by itself with a failure.
        EXPECT_EQ(helper.process().exitStatus(), QProcess::CrashExit) << helper.output().toStdString();
    }

    // How much the killed copies stored.
    QString ordersAndLines()
    {
        db::Database db = local();
        return QString("%1 orders, %2 lines, %3 units of the special taken")
            .arg(db.scalar("SELECT COUNT(*) FROM Order_Header").toLongLong())
            .arg(db.scalar("SELECT COUNT(*) FROM Order_Detail").toLongLong())
            .arg(db.scalar("SELECT COALESCE(SUM(Quantity_Ordered), 0) FROM Order_Detail WHERE Item_Number = 1002 "
                           "AND Price = 15")
                     .toDouble());
    }

    // What must hold wherever the kill landed.
    void checkSound(double specialUnits)
    {
        db::Database db = local();
        EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number NOT IN "
                            "(SELECT Order_Number FROM Order_Header)")
                      .toLongLong(),
                  0);
        // Each line of the special's candy took its units with it, in the same transaction.
        const double taken = db.scalar("SELECT COALESCE(SUM(Quantity_Ordered), 0) FROM Order_Detail "
                                       "WHERE Item_Number = 1002 AND Price = 15")
                                 .toDouble();
        EXPECT_DOUBLE_EQ(unitsLimit() + taken, specialUnits);
        // The merge and the new line of one order are never both there: cola is one line.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT Order_Number FROM Order_Detail WHERE Item_Number = 1001 "
                            "GROUP BY Order_Number HAVING COUNT(*) > 1)")
                      .toLongLong(),
                  0);

        const QString counterPath = CounterFile::localOrderPath(folders.dataPath());
        EXPECT_EQ(QFileInfo(counterPath).size(), CounterFile::RecordLength);
        const qint64 highest = db.scalar("SELECT MAX(Order_Number) FROM Order_Header").toLongLong();
        EXPECT_GT(highest, 1000) << "nothing was stored before the kill";
        EXPECT_GE(CounterFile::read(counterPath), highest);
    }
};

TEST_F(KilledOrderEntryTest, KilledAtRandomPointsLeavesSoundOrdersAndCounter)
{
    // TARVONEL_KILL_ROUNDS runs more rounds by hand.
    const int rounds =
        qEnvironmentVariableIsSet("TARVONEL_KILL_ROUNDS") ? qEnvironmentVariableIntValue("TARVONEL_KILL_ROUNDS") : 4;
    for (int round = 0; round < rounds; ++round) {
        const qint64 killAfter = QRandomGenerator::global()->bounded(350000);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(killAfter) +
                     " us after the first line");
        // Every round the special has ten more units to give (it starts with ten).
        local().execute("UPDATE Inventory_Specials SET Units_Limit = Units_Limit + 10");
        runAndKill(killAfter);
        checkSound(10.0 * (round + 2));
        if (HasFatalFailure())
            return;
    }
    std::cout << "[ killed   ] " << rounds << " rounds: " << ordersAndLines().toStdString() << "\n";
    // The next copy goes on: a new order takes a number past every stored one.
    const qint64 highest = local().scalar("SELECT MAX(Order_Number) FROM Order_Header").toLongLong();
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    EXPECT_GT(screen->order().currentOrder(), highest);
    EXPECT_TRUE(add(*screen, 1001, 1));
}

} // namespace
} // namespace tarvonel::test
