#include "exchange/deliveryjournal.h"
#include "exchange/localdatainuse.h"
#include "exchange/orderfingerprint.h"
#include "exchange/orderfixture.h"
#include "exchange/ordersend.h"
#include "exchange/ordertransports.h"
#include "exchange/routeday.h"
#include "exchange/senddestination.h"
#include "exchange/sendholds.h"
#include "exchange/transmittedorders.h"
#include "exchange/updaterefusal.h"
#include "orders/orderrecordlock.h"
#include "support/errorof.h"
#include "support/filesizelimit.h"
#include "support/helperprocess.h"
#include "support/processrecordlock.h"
#include "support/softopenfilelimit.h"
#include "support/testservices.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sys/resource.h>
#include <thread>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// Transports that record what they were handed and answer as told, as their windows do: a
// good transfer says it delivered the file, then the window waits (afterDelivery) until it is
// closed. duringSend runs while the file is on its way.
struct RecordingTransports : OrderTransports {
    bool succeed = true;
    QStringList calls;
    QByteArray fileAtSend;
    QString dataPath; // where an FTP send finds its file
    std::function<void()> duringSend;
    std::function<void()> afterDelivery;

    bool transmitOrderFile(const QString &path, const Delivered &delivered) override
    {
        calls << "dial-up " + path;
        return transfer(path, delivered);
    }
    bool ftpOrderFile(const QString &fileName, const Delivered &delivered) override
    {
        calls << "ftp " + fileName;
        return transfer(dataPath + fileName, delivered);
    }
    bool transfer(const QString &path, const Delivered &delivered)
    {
        fileAtSend = OrderFileFixture::readFile(path);
        if (duringSend)
            duringSend();
        if (succeed) {
            delivered();
            if (afterDelivery)
                afterDelivery();
        }
        return succeed;
    }
    void showProgress(const QString &text) override { calls << "progress " + text; }
};

// The fixture's field payment is route work: a send outside route-sales mode leaves such data to
// the copy whose route day it is (Send.RouteDayOnFileRefusesTheSend). The other sends run on the
// data without it.
void dropRouteWork(OrderFileFixture &f)
{
    f.local.execute("DELETE FROM Order_Header WHERE Wand_Order <> 0");
}

struct Send : ::testing::Test {
    OrderFileFixture f;
    TestServices t;
    SendDestination destination{t.state};
    RecordingTransports transports;

    void SetUp() override
    {
        t.state.dataPath = f.folders.dataPath();
        t.state.outputPath = f.folders.outputPath();
        t.state.localDatabasePath = f.folders.localDatabasePath();
        t.state.salesmanNumber = 7;
        t.state.ftpSite = "ftp.example.net";
        t.state.options.overrideOtherFields = false;
        t.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        transports.dataPath = f.folders.dataPath();
        dropRouteWork(f);
    }
    OrderSend run()
    {
        OrderSend send(t.state, t.services(), destination, transports);
        send.run();
        return send;
    }
};

// A send fixture of its own for each case of a table, exporting to the output folder.
struct ExportSend : Send {
    ExportSend()
    {
        SetUp();
        t.state.exportMode = true;
    }
    void TestBody() override {}

    // A refused send: nothing written, sent or marked; `unsent` orders as before.
    void expectNothingSent(const OrderSend &send, qint64 unsent)
    {
        EXPECT_TRUE(send.noOrders);
        EXPECT_EQ(OrderFileWriter::unsentCount(f.local), unsent);
        EXPECT_TRUE(QDir(f.folders.outputPath()).isEmpty());
        EXPECT_TRUE(transports.calls.isEmpty());
        EXPECT_EQ(f.status(815).toInt(), 0);
    }
};

const QString kFile = "000007.0.20240305.140709.rmt";

// Adds `count` unsent orders of customer 4711, numbered from 1000, each with one line.
void addUnsentOrders(db::Database &local, int count)
{
    db::Transaction transaction(local);
    for (int order = 1000; order < 1000 + count; ++order) {
        local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                      "VALUES (?, 4711, 0, 0)",
                      {order});
        local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                      "VALUES (?, 1, 1234, 2, 12.5)",
                      {order});
    }
    transaction.commit();
}

const char *const OpenFilesVariable = "TARVONEL_SEND_OPEN_FILE_LIMIT";
const char *const OpenFilesHelper = "SendOpenFilesHelper.SendsUnderALowHardLimit";

} // namespace

// Each order a send holds keeps its lock file open until the order is marked. A send of more
// orders than the soft limit of open files goes through whole, and so does their purge.
TEST_F(Send, MoreOrdersThanTheSoftOpenFileLimitAreSentAndPurged)
{
    addUnsentOrders(f.local, 300);
    t.state.exportMode = true;
    SoftOpenFileLimit limit(200);
    t.prompts.answer(Prompts::Answer::Yes);
    OrderSend send = run();
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].title.toStdString(), "Export Orders") << t.prompts.shown[1].text.toStdString();
    EXPECT_EQ(send.totalSent, 303);
    EXPECT_EQ(
        f.local.scalar("SELECT COUNT(*) FROM Order_Header WHERE Order_Number >= 1000 AND Invoice_Number = 1").toInt(),
        300);

    SendHolds holds(f.folders.dataPath());
    EXPECT_EQ(TransmittedOrders(f.local).purgeTransmitted(holds), 304); // with 817, sent before
    EXPECT_EQ(f.local.scalar("SELECT COUNT(*) FROM Order_Header WHERE Order_Number >= 1000").toInt(), 0);
}

// The helper process of the next test: its hard limit of open files, which it cannot raise
// again, leaves room for fewer holds than it has unsent orders. Prints the message shown and
// what the send left.
TEST(SendOpenFilesHelper, SendsUnderALowHardLimit)
{
    const QString spare = qEnvironmentVariable(OpenFilesVariable);
    if (spare.isEmpty())
        GTEST_SKIP() << "the open-file limit test's helper process";
    OrderFileFixture f;
    dropRouteWork(f);
    addUnsentOrders(f.local, 300);
    TestServices t;
    t.state.dataPath = f.folders.dataPath();
    t.state.outputPath = f.folders.outputPath();
    t.state.localDatabasePath = f.folders.localDatabasePath();
    t.state.salesmanNumber = 7;
    t.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    SendDestination destination(t.state);
    RecordingTransports transports;
    transports.dataPath = f.folders.dataPath();
    t.prompts.answer(Prompts::Answer::Yes);
    {
        const rlim_t limit = rlim_t(QDir("/proc/self/fd").count() + spare.toInt());
        rlimit files{limit, limit};
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
        OrderSend send(t.state, t.services(), destination, transports);
        send.run();
        std::cout << "NOORDERS " << send.noOrders << '\n';
    }
    std::cout << "PROMPTS " << t.prompts.shown.size() << '\n';
    std::cout << "TITLE " << t.prompts.shown.back().title.toStdString() << '\n'
              << "TEXT " << t.prompts.shown.back().text.toStdString() << '\n'
              << "TRANSFERS " << transports.calls.size() << '\n'
              << "FILES " << QDir(f.folders.dataPath()).entryList({"*.rmt"}, QDir::Files).size() << '\n'
              << "UNSENT " << OrderFileWriter::unsentCount(f.local) << '\n'
              << "EMPTY " << f.hasOrder(819) << std::endl;
}

