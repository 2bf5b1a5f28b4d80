// A route day with two copies of the program on one data folder, through their windows on a
// route-sales sample (pictures go to TARVONEL_SCREENSHOT_DIR when it is set): copy B is started
// first, before the day's first update, and stays outside route-sales mode; copy A updates from
// the host, invoices an order, adds a temporary customer and invoices its order, and takes a
// payment. B's update from the host is refused by the data. B recalls A's first invoice and holds
// it open while A uploads: the upload leaves it for the next upload and says so; the next upload
// sends it. The host then holds every invoice, receivable, payment and line once.
#include "app/windows/mainmenu.h"
#include "customers/fieldpayments.h"
#include "customers/temporarycustomer.h"
#include "orders/orderlistmodel.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/orderrecall.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/files/counterfile.h"
#include "support/samplewalksteps.h"
#include "support/testservices.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

constexpr auto snap = &SampleWalkSteps::snap;

const QString BegunElsewhere =
    "The route day was begun in another copy of the program.\r\n\r\nExit and start the program again.";

QStringList orderFiles(const QString &sample)
{
    QStringList files;
    for (const QString &folder : {sample + "/data/", sample + "/output/", sample + "/host/"})
        files += QDir(folder).entryList({"*.rmt"}, QDir::Files);
    return files;
}

void invoiceWithF8(OrderEntryWindow &screen)
{
    child<QAction>(screen, "mnuInvoice")->trigger();
}

// Copy B's recall of an order from its order screen; `whileOpen` runs with the order on B's screen.
void recallAndHold(TestServices &b, MainMenu &copyB, qint32 order, const std::function<void()> &whileOpen)
{
    b.modal.expect("frmOrderEntry", [&](QDialog &dialog) {
        auto &screen = static_cast<OrderEntryWindow &>(dialog);
        b.modal.expect("OrderRecall", [&](QDialog &window) {
            auto &recall = static_cast<OrderRecall &>(window);
            click(recall, "Option1");
            const int row = recall.model().rowOfOrder(order);
            EXPECT_GE(row, 0);
            child<QListView>(recall, "DBList1")
                ->setCurrentIndex(recall.model().index(row, OrderListModel::CustomerColumn));
            click(recall, "Command1");
            return ScriptedModalRunner::Closed;
        });
        child<QAction>(screen, "mnuRecall")->trigger();
        EXPECT_EQ(screen.order().currentOrder(), order) << b.prompts.texts().join(" | ").toStdString();
        snap(screen, "twocopies_2_copyB_recalled");
        whileOpen();
        click(screen, "Command2"); // Main Menu
        return int(QDialog::Accepted);
    });
    click(copyB, "Command4");
}

// Two copies of the program on one route-sales sample: B is started before the day's first update
// and stays outside route-sales mode; A's update from the host begins route-sales mode.
struct TwoCopies {
    const SampleWalkSteps::Sample sample{true};
    TestServices b;
    MainMenu copyB{b.context()};
    TestServices a;
    MainMenu copyA{a.context()};

    void start()
    {
        b.printers.setNone();
        SampleWalkSteps::open(copyB, b, sample.root());
        ASSERT_FALSE(b.state.routeMode());
        a.printers.setNone();
        SampleWalkSteps::open(copyA, a, sample.root());
        SampleWalkSteps::updateFromHost(a, copyA);
        ASSERT_TRUE(a.state.routeMode());
        a.prompts.clear();
    }
};

} // namespace

