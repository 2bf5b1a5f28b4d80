// The route upload killed at random points: the host gets everything or nothing, never part,
// and both files stay sound. The test runs this executable again as a helper process that does
// one upload, and kills it with SIGKILL.
#include "routeuploadfixture.h"
#include "support/helperprocess.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace tarvonel::test {
namespace {

const char *const HelperRoot = "TARVONEL_ROUTE_CRASH_ROOT";
const char *const HelperTest = "RouteUploadCrashHelper.RunsOneUpload";
constexpr int Orders = 30;
constexpr int LinesPerOrder = 8;

// The helper process: one upload on the installation under $TARVONEL_ROUTE_CRASH_ROOT.
TEST(RouteUploadCrashHelper, RunsOneUpload)
{
    const QString root = qEnvironmentVariable(HelperRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "the crash test's helper process";
    SharedState state;
    state.options = Options();
    state.options.customerStartNumber = 5000;
    state.salesmanNumber = 7;
    state.dataPath = root + "/data/";
    state.remotePath = root + "/host/";
    state.localDatabasePath = state.dataPath + "morvex_remote.mdb";
    state.hostDatabasePath = state.remotePath + "morvex.mdb";
    ScriptedPrompts prompts;
    FixedClock clock;
    RecordingProgress progress;
    std::cout << "START" << std::endl;
    QElapsedTimer timer;
    timer.start();
    const RouteUpload::Result result = RouteUpload(state, prompts, clock, progress).run();
    std::cout << "DONE " << timer.nsecsElapsed() / 1000 << std::endl;
    EXPECT_TRUE(result.committed);
}

class RouteUploadCrashTest : public RouteUploadFixture {
protected:
    // A bigger day on the route: many invoiced orders, each with several lines.
    void SetUp() override
    {
        RouteUploadFixture::SetUp();
        db::Database local = db::Database::open(folders.localDatabasePath());
        db::Transaction transaction(local);
        for (int o = 0; o < Orders; ++o) {
            const int number = 6000 + o;
            insertRow(local, "Invoices",
                      invoice(100 + o, QString("07-%1").arg(100 + o, 6, 10, QChar('0')), number, o % 2 ? 101 : 9000001,
                              o % 3 == 0 ? 1 : 0, 0, 10.0 + o));
            insertRow(local, "Order_Header",
                      order(number, o % 2 ? 101 : 9000001, 100 + o, "2024-03-15 00:00:00", 1, 0, 0));
            for (int l = 1; l <= LinesPerOrder; ++l)
                insertRow(local, "Order_Detail",
                          line(number, l,
                               {{"Item_Number", 1001 + (l % 4)},
                                {"Quantity_Shipped", double(l)},
                                {"Quantity_Ordered", double(l)},
                                {"Price", 1.25},
                                {"Cost", 1.0},
                                {"Sales_Category", 2}}));
        }
        transaction.commit();
    }

    // A fresh copy of the fixture's installation for one run.
    QString copyInstallation(const QString &to)
    {
        for (const char *sub : {"/data", "/host", "/host/Counters"})
            QDir().mkpath(to + sub);
        for (const char *file : {"/data/morvex_remote.mdb", "/host/morvex.mdb", "/host/Counters/LASTNUMBER_INVOICE.INF",
                                 "/host/Counters/LASTNUMBER_AR.INF"})
            EXPECT_TRUE(QFile::copy(folders.root() + file, to + file)) << file;
        return to;
    }

    // Runs the helper on the installation; kills it the given time after the upload started
    // (never when negative). Returns how long the upload took when it was not killed.
    static qint64 runHelper(const QString &root, qint64 killAfterMicroseconds)
    {
        HelperProcess helper(HelperTest, HelperRoot, root);
        EXPECT_TRUE(helper.waitForLine("START")) << helper.output().toStdString();
        if (killAfterMicroseconds >= 0) {
            QThread::usleep(quint64(killAfterMicroseconds));
            helper.kill(); // SIGKILL
            return -1;
        }
        EXPECT_TRUE(helper.waitForFinished());
        EXPECT_EQ(helper.process().exitCode(), 0) << helper.output().toStdString();
        const QByteArray &out = helper.output();
        const qsizetype done = out.indexOf("DONE ");
        return done < 0 ? 0 : out.mid(done + 5, out.indexOf('\n', done) - done - 5).trimmed().toLongLong();
    }

    // Checks one installation after a run: whole upload or none, sound files. Returns whether
    // the upload had reached the host.
    static bool checkAllOrNothing(const QString &root)
    {
        db::Database host = db::Database::open(root + "/host/morvex.mdb");
        db::Database local = db::Database::open(root + "/data/morvex_remote.mdb");
        EXPECT_EQ(host.scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(local.scalar("PRAGMA integrity_check").toString(), "ok");
        const int invoices = host.scalar("SELECT COUNT(*) FROM Invoices_Updated").toInt();
        const int lines = host.scalar("SELECT COUNT(*) FROM item_tracking").toInt();
        const int customers = host.scalar("SELECT COUNT(*) FROM Customer").toInt();
        const int receivables = host.scalar("SELECT COUNT(*) FROM cust_receivables").toInt();
        const int localInvoices = local.scalar("SELECT COUNT(*) FROM Invoices").toInt();
        const int localLines = local.scalar("SELECT COUNT(*) FROM Order_Detail").toInt();
        const int localOrders = local.scalar("SELECT COUNT(*) FROM Order_Header").toInt();
        const double stock = host.scalar("SELECT SUM(inventory_onhand) FROM Inventory").toDouble();
        if (invoices == 0) {
            EXPECT_EQ(lines, 0);
            EXPECT_EQ(customers, 3);
            EXPECT_EQ(receivables, 0);
            EXPECT_EQ(localInvoices, 3 + Orders);
            EXPECT_EQ(localLines, 7 + Orders * LinesPerOrder);
            EXPECT_EQ(localOrders, 4 + Orders);
            EXPECT_DOUBLE_EQ(stock, 190.0);
            return false;
        }
        EXPECT_EQ(invoices, 2 + Orders);
        EXPECT_EQ(lines, 6 + Orders * LinesPerOrder);
        EXPECT_EQ(customers, 4);
        EXPECT_GT(receivables, 2);
        EXPECT_EQ(localInvoices, 0);
        EXPECT_EQ(localLines, 1);
        EXPECT_EQ(localOrders, 1);
        EXPECT_LT(stock, 190.0);
        return true;
    }
};

TEST_F(RouteUploadCrashTest, KilledAtRandomPointsTheHostGetsEverythingOrNothing)
{
    const int runs =
        qEnvironmentVariableIsSet("TARVONEL_CRASH_RUNS") ? qEnvironmentVariableIntValue("TARVONEL_CRASH_RUNS") : 4;
    // One run to the end shows how long an upload takes here.
    const QString whole = copyInstallation(folders.root() + "/whole");
    const qint64 duration = runHelper(whole, -1);
    ASSERT_GT(duration, 0);
    EXPECT_TRUE(checkAllOrNothing(whole));

    int complete = 0;
    for (int run = 0; run < runs; ++run) {
        const QString root = copyInstallation(folders.root() + "/run" + QString::number(run));
        const qint64 killAfter = qint64(QRandomGenerator::global()->bounded(double(duration) * 1.2));
        runHelper(root, killAfter);
        SCOPED_TRACE("run " + std::to_string(run) + " killed after " + std::to_string(killAfter) + " us of " +
                     std::to_string(duration));
        complete += checkAllOrNothing(root) ? 1 : 0;
        QDir(root).removeRecursively();
    }
    std::cout << "[ crash    ] " << runs << " runs killed, " << complete << " had completed, " << runs - complete
              << " left nothing on the host; a whole run takes " << duration << " us\n";
}

} // namespace
} // namespace tarvonel::test