// Where the system lets the send hold fewer orders than wait to be sent, it says so before it
// deletes or writes anything, instead of failing midway.
TEST(SendOpenFiles, MoreOrdersThanCanBeHeldAreRefusedBeforeAnythingIsWritten)
{
    HelperProcess helper(OpenFilesHelper, OpenFilesVariable, QString::number(SendHolds::SpareFiles + 100));
    ASSERT_TRUE(helper.waitForFinished());
    const QMap<QByteArray, QByteArray> said = saidLines(helper.output());
    ASSERT_TRUE(said.contains("UNSENT")) << helper.output().toStdString();
    EXPECT_EQ(said.value("PROMPTS"), "2");
    EXPECT_EQ(said.value("TITLE").toStdString(), "Send Orders");
    EXPECT_TRUE(said.value("TEXT").startsWith("304 unsent orders are more than one send can hold open on this "
                                              "computer (at most "))
        << said.value("TEXT").toStdString();
    EXPECT_TRUE(said.value("TEXT").endsWith("). Nothing was sent and no order was changed. Ask for the computer's "
                                            "limit on open files (ulimit -n) to be raised, then send again."));
    EXPECT_EQ(said.value("NOORDERS"), "1");
    EXPECT_EQ(said.value("TRANSFERS"), "0");
    EXPECT_EQ(said.value("FILES"), "0");
    EXPECT_EQ(said.value("UNSENT"), "304");
    EXPECT_EQ(said.value("EMPTY"), "1"); // the clean-up before a dial-up send did not run either
}

TEST_F(Send, ExportToTheOutputFolderMarksOnlyTheOrdersWritten)
{
    t.state.exportMode = true;
    t.prompts.answer(Prompts::Answer::Yes);
    // The orders are marked before the closing box waits, and their holds end with that.
    QStringList holdFilesAtTheBox = {"not shown"};
    t.prompts.onShown = [&](const ScriptedPrompts::Shown &shown) {
        if (shown.title == "Export Orders")
            holdFilesAtTheBox = QDir(f.folders.dataPath() + "Locks").entryList(QDir::Files);
    };
    OrderSend send = run();
    t.prompts.onShown = nullptr;
    EXPECT_EQ(holdFilesAtTheBox, QStringList());
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[0].title, "Send Orders");
    EXPECT_EQ(t.prompts.shown[0].text, "You are about to export order(s) and update status to 'Transmitted'.\r\n\r\n"
                                       "Destination: " +
                                           f.folders.outputPath() + "\r\n\r\nDo you wish to proceed ?");
    EXPECT_EQ(t.prompts.shown[1].title, "Export Orders");
    EXPECT_EQ(t.prompts.shown[1].text,
              "Process complete. Total orders exported: 3\r\n\r\n1 order(s) not sent and not marked transmitted: the "
              "customer is not in the local customer list (order 818 (customer 9999)).");
    EXPECT_EQ(send.myFile, kFile);
    EXPECT_EQ(send.totalSent, 3);
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.outputPath() + kFile), OrderFileFixture::golden("orders_short.rmt"));
    EXPECT_TRUE(transports.calls.isEmpty());
    for (qint64 sent : {815, 816, 817, 819})
        EXPECT_EQ(f.status(sent).toInt(), 1) << sent;
    EXPECT_EQ(f.status(818).toInt(), 0); // customer missing: left unsent
    EXPECT_TRUE(f.status(820).isNull());
}