TEST(RouteWalk, TwoCopiesOnOneDataFolderUploadEveryRowOnce)
{
    TwoCopies copies;
    ASSERT_NO_FATAL_FAILURE(copies.start());
    TestServices &a = copies.a, &b = copies.b;
    MainMenu &copyA = copies.copyA, &copyB = copies.copyB;
    a.modal.always("Bundles", [&](QDialog &w) {
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    a.modal.always("ReportPreview", [&](QDialog &) { return int(QDialog::Accepted); });

    // A: an order invoiced with F8.
    const SampleWalkSteps::Pick pick = SampleWalkSteps::ordinaryPick(a.state.localDatabasePath);
    const qint32 first = SampleWalkSteps::takeOrder(a, copyA, pick, "3", invoiceWithF8);
    ASSERT_NE(first, 0);

    // A: a temporary customer, and its order invoiced.
    SampleWalkSteps::Pick temporary = pick;
    {
        db::Database local = db::Database::open(a.state.localDatabasePath);
        TemporaryCustomer customer;
        customer.name = "NEW STOP";
        customer.address = "7 PIKE RD";
        customer.city = "TROY";
        customer.state = "NY";
        customer.zip = "12180";
        temporary.customer = customer.add(local);
    }
    const qint32 second = SampleWalkSteps::takeOrder(a, copyA, temporary, "2", invoiceWithF8);
    ASSERT_NE(second, 0);

    // A: a payment taken in the field.
    {
        db::Database local = db::Database::open(a.state.localDatabasePath);
        FieldPayments::Payment payment;
        payment.orderNumber = *CounterFile::localOrder(a.state.dataPath, a.prompts).takeNumber();
        payment.customer = qint32(pick.customer);
        payment.date = QDate::currentDate();
        payment.amount = Currency::fromString("42.50");
        payment.reference = "CHK 2002";
        payment.salesmanNumber = a.state.salesmanNumber;
        FieldPayments::add(local, payment);
    }
    a.prompts.clear();

    // B's update from the host is refused: the data holds A's route day, whatever B's mode.
    click(copyB, "Command1");
    EXPECT_EQ(b.prompts.texts(), QStringList({BegunElsewhere}));
    snap(copyB, "twocopies_1_copyB_mainmenu");
    b.prompts.clear();
    {
        db::Database local = db::Database::open(b.state.localDatabasePath, db::Database::Mode::ReadOnly);
        EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Customer WHERE C_Number = ?", {temporary.customer}).toInt(), 1);
    }

    // B recalls A's first invoice and holds it while A uploads: it stays for the next upload.
    recallAndHold(b, copyB, first, [&] {
        a.prompts.answer(Prompts::Answer::Yes);
        click(copyA, "Command2");
    });
    ASSERT_FALSE(a.prompts.shown.empty());
    EXPECT_EQ(a.prompts.shown.back().title, "Process Complete");
    EXPECT_TRUE(a.prompts.shown.back().text.endsWith(
        QString("1 order(s) not in this send (open or being sent in another copy of the program): %1.").arg(first)))
        << a.prompts.shown.back().text.toStdString();
    snap(copyA, "twocopies_3_copyA_after_upload");
    {
        db::Database host = db::Database::open(a.state.hostDatabasePath, db::Database::Mode::ReadOnly);
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE Invoice_Order_Number = ?", {first}).toInt(),
                  0);
    }
    a.prompts.clear();

    // The next upload sends the order B let go.
    a.prompts.answer(Prompts::Answer::Yes);
    click(copyA, "Command2");
    EXPECT_EQ(a.prompts.shown.back().title, "Process Complete");
    EXPECT_EQ(a.prompts.shown.back().text,
              "Data has been updated and confirmed.\r\n\r\nTotal Invoices: 1\r\nTotal Payments: 0");

    // Every invoice, receivable, payment and line once, under its host customer and number.
    db::Database host = db::Database::open(a.state.hostDatabasePath, db::Database::Mode::ReadOnly);
    const qint64 hostTemporary = host.scalar("SELECT C_Number FROM Customer WHERE C_Memo LIKE ?",
                                             {"%Temp Number Was: " + QString::number(temporary.customer) + "%"})
                                     .toLongLong();
    EXPECT_GT(hostTemporary, 0);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Customer WHERE C_Name = 'NEW STOP'").toInt(), 1);
    for (const auto &[order, customer, quantity] :
         {std::tuple{first, pick.customer, 3}, std::tuple{second, hostTemporary, 2}}) {
        SCOPED_TRACE(order);
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE Invoice_Order_Number = ? AND C_Number = ?",
                              {order, customer})
                      .toInt(),
                  1);
        const QVariant number =
            host.scalar("SELECT Invoice_Number FROM Invoices_Updated WHERE Invoice_Order_Number = ?", {order});
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Invoice_Number = ? AND C_Number = ? AND "
                              "Item_Number = ? AND Quantity_Shipped = ?",
                              {number, customer, pick.item, quantity})
                      .toInt(),
                  1);
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Invoice_Number = ?", {number}).toInt(), 1);
        EXPECT_LE(host.scalar("SELECT COUNT(*) FROM cust_receivables WHERE Invoice_Number = ?", {number}).toInt(), 1);
    }
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM AR_Updated WHERE AR_Ref = 'CHK 2002'").toInt(), 1);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM cust_receivables WHERE AR_Ref = 'CHK 2002'").toInt(), 1);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM (SELECT Invoice_Number FROM Invoices_Updated GROUP BY Invoice_Number "
                          "HAVING COUNT(*) > 1)")
                  .toInt(),
              0);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM (SELECT P_Number FROM cust_receivables GROUP BY P_Number "
                          "HAVING COUNT(*) > 1)")
                  .toInt(),
              0);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE C_Number = 0 OR Invoice_Number = 0").toInt(), 0);
    db::Database local = db::Database::open(a.state.localDatabasePath, db::Database::Mode::ReadOnly);
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Header").toInt(), 0);
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
}