// Outside route-sales mode the data may hold a route day that another copy of the program began
// after this one started: today's update, or route work (here a field payment, or an invoiced
// order). Its orders are the truck's: the send says so before it asks, or, when the day begins
// while it asks, after the answer; nothing is written or marked, nothing removed. Yesterday's day
// is over: its orders go to the office.
TEST(SendRouteDay, RouteDayOnFileRefusesTheSend)
{
    const QString begunElsewhere =
        "The route day was begun in another copy of the program.\r\n\r\nExit and start the program again.";
    struct Case {
        const char *name;
        std::function<void(Send &)> before;      // on the data before the button
        std::function<void(Send &)> whileAsking; // on the data while the confirmation waits
        QStringList titles;
    };
    const auto recordDay = [](int daysAgo) {
        return [daysAgo](Send &s) {
            db::Database other = db::Database::open(s.f.folders.localDatabasePath());
            RouteDay::record(other, s.t.clock.now().addDays(-daysAgo).addSecs(-3600));
        };
    };
    const auto payment = [](Send &s) {
        s.f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                          "VALUES (821, 4711, 0, 1)");
    };
    const QList<Case> cases = {
        {"a field payment", payment, {}, {"Send Orders"}},
        {"an invoiced order",
         [](Send &s) { s.f.local.execute("UPDATE Order_Header SET Invoice_Number = 42 WHERE Order_Number = 819"); },
         {},
         {"Send Orders"}},
        {"today's route day", recordDay(0), {}, {"Send Orders"}},
        {"today's route day begun while the send asks", {}, recordDay(0), {"Send Orders", "Send Orders"}},
        {"yesterday's route day", recordDay(1), {}, {"Send Orders", "Export Orders"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportSend s;
        if (c.before)
            c.before(s);
        const qint64 unsent = OrderFileWriter::unsentCount(s.f.local);
        s.t.prompts.onShown = [&](const ScriptedPrompts::Shown &) {
            if (c.whileAsking && s.t.prompts.shown.size() == 1)
                c.whileAsking(s);
        };
        s.t.prompts.answer(Prompts::Answer::Yes);
        const OrderSend send = s.run();
        EXPECT_EQ(s.t.prompts.titles(), c.titles);
        const bool refused = c.titles.last() == "Send Orders";
        if (!refused)
            continue;
        EXPECT_EQ(s.t.prompts.texts().last(), begunElsewhere);
        s.expectNothingSent(send, unsent);
        EXPECT_TRUE(s.f.hasOrder(819));
    }
}

// Another connection holds the local data exclusively (a route upload holds it for its whole run)
// while today's route day, begun in another copy, is on file. The send cannot read the data to
// tell whether the orders are the truck's: it refuses, says the data is in use and to try again,
// and nothing is written or marked, whether the data is held when the button is pressed or from
// the confirmation on.
TEST(SendRouteDay, DataHeldByAnotherConnectionRefusesTheSend)
{
    struct Case {
        const char *name;
        bool heldAtPress; // else taken while the confirmation waits
        QStringList titles;
    };
    const QList<Case> cases = {
        {"held when pressed", true, {"Send Orders"}},
        {"held from the confirmation on", false, {"Send Orders", "Send Orders"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportSend s;
        const qint64 unsent = OrderFileWriter::unsentCount(s.f.local);
        // The other copy's update begins the route day; then the data is held.
        std::optional<ProcessRecordLock> held;
        const auto beginDayThenHold = [&] {
            {
                db::Database other = db::Database::open(s.f.folders.localDatabasePath());
                RouteDay::record(other, s.t.clock.now().addSecs(-60));
            }
            held.emplace(s.f.folders.localDatabasePath());
        };
        if (c.heldAtPress)
            beginDayThenHold();
        s.t.prompts.onShown = [&](const ScriptedPrompts::Shown &) {
            if (!held)
                beginDayThenHold();
        };
        s.t.prompts.answer(Prompts::Answer::Yes);
        const OrderSend send = s.run();
        held.reset();
        EXPECT_EQ(s.t.prompts.titles(), c.titles);
        EXPECT_EQ(s.t.prompts.texts().last(), LocalDataInUse::Text);
        s.expectNothingSent(send, unsent);
    }
}

// The update's refusal cannot read data another connection holds: it refuses with the same box.
TEST(SendRouteDay, DataHeldByAnotherConnectionRefusesTheUpdate)
{
    OrderFileFixture f;
    TestServices t;
    t.state.dataPath = f.folders.dataPath();
    t.state.localDatabasePath = f.folders.localDatabasePath();
    ProcessRecordLock held(f.folders.localDatabasePath());
    EXPECT_TRUE(UpdateRefusal::refuseShown(t.state, t.prompts, t.clock.today()));
    EXPECT_EQ(t.prompts.texts(), QStringList({LocalDataInUse::Text}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Update Data"}));
}

// The clean-up before a send removes an earlier order file only when it could take the file's
// lock itself: a file another send holds, or one it cannot open or test, stays.
TEST(SendHolds, OnlyAnOrderFileLockedHereCountsAsFree)
{
    QTemporaryDir folder;
    const QString free = folder.filePath("000007.0.20240305.140709.rmt");
    const QString held = folder.filePath("000007.0.20240305.140710.rmt");
    const QString unopenable = folder.filePath("000007.0.20240305.140711.rmt");
    for (const QString &path : {free, held}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(folder.filePath("folder"), unopenable));
    ProcessRecordLock otherSend(held);
    EXPECT_FALSE(SendHolds::fileHeld(folder.filePath("missing.rmt")));
    EXPECT_FALSE(SendHolds::fileHeld(free));
    EXPECT_TRUE(SendHolds::fileHeld(held));
    EXPECT_TRUE(SendHolds::fileHeld(unopenable));
}

TEST_F(Send, ConfirmationNamesTheDestination)
{
    struct Case {
        bool sendOverride, exportMode, ftp;
        QString title, text;
    };
    const QString out = f.folders.outputPath();
    const Case cases[] = {
        {true, false, true, "Send Orders Via Internet",
         "OVERRIDE - You are about to send order(s) and update status to 'Transmitted'.\r\n\r\nINTERNET FTP "
         "Destination: ftp.example.net\r\n\r\nDo you wish to proceed ?"},
        {true, false, false, "Send Orders",
         "OVERRIDE - You are about to export order(s) and update status to 'Transmitted'.\r\n\r\nDestination: " + out +
             "\r\n\r\nDo you wish to proceed ?"},
        {false, false, false, "Send Orders",
         "You are about to dial-up/transmit your order(s). Do you wish to proceed ?"},
        {false, true, false, "Send Orders",
         "You are about to export order(s) and update status to 'Transmitted'.\r\n\r\nDestination: " + out +
             "\r\n\r\nDo you wish to proceed ?"},
    };
    for (const Case &c : cases) {
        t.prompts.clear();
        t.state.options.sendOverride = c.sendOverride;
        t.state.exportMode = c.exportMode;
        destination.startup(c.ftp);
        t.prompts.answer(Prompts::Answer::No);
        run();
        ASSERT_EQ(t.prompts.shown.size(), 1u);
        EXPECT_EQ(t.prompts.shown[0].title, c.title);
        EXPECT_EQ(t.prompts.shown[0].text, c.text);
    }
    EXPECT_TRUE(transports.calls.isEmpty());
    EXPECT_TRUE(QDir(f.folders.outputPath()).isEmpty());
    EXPECT_EQ(f.status(815).toInt(), 0);
}

TEST_F(Send, FtpSendCleansUpFirstAndMarksOnlyOnSuccess)
{
    t.state.options.sendOverride = true;
    destination.startup(true);
    QFile old(f.folders.dataPath() + "000007.0.20240301.080000.RMT");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (830, 4711, 0)");

    for (bool succeed : {false, true}) {
        t.prompts.clear();
        transports.calls.clear();
        transports.succeed = succeed;
        t.prompts.answer(Prompts::Answer::Yes);
        run();
        EXPECT_EQ(transports.calls, QStringList({"ftp " + kFile}));
        EXPECT_FALSE(QFile::exists(old.fileName()));              // earlier order files removed
        EXPECT_TRUE(QFile::exists(f.folders.dataPath() + kFile)); // the file waits in the data folder
        EXPECT_FALSE(f.hasOrder(830));                            // the empty order is gone
        EXPECT_FALSE(f.hasOrder(819));
        EXPECT_EQ(f.status(815).toInt(), succeed ? 1 : 0);
        EXPECT_EQ(f.status(816).toInt(), succeed ? 1 : 0);
        EXPECT_EQ(f.status(818).toInt(), 0);
    }
    // After the good send the left-out order is named.
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].title, "Send Orders");
    EXPECT_TRUE(t.prompts.shown[1].text.contains("order 818 (customer 9999)"));
}

TEST_F(Send, DialUpGetsTheWholeFileFromTheDataFolder)
{
    t.prompts.answer(Prompts::Answer::Yes);
    run();
    EXPECT_EQ(transports.calls, QStringList({"dial-up " + f.folders.dataPath() + kFile}));
    EXPECT_TRUE(transports.fileAtSend.endsWith("EOF\r\n"));
    EXPECT_EQ(f.status(815).toInt(), 1);
}

TEST_F(Send, NothingToSendAndNothingAvailableSayWhy)
{
    // Route-sales mode hands over to the route upload, which asks first (No: nothing happens).
    t.state.options.routeMode = true;
    t.prompts.answer(Prompts::Answer::No);
    run();
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].title, "Upload Orders");
    EXPECT_EQ(f.status(815).toInt(), 0);

    // No unsent order.
    t.prompts.clear();
    t.state.options.routeMode = false;
    t.state.exportMode = true;
    f.local.execute("UPDATE Order_Header SET Invoice_Number = 1");
    t.prompts.answer(Prompts::Answer::Yes);
    run();
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].text, "No orders to send.");
    EXPECT_EQ(t.prompts.shown[1].title, "Send Orders");
    EXPECT_TRUE(QDir(f.folders.outputPath()).isEmpty());
}

TEST_F(Send, WriteErrorShowsItsNumberAndChangesNoStatus)
{
    t.state.exportMode = true;
    t.state.outputPath = f.folders.root() + "/gone/";
    t.prompts.answer(Prompts::Answer::Yes);
    OrderSend send = run();
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].title, "Send Orders - Error:76");
    EXPECT_TRUE(send.noOrders);
    EXPECT_EQ(f.status(815).toInt(), 0);
}

// Another copy of the program on the same data folder has orders open on its order screen: a
// new one with no line yet (830) and one still being filled (815). The send leaves both as they
// are, unsent, says so, and keeps what it sent held until it is marked.
TEST_F(Send, OrdersOpenInAnotherCopyAreLeftForTheNextSend)
{
    t.state.options.sendOverride = true;
    destination.startup(true);
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                    "VALUES (830, 4711, 0, 0)");
    OrderRecordLock newOrder, beingFilled; // the other copy's holds, each on a file of its own
    newOrder.acquire(f.folders.dataPath(), 830);
    beingFilled.acquire(f.folders.dataPath(), 815);
    int heldWhileSending = -1;
    transports.duringSend = [&] {
        // Nobody opens an order of the file until it is marked.
        OrderRecordLock recall;
        heldWhileSending = errorOf([&] { recall.acquire(f.folders.dataPath(), 816); });
    };
    t.prompts.answer(Prompts::Answer::Yes);
    run();

    EXPECT_TRUE(f.hasOrder(830)); // not taken for an empty order
    EXPECT_FALSE(transports.fileAtSend.contains("~815~"));
    EXPECT_TRUE(transports.fileAtSend.contains("H4712~816~"));
    EXPECT_EQ(heldWhileSending, AppError::Locked);
    EXPECT_FALSE(f.hasOrder(819)); // an empty order nobody holds is cleaned up as before
    EXPECT_EQ(f.status(815).toInt(), 0);
    EXPECT_EQ(f.status(830).toInt(), 0);
    EXPECT_EQ(f.status(816).toInt(), 1);
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].title, "Send Orders");
    EXPECT_TRUE(t.prompts.shown[1].text.endsWith(
        "2 order(s) not in this send (open or being sent in another copy of the program): 830, 815."))
        << t.prompts.shown[1].text.toStdString();

    // Once the other copy has let them go, the next send takes them as usual.
    newOrder.release();
    beingFilled.release();
    t.prompts.clear();
    transports.duringSend = nullptr;
    t.prompts.answer(Prompts::Answer::Yes);
    run();
    EXPECT_FALSE(f.hasOrder(830));
    EXPECT_TRUE(transports.fileAtSend.contains("H4711~815~"));
    EXPECT_EQ(f.status(815).toInt(), 1);
}

TEST_F(Send, OnlyOrdersOpenInAnotherCopyMeanNothingToSend)
{
    t.state.exportMode = true;
    f.local.execute("UPDATE Order_Header SET Invoice_Number = 1 WHERE Order_Number <> 815");
    QDir().mkpath(f.folders.dataPath() + "Locks");
    // The other copy here runs in a process of its own.
    ProcessRecordLock otherCopy(OrderRecordLock::lockPath(f.folders.dataPath(), 815));
    t.prompts.answer(Prompts::Answer::Yes);
    OrderSend send = run();
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].text, "No orders to send.\r\n\r\n1 order(s) not in this send (open or being sent "
                                       "in another copy of the program): 815.");
    EXPECT_TRUE(send.noOrders);
    EXPECT_TRUE(QDir(f.folders.outputPath()).isEmpty());
    EXPECT_EQ(f.status(815).toInt(), 0);
}

// Another copy of the program reads the local database while the send (dial-up) marks its orders.
struct SendWithAReader : Send {
    db::Database reader;

    void SetUp() override
    {
        Send::SetUp();
        reader = db::Database::open(f.folders.localDatabasePath());
        t.prompts.answer(Prompts::Answer::Yes);
    }
    // Starts a read that holds the file's read lock until the scope ends.
    std::unique_ptr<db::ReadScope> startReading()
    {
        auto scope = std::make_unique<db::ReadScope>(reader);
        reader.scalar("SELECT COUNT(*) FROM Order_Detail");
        return scope;
    }
};

TEST_F(SendWithAReader, MarkingWaitsForAReadOfSomeSeconds)
{
    // The read begins while the file goes out and lasts two seconds.
    std::promise<void> reading;
    std::thread otherCopy;
    transports.duringSend = [&] {
        otherCopy = std::thread([&] {
            auto scope = startReading();
            reading.set_value();
            std::this_thread::sleep_for(std::chrono::seconds(2));
        });
        reading.get_future().wait();
    };
    EXPECT_EQ(errorOf([&] { run(); }), 0);
    otherCopy.join();
    EXPECT_EQ(t.prompts.titles(), QStringList({"Send Orders", "Send Orders"})); // the question, the left-out order
    for (qint64 sent : {815, 816})
        EXPECT_EQ(f.status(sent).toInt(), 1) << sent;
}

TEST_F(SendWithAReader, MarkingThatStillFailsSaysTheFileWasDelivered)
{
    std::unique_ptr<db::ReadScope> scope;
    transports.duringSend = [&] { scope = startReading(); }; // for longer than any wait
    EXPECT_EQ(errorOf([&] { run(); }), 0);
    ASSERT_EQ(t.prompts.shown.size(), 3u);
    EXPECT_EQ(t.prompts.shown[1].title, "Send Orders - Error:" + QString::number(AppError::Locked));
    const QString text = t.prompts.shown[1].text;
    EXPECT_TRUE(text.startsWith("The order file " + kFile +
                                " was delivered, but its orders could not be marked "
                                "transmitted:\r\n\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n\r\nOrders in the file: 815, 816. They are recorded as delivered: the next "
                              "send, or the next start of the program, marks them transmitted without sending them "
                              "again; an order changed before then stays unsent and goes again with its change."))
        << text.toStdString();
    EXPECT_TRUE(t.prompts.shown[2].text.contains("order 818 (customer 9999)"));
    scope.reset();
    EXPECT_EQ(f.status(815).toInt(), 0);
    EXPECT_EQ(f.status(816).toInt(), 0);
}