// Copy B is started before the day's first update; copy A updates and takes an order for the
// truck without invoicing it yet. B's "&Send Orders" writes no order file and leaves the order
// unsent: it belongs to A's route day. Started again, B works in that route day; A's upload leaves
// the order waiting for its invoice.
TEST(RouteWalk, CopyStartedBeforeTheUpdateSendsNoneOfTheRouteDaysOrders)
{
    TwoCopies copies;
    ASSERT_NO_FATAL_FAILURE(copies.start());
    const QString &sample = copies.sample.root();
    TestServices &a = copies.a, &b = copies.b;
    MainMenu &copyA = copies.copyA, &copyB = copies.copyB;

    // A: an order for the truck, not invoiced yet.
    const SampleWalkSteps::Pick pick = SampleWalkSteps::ordinaryPick(a.state.localDatabasePath);
    const qint32 truck = SampleWalkSteps::takeOrder(a, copyA, pick, "4", [](OrderEntryWindow &) {});
    ASSERT_NE(truck, 0);
    a.prompts.clear();
    const auto status = [&] {
        db::Database local = db::Database::open(a.state.localDatabasePath, db::Database::Mode::ReadOnly);
        return local.scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?", {truck}).toString();
    };
    ASSERT_EQ(status(), "0");

    // B's send and B's update: refused by A's route day, nothing written.
    b.prompts.answer(Prompts::Answer::Yes);
    click(copyB, "Command2");
    EXPECT_EQ(b.prompts.texts(), QStringList({BegunElsewhere}));
    EXPECT_EQ(b.prompts.titles(), QStringList({"Send Orders"}));
    snap(copyB, "twocopies_4_copyB_send_refused");
    EXPECT_EQ(orderFiles(sample), QStringList());
    EXPECT_EQ(status(), "0");
    b.prompts.clear();
    click(copyB, "Command1");
    EXPECT_EQ(b.prompts.texts(), QStringList({BegunElsewhere}));
    EXPECT_EQ(b.prompts.titles(), QStringList({"Update Data"}));
    b.prompts.clear();

    // B started again: in A's route day.
    TestServices c;
    c.printers.setNone();
    MainMenu copyC(c.context());
    SampleWalkSteps::open(copyC, c, sample);
    EXPECT_TRUE(c.state.routeMode());

    // A's upload leaves the order for its invoice; no order file anywhere.
    a.prompts.answer(Prompts::Answer::Yes);
    click(copyA, "Command2");
    EXPECT_EQ(a.prompts.titles().value(0), "Upload Orders") << a.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(orderFiles(sample), QStringList());
    db::Database host = db::Database::open(a.state.hostDatabasePath, db::Database::Mode::ReadOnly);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE Invoice_Order_Number = ?", {truck}).toInt(), 0);
}