// The marking meets a read that lasts past the wait: the orders stay unsent for now, but the
// journal beside the data keeps what was delivered, and the next send marks them before it
// writes anything and does not deliver them again.
TEST_F(SendWithAReader, OrdersDeliveredButNotMarkedAreMarkedByTheNextSendAndNotSentAgain)
{
    std::unique_ptr<db::ReadScope> scope;
    transports.duringSend = [&] { scope = startReading(); };
    run();
    scope.reset();
    EXPECT_EQ(f.status(815).toInt(), 0);
    const QList<DeliveryJournal::Entry> entries = DeliveryJournal(f.folders.dataPath()).entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].fileName, kFile);
    EXPECT_EQ(entries[0].orders, QList<qint64>({815, 816}));

    // An order taken in the meantime goes with the next send, alone.
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                    "VALUES (840, 4711, 0, 0)");
    f.local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                    "VALUES (840, 1, 1234, 1, 12.5)");
    transports.duringSend = nullptr;
    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    t.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 9, 0)));
    run();
    EXPECT_TRUE(transports.fileAtSend.contains("H4711~840~")) << transports.fileAtSend.toStdString();
    EXPECT_FALSE(transports.fileAtSend.contains("~815~"));
    EXPECT_FALSE(transports.fileAtSend.contains("~816~"));
    for (qint64 order : {815, 816, 840})
        EXPECT_EQ(f.status(order).toInt(), 1) << order;
    EXPECT_TRUE(DeliveryJournal(f.folders.dataPath()).entries().isEmpty());
}

// The orders are marked the moment the file is delivered: while the box or the transfer's window
// still waits for the salesperson (who may never answer: the laptop switched off), they are
// marked already and nothing is left in the journal.
TEST_F(Send, OrdersAreMarkedBeforeTheBoxOrTheWindowWaits)
{
    struct Case {
        const char *name;
        bool exportMode, sendOverride, ftp;
    };
    const Case cases[] = {
        {"output folder", true, false, false}, {"FTP", false, true, true}, {"dial-up", false, false, false}};
    QList<int> whileWaiting;
    qsizetype entriesWhileWaiting = -1;
    auto look = [&] {
        whileWaiting = {f.status(815).toInt(), f.status(816).toInt()};
        entriesWhileWaiting = DeliveryJournal(f.folders.dataPath()).entries().size();
    };
    t.prompts.onShown = [&](const ScriptedPrompts::Shown &box) {
        if (box.title == "Export Orders")
            look();
    };
    transports.afterDelivery = look;
    for (const Case &c : cases) {
        f.local.execute("UPDATE Order_Header SET Invoice_Number = 0 WHERE Order_Number IN (815, 816)");
        whileWaiting.clear();
        t.state.exportMode = c.exportMode;
        t.state.options.sendOverride = c.sendOverride;
        destination.startup(c.ftp);
        t.prompts.clear();
        t.prompts.answer(Prompts::Answer::Yes);
        run();
        EXPECT_EQ(whileWaiting, QList<int>({1, 1})) << c.name;
        EXPECT_EQ(entriesWhileWaiting, 0) << c.name;
    }
}

// Two sends whose file names meet (another copy of the program sending within the same second,
// or a file already there under the name) keep every file: the later one takes the next free
// second in its name.
TEST_F(Send, AnOrderFileNeverReplacesAnother)
{
    t.state.exportMode = true;
    const QByteArray otherCopy = "H4711~900~OTHER COPY\r\nEOF\r\n";
    QFile other(f.folders.outputPath() + kFile);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(otherCopy);
    other.close();
    t.prompts.answer(Prompts::Answer::Yes);
    OrderSend first = run();
    EXPECT_EQ(first.myFile, "000007.0.20240305.140710.rmt");
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.outputPath() + kFile), otherCopy);
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.outputPath() + first.myFile),
              OrderFileFixture::golden("orders_short.rmt"));

    // Another send in the same second, of an order taken since.
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                    "VALUES (840, 4711, 0, 0)");
    t.prompts.answer(Prompts::Answer::Yes);
    OrderSend second = run();
    EXPECT_EQ(second.myFile, "000007.0.20240305.140711.rmt");
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.outputPath() + second.myFile), "H4711~840~ \r\nEOF\r\n");
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.outputPath() + first.myFile),
              OrderFileFixture::golden("orders_short.rmt"));
    EXPECT_EQ(QDir(f.folders.outputPath()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// The file another copy of the program is sending from the data folder stays where its transfer
// finds it: the clean-up before this send leaves it, and this send's file takes the next second.
TEST_F(Send, TheFileAnotherCopyIsSendingIsNeitherRemovedNorReplaced)
{
    t.state.options.sendOverride = true;
    destination.startup(true);
    const QString theirs = f.folders.dataPath() + kFile;
    QFile other(theirs);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("H4711~900~OTHER COPY\r\nEOF\r\n");
    other.close();
    SendHolds otherCopy(f.folders.dataPath());
    otherCopy.holdFile(theirs);
    t.prompts.answer(Prompts::Answer::Yes);
    run();
    EXPECT_EQ(transports.calls, QStringList({"ftp 000007.0.20240305.140710.rmt"}));
    EXPECT_EQ(OrderFileFixture::readFile(theirs), "H4711~900~OTHER COPY\r\nEOF\r\n");
    EXPECT_TRUE(transports.fileAtSend.contains("H4711~815~"));
    EXPECT_EQ(f.status(815).toInt(), 1);
}

// The lines the file holds under the header of `order`, up to the next header or "EOF".
static QByteArrayList linesUnder(const QByteArray &file, const QByteArray &headerStart)
{
    const QByteArrayList lines = file.split('\n');
    QByteArrayList under;
    bool in = false;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith('H') || line == "EOF")
            in = line.startsWith(headerStart);
        else if (in)
            under << line;
    }
    return under;
}

// A marking that met a read past the wait, then, before the next send, another copy of the
// program added a line to one delivered order, invoiced another and deleted a third. The next
// send marks only the order that is as it was delivered; the changed one goes again with its
// change, the invoiced one keeps its number, and the box names them.
TEST_F(SendWithAReader, OrdersChangedAfterAFailedMarkingAreNotMarkedAway)
{
    for (int order : {822, 823}) {
        f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                        "VALUES (?, 4711, 0, 0)",
                        {order});
        f.local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                        "VALUES (?, 1, 1234, 1, 12.5)",
                        {order});
    }
    std::unique_ptr<db::ReadScope> scope;
    transports.duringSend = [&] { scope = startReading(); };
    run();
    scope.reset();
    const QList<DeliveryJournal::Entry> entries = DeliveryJournal(f.folders.dataPath()).entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(QSet<qint64>(entries[0].orders.begin(), entries[0].orders.end()), QSet<qint64>({815, 816, 822, 823}));

    f.local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                    "VALUES (815, 7, 555, 3, 4.5)");
    f.local.execute("UPDATE Order_Header SET Invoice_Number = 57 WHERE Order_Number = 816");
    f.local.execute("DELETE FROM Order_Detail WHERE Order_Number = 823");
    f.local.execute("DELETE FROM Order_Header WHERE Order_Number = 823");

    // While the invoice waits for the route copy's upload, this copy sends nothing and marks
    // nothing: the journal stays as it was.
    transports.duringSend = nullptr;
    t.prompts.clear();
    t.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 9, 0)));
    const QStringList callsBefore = transports.calls;
    run();
    EXPECT_EQ(t.prompts.texts(), QStringList({RouteDay::BegunElsewhereText}));
    EXPECT_EQ(transports.calls, callsBefore);
    EXPECT_EQ(f.status(815).toInt(), 0);
    EXPECT_EQ(f.status(816).toInt(), 57);
    EXPECT_EQ(f.status(822).toInt(), 0);
    EXPECT_EQ(DeliveryJournal(f.folders.dataPath()).entries().size(), 1);

    // The route copy's upload took the invoiced order away; the next day this copy sends.
    f.local.execute("DELETE FROM Order_Detail WHERE Order_Number = 816");
    f.local.execute("DELETE FROM Order_Header WHERE Order_Number = 816");
    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    t.clock.set(QDateTime(QDate(2024, 3, 6), QTime(8, 0, 0)));
    run();
    const QByteArrayList under815 = linesUnder(transports.fileAtSend, "H4711~815~");
    EXPECT_EQ(under815.size(), 7) << transports.fileAtSend.toStdString();
    EXPECT_TRUE(under815.contains("D555~3~ ~4.5~ ~0000")) << transports.fileAtSend.toStdString();
    EXPECT_FALSE(transports.fileAtSend.contains("~816~"));
    EXPECT_FALSE(transports.fileAtSend.contains("~822~"));
    EXPECT_EQ(f.status(815).toInt(), 1); // sent again with its line, then marked
    EXPECT_FALSE(f.hasOrder(816));
    EXPECT_EQ(f.status(822).toInt(), 1); // marked, not sent again
    EXPECT_FALSE(f.hasOrder(823));
    EXPECT_TRUE(DeliveryJournal(f.folders.dataPath()).entries().isEmpty());
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_EQ(t.prompts.shown[1].title, "Send Orders");
    const QString text = t.prompts.shown[1].text;
    EXPECT_TRUE(text.startsWith("1 order(s) not sent and not marked transmitted")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n\r\n1 order(s) delivered in an earlier file were changed before they could be "
                              "marked transmitted: they stay unsent and go again with their changes (815)."))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n\r\n2 order(s) delivered in an earlier file were invoiced or deleted before they "
                              "could be marked transmitted and were left as they are (816, 823)."))
        << text.toStdString();
}

// An entry of the journal written before it kept what each order was: its orders are marked while
// they still read unsent, never one invoiced since.
TEST_F(Send, AnEntryWithoutFingerprintsMarksOnlyOrdersStillUnsent)
{
    QDir().mkpath(f.folders.dataPath() + "Delivered");
    QFile entry(f.folders.dataPath() + "Delivered/000007.0.20240305.120000.rmt.orders");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("000007.0.20240305.120000.rmt\n815\n816\n");
    entry.close();
    f.local.execute("UPDATE Order_Header SET Invoice_Number = 57 WHERE Order_Number = 816");
    // Invoiced orders keep a copy outside route-sales mode from sending: the start's replay is
    // where such an entry meets them.
    SendHolds holds(f.folders.dataPath());
    const DeliveryJournal::Replay replay = DeliveryJournal(f.folders.dataPath()).replay(f.local, holds);
    EXPECT_EQ(replay.leftAsTheyAre, QList<qint64>({816}));
    EXPECT_TRUE(replay.changed.isEmpty());
    EXPECT_TRUE(replay.waiting.isEmpty());
    EXPECT_EQ(f.status(815).toInt(), 1); // marked, not sent again
    EXPECT_EQ(f.status(816).toInt(), 57);
    EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(replay.text().endsWith("1 order(s) delivered in an earlier file were invoiced or deleted before they "
                                       "could be marked transmitted and were left as they are (816)."))
        << replay.text().toStdString();
}

// An entry that cannot be read whole is said once, with what to do about it, and set aside beside
// the journal; the send goes on, and the next one says nothing of it.
TEST_F(Send, AnEntryThatCannotBeReadIsSaidOnceThenSetAside)
{
    QDir().mkpath(f.folders.dataPath() + "Delivered");
    const QString path = f.folders.dataPath() + "Delivered/000007.0.20240305.120000.rmt.orders";
    const QByteArray content = "000007.0.20240305.120000.rmt\n815\n81\x01"
                               "6 zz\n";
    QFile entry(path);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(content);
    entry.close();
    t.state.exportMode = true;
    t.prompts.answer(Prompts::Answer::Yes);
    run();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(OrderFileFixture::readFile(path + ".unreadable"), content);
    EXPECT_TRUE(DeliveryJournal(f.folders.dataPath()).entries().isEmpty());
    EXPECT_EQ(f.status(816).toInt(), 1); // sent: which orders the entry stood for cannot be told
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_TRUE(t.prompts.shown[1].text.endsWith(
        "\r\n\r\nThe record of an earlier delivery " + QDir::toNativeSeparators(path) +
        " could not be read: which of its orders reached the office in the order file 000007.0.20240305.120000.rmt "
        "cannot be told here, and they are still marked unsent. Orders it names: 815. Ask the office which orders of "
        "that file it has, and delete those here (Delete Stray Orders) before the next send or update; the others go "
        "with the next send. The record is kept as " +
        QDir::toNativeSeparators(path + ".unreadable") + "."))
        << t.prompts.shown[1].text.toStdString();

    // The next send says nothing more of the entry.
    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    run();
    EXPECT_FALSE(t.prompts.texts().join(" | ").contains("record of an earlier delivery"))
        << t.prompts.texts().join(" | ").toStdString();
}