// A route day worked past midnight: copies B then A are started at 23:58 on one route-sales data
// folder, A's update begins the route day and A takes an order for the truck, not invoiced. After
// midnight the recorded day is yesterday's and no route work waits, but A still runs in route-sales
// mode: B's send and B's update are refused as before midnight, nothing is written, and a copy
// started then takes the route day up. Once A has ended, a start the next morning is outside
// route-sales mode.
TEST(RouteWalk, TheRouteCopyKeepsItsDayOpenPastMidnightWhileItRuns)
{
    const SampleWalkSteps::Sample sample(true);
    const QDateTime evening(QDate(2026, 12, 15), QTime(23, 58, 0));
    const QDateTime afterMidnight(QDate(2026, 12, 16), QTime(0, 0, 48));

    TestServices b;
    b.clock.set(evening);
    b.printers.setNone();
    MainMenu copyB(b.context());
    SampleWalkSteps::open(copyB, b, sample.root());
    ASSERT_FALSE(b.state.routeMode());

    auto a = std::make_unique<TestServices>();
    a->clock.set(evening.addSecs(10));
    a->printers.setNone();
    auto copyA = std::make_unique<MainMenu>(a->context());
    SampleWalkSteps::open(*copyA, *a, sample.root());
    a->clock.set(evening.addSecs(48));
    SampleWalkSteps::updateFromHost(*a, *copyA);
    ASSERT_TRUE(a->state.routeMode());
    a->prompts.clear();
    const SampleWalkSteps::Pick pick = SampleWalkSteps::ordinaryPick(a->state.localDatabasePath);
    const qint32 truck = SampleWalkSteps::takeOrder(*a, *copyA, pick, "4", [](OrderEntryWindow &) {});
    ASSERT_NE(truck, 0);
    const auto status = [&] {
        db::Database local = db::Database::open(b.state.localDatabasePath, db::Database::Mode::ReadOnly);
        return local.scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?", {truck}).toString();
    };
    ASSERT_EQ(status(), "0");

    struct Step {
        const char *name;
        QDateTime at;
    };
    for (const Step &step : {Step{"before midnight", evening.addSecs(105)}, Step{"after midnight", afterMidnight}}) {
        SCOPED_TRACE(step.name);
        b.clock.set(step.at);
        b.prompts.clear();
        b.prompts.answer(Prompts::Answer::Yes);
        click(copyB, "Command2");
        EXPECT_EQ(b.prompts.texts(), QStringList({BegunElsewhere}));
        EXPECT_EQ(b.prompts.titles(), QStringList({"Send Orders"}));
        EXPECT_EQ(orderFiles(sample.root()), QStringList());
        EXPECT_EQ(status(), "0");
        b.prompts.clear();
        click(copyB, "Command1");
        EXPECT_EQ(b.prompts.texts(), QStringList({BegunElsewhere}));
        EXPECT_EQ(b.prompts.titles(), QStringList({"Update Data"}));
    }
    snap(copyB, "twocopies_5_copyB_after_midnight");

    {
        // A copy started after midnight, while A works the day: in route-sales mode.
        TestServices c;
        c.clock.set(afterMidnight.addSecs(60));
        c.printers.setNone();
        MainMenu copyC(c.context());
        SampleWalkSteps::open(copyC, c, sample.root());
        EXPECT_TRUE(c.state.routeMode());
    }

    // A ends; the next morning a start is outside route-sales mode.
    copyA.reset();
    a.reset();
    TestServices d;
    d.clock.set(QDateTime(QDate(2026, 12, 16), QTime(7, 30, 0)));
    d.printers.setNone();
    MainMenu copyD(d.context());
    SampleWalkSteps::open(copyD, d, sample.root());
    EXPECT_FALSE(d.state.routeMode());
}