// Entries damaged on the way to the disk or by hand are unreadable whole: nothing of them is
// marked, they are set aside and said once, naming the orders of their whole lines. Entries all
// with fingerprints, or all without (written before the journal kept them), are read.
TEST_F(Send, DamagedEntriesAreUnreadableByTable)
{
    const QByteArray print815 = OrderFingerprint::ofStored(f.local, 815);
    const QByteArray print816 = OrderFingerprint::ofStored(f.local, 816);
    ASSERT_EQ(print815.size(), 64);
    const QByteArray head = "000007.0.20240305.120000.rmt\n";
    struct Case {
        const char *name;
        QByteArray content;
        bool readable;
        QList<qint64> named; // the orders an unreadable entry names
    };
    const QList<Case> cases = {
        {"every order with its fingerprint", head + "815 " + print815 + "\n816 " + print816 + "\n", true, {}},
        {"every order without one", head + "815\n816\n", true, {}},
        {"cut inside its last order number", head + "815 " + print815 + "\n81", false, {815}},
        {"without its final line end", head + "815 " + print815 + "\n816 " + print816, false, {815}},
        {"fingerprints on some lines, bare numbers on others", head + "815 " + print815 + "\n816\n", false, {815, 816}},
        {"a fingerprint cut to 20 hex digits", head + "815 " + print815.left(20) + "\n", false, {815}},
        {"a fingerprint one digit too long", head + "815 " + print815 + "0\n", false, {815}},
        {"an empty line among the orders", head + "815\n\n816\n", false, {815, 816}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.local.execute("UPDATE Order_Header SET Invoice_Number = 0 WHERE Order_Number IN (815, 816)");
        const QString folder = f.folders.dataPath() + "Delivered/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString path = folder + "000007.0.20240305.120000.rmt.orders";
        QFile entry(path);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(c.content);
        entry.close();
        DeliveryJournal journal(f.folders.dataPath());
        ASSERT_EQ(journal.entries().size(), 1);
        EXPECT_EQ(journal.entries()[0].readable, c.readable);

        SendHolds holds(f.folders.dataPath());
        const DeliveryJournal::Replay replay = journal.replay(f.local, holds);
        EXPECT_TRUE(journal.entries().isEmpty());
        if (c.readable) {
            EXPECT_EQ(f.status(815).toInt(), 1);
            EXPECT_EQ(f.status(816).toInt(), 1);
            EXPECT_TRUE(replay.text().isEmpty()) << replay.text().toStdString();
            EXPECT_FALSE(QFile::exists(path + ".unreadable"));
            continue;
        }
        EXPECT_EQ(f.status(815).toInt(), 0);
        EXPECT_EQ(f.status(816).toInt(), 0);
        ASSERT_EQ(replay.unreadable.size(), 1);
        EXPECT_EQ(replay.unreadable[0].orders, c.named);
        EXPECT_TRUE(replay.text().contains("Orders it names: " + SendHolds::numbersText(c.named) + ". Ask the office"))
            << replay.text().toStdString();
        EXPECT_EQ(OrderFileFixture::readFile(path + ".unreadable"), c.content);
        EXPECT_FALSE(replay.refusal().isEmpty());
        // Said once: the next replay finds nothing.
        EXPECT_TRUE(journal.replay(f.local, holds).text().isEmpty());
    }
}

// The replay keeps only the holds of orders it leaves unsent for the send that follows: those of
// orders gone, already marked or marked by it end at once, so that an entry of many orders long
// gone takes no files.
TEST_F(Send, TheReplayLetsGoOfTheHoldsOfOrdersItIsDoneWith)
{
    const QByteArray print815 = OrderFingerprint::ofStored(f.local, 815);
    const QByteArray print816 = OrderFingerprint::ofStored(f.local, 816);
    f.local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                    "VALUES (815, 7, 555, 3, 4.5)"); // changed since its delivery
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                    "VALUES (850, 4711, 1, 0)"); // marked already
    QByteArray content =
        "000007.0.20240305.120000.rmt\n815 " + print815 + "\n816 " + print816 + "\n850 " + QByteArray(64, 'a') + "\n";
    QList<qint64> gone;
    for (qint64 order = 900000; order < 902000; ++order) {
        gone << order;
        content += QByteArray::number(order) + ' ' + QByteArray(64, 'b') + '\n';
    }
    QDir().mkpath(f.folders.dataPath() + "Delivered");
    QFile entry(f.folders.dataPath() + "Delivered/000007.0.20240305.120000.rmt.orders");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(content);
    entry.close();

    SendHolds holds(f.folders.dataPath());
    const DeliveryJournal::Replay replay = DeliveryJournal(f.folders.dataPath()).replay(f.local, holds);
    EXPECT_EQ(replay.changed, QList<qint64>({815}));
    EXPECT_EQ(replay.leftAsTheyAre, gone);
    EXPECT_EQ(f.status(816).toInt(), 1);
    // Another copy can open every order but the changed one while the holds last.
    EXPECT_EQ(errorOf([&] { OrderRecordLock().acquire(f.folders.dataPath(), 815); }), AppError::Locked);
    for (qint64 order : {qint64(816), qint64(850), qint64(900000), qint64(901999)}) {
        OrderRecordLock other;
        EXPECT_EQ(errorOf([&] { other.acquire(f.folders.dataPath(), order); }), 0) << order;
    }
}

// The fingerprint of an order changes with what the file would say of it, and only with that.
TEST(OrderFingerprint, ChangesWithWhatTheFileCarries)
{
    struct Case {
        const char *name;
        const char *sql;
        bool changes;
    };
    const Case cases[] = {
        {"nothing", "SELECT 1", false},
        {"a line added",
         "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
         "VALUES (815, 7, 555, 3, 4.5)",
         true},
        {"a line removed", "DELETE FROM Order_Detail WHERE Order_Number = 815 AND Line_Number = 6", true},
        {"a quantity", "UPDATE Order_Detail SET Quantity_Ordered = 3 WHERE Order_Number = 815 AND Line_Number = 1",
         true},
        {"a price", "UPDATE Order_Detail SET Price = 12.75 WHERE Order_Number = 815 AND Line_Number = 1", true},
        {"a description", "UPDATE Order_Detail SET Description = 'COLA' WHERE Order_Number = 815 AND Line_Number = 1",
         true},
        {"the change flags", "UPDATE Order_Detail SET Location = 1000 WHERE Order_Number = 815 AND Line_Number = 1",
         true},
        {"the message", "UPDATE Order_Header SET Message = 'FRONT DOOR' WHERE Order_Number = 815", true},
        {"the customer", "UPDATE Order_Header SET C_Number = 4712 WHERE Order_Number = 815", true},
        {"the lines' sort fields",
         "UPDATE Order_Detail SET Sales_Category = 9 - Sales_Category WHERE Order_Number = 815", false},
        {"the line numbers", "UPDATE Order_Detail SET Line_Number = Line_Number + 10 WHERE Order_Number = 815", false},
        {"the order date", "UPDATE Order_Header SET Order_Date = '2024-03-06 10:00:00' WHERE Order_Number = 815",
         false},
    };
    for (const Case &c : cases) {
        OrderFileFixture f;
        OrderFileWriter writer(f.local, false, QString());
        const OrderFileResult written = writer.write(f.folders.outputPath(), kFile);
        ASSERT_TRUE(written.fingerprints.contains(815));
        // What the file said of each order is what the stored order gives.
        for (qint64 order : written.sentOrders)
            EXPECT_EQ(written.fingerprints.value(order), OrderFingerprint::ofStored(f.local, order)) << order;
        f.local.execute(c.sql);
        EXPECT_EQ(OrderFingerprint::ofStored(f.local, 815) != written.fingerprints.value(815), c.changes) << c.name;
    }
    OrderFileFixture f;
    EXPECT_TRUE(OrderFingerprint::ofStored(f.local, 9999).isEmpty());
    // The file's form of the lines follows an option; what it says of an order does not: written
    // either way, each order has the same fingerprint.
    f.local.execute("UPDATE Order_Detail SET Location = CASE Line_Number % 3 WHEN 0 THEN 1000 WHEN 1 THEN 110 "
                    "ELSE 0 END WHERE Order_Number = 815");
    const OrderFileResult shortForm = OrderFileWriter(f.local, false, QString()).write(f.folders.outputPath(), kFile);
    const OrderFileResult longForm =
        OrderFileWriter(f.local, true, QString()).write(f.folders.outputPath(), "000007.0.20240305.150000.rmt");
    ASSERT_FALSE(shortForm.fingerprints.isEmpty());
    EXPECT_EQ(shortForm.fingerprints, longForm.fingerprints);
    EXPECT_EQ(longForm.fingerprints.value(815), OrderFingerprint::ofStored(f.local, 815));
}

TEST(SendTexts, NameAtMostTenOrdersThenHowManyMore)
{
    QList<qint64> many;
    for (qint64 order = 1; order <= 875; ++order)
        many << order;
    const QString open = " order(s) not in this send (open or being sent in another copy of the program): ";
    EXPECT_EQ(SendHolds::leftOpenText({815}), "1" + open + "815.");
    EXPECT_EQ(SendHolds::leftOpenText(many.mid(0, 10)), "10" + open + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10.");
    EXPECT_EQ(SendHolds::leftOpenText(many), "875" + open + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 865 more.");
    EXPECT_EQ(SendHolds::leftOpenText({}), "");
    EXPECT_TRUE(OrderSend::notMarkedText(kFile, many.mid(0, 12), "locked", true)
                    .contains("Orders in the file: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more. They are recorded"));
    EXPECT_TRUE(OrderSend::notMarkedText(kFile, {815}, "locked", false)
                    .endsWith("Orders in the file: 815. They are still marked unsent: the next send delivers them "
                              "again."));
    // Orders left out of the file are named the same way.
    QList<LeftOutOrder> leftOut;
    for (qint64 order = 1; order <= 12; ++order)
        leftOut.append({order, 9000 + order});
    EXPECT_TRUE(OrderSend::leftOutText(leftOut).endsWith(
        "list (order 1 (customer 9001), order 2 (customer 9002), order 3 (customer 9003), order 4 (customer 9004), "
        "order 5 (customer 9005), order 6 (customer 9006), order 7 (customer 9007), order 8 (customer 9008), order 9 "
        "(customer 9009), order 10 (customer 9010) and 2 more)."))
        << OrderSend::leftOutText(leftOut).toStdString();
    EXPECT_TRUE(OrderSend::leftOutText(leftOut.mid(0, 10)).endsWith("order 10 (customer 9010))."));
}

TEST(TransmittedOrders, PurgeAndStrayDeleteTakeLinesAndHeaderTogether)
{
    OrderFileFixture f;
    TransmittedOrders orders(f.local);
    SendHolds holds(f.folders.dataPath());
    EXPECT_EQ(orders.purgeTransmitted(holds), 1); // 817
    EXPECT_FALSE(f.hasOrder(817));
    EXPECT_EQ(f.lineCount(817), 0);
    EXPECT_EQ(orders.purgeTransmitted(holds), 0); // none left: a count of 0
    EXPECT_TRUE(orders.deleteOrder(815, holds));
    EXPECT_FALSE(f.hasOrder(815));
    EXPECT_EQ(f.lineCount(815), 0);
    EXPECT_TRUE(f.hasOrder(816));
    EXPECT_EQ(f.lineCount(816), 6);
    EXPECT_TRUE(holds.leftOpen().isEmpty());
}

// An order that another copy of the program has open (a sent order recalled to look at it, a
// stray order being filled) keeps its header and lines; the rest go as before.
TEST(TransmittedOrders, PurgeAndStrayDeleteLeaveOrdersOpenInAnotherCopy)
{
    OrderFileFixture f;
    f.local.execute("UPDATE Order_Header SET Invoice_Number = 1 WHERE Order_Number = 816");
    OrderRecordLock otherCopy; // the other copy's hold, on a file of its own
    otherCopy.acquire(f.folders.dataPath(), 816);
    TransmittedOrders orders(f.local);
    SendHolds holds(f.folders.dataPath());
    EXPECT_EQ(orders.purgeTransmitted(holds), 1); // 817 only
    EXPECT_FALSE(f.hasOrder(817));
    EXPECT_TRUE(f.hasOrder(816));
    EXPECT_EQ(f.lineCount(816), 6);
    EXPECT_FALSE(orders.deleteOrder(816, holds));
    EXPECT_TRUE(f.hasOrder(816));
    EXPECT_EQ(f.lineCount(816), 6);
    EXPECT_EQ(holds.leftOpen(), QList<qint64>({816}));
    EXPECT_EQ(SendHolds::keptOpenText(holds.leftOpen()),
              "1 order(s) open in another copy of the program were not deleted (816).");
    otherCopy.release();
    EXPECT_TRUE(orders.deleteOrder(816, holds));
    EXPECT_FALSE(f.hasOrder(816));
    EXPECT_EQ(f.lineCount(816), 0);
}

TEST(TransmittedOrders, AnyRowOfOrderHeaderIsPending)
{
    struct Case {
        const char *name;
        QList<QVariantMap> headers;
        bool pending;
    };
    const QList<Case> cases = {
        {"no order", {}, false},
        {"order not sent", {{{"Order_Number", 1}, {"Invoice_Number", 0}}}, true},
        {"order sent, not purged", {{{"Order_Number", 2}, {"Invoice_Number", 1}}}, true},
        {"invoiced order", {{{"Order_Number", 3}, {"Invoice_Number", 41}}}, true},
        {"field payment", {{{"Order_Number", 4}, {"Wand_Order", 1}}}, true},
    };
    for (const Case &c : cases) {
        FixtureFolders folders;
        db::Database local = createLocalDatabase(folders.localDatabasePath());
        insertRows(local, "Order_Header", c.headers);
        EXPECT_EQ(TransmittedOrders(local).anyPending(), c.pending) << c.name;
    }
}
