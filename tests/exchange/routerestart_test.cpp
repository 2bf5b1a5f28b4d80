// A laptop restarted in the middle of a route day: the start-up finds the morning's route work
// (an invoiced order, a temporary customer's invoiced order, a payment) beside a plain order,
// takes route-sales mode up again, refuses the update from the host and sends the day by the
// route upload, which brings every row to the host once under its host numbers.
#include "app/windows/mainmenu.h"
#include "exchange/routeday.h"
#include "pricing/invoicedorders.h"
#include "routeuploadfixture.h"
#include "support/testservices.h"

#include <QDir>

namespace tarvonel::test {
namespace {

class RouteRestartTest : public RouteUploadFixture {
protected:
    void SetUp() override
    {
        RouteUploadFixture::SetUp();
        {
            db::Database local = db::Database::open(folders.localDatabasePath());
            insertRequiredRows(local);
        }
        createControlDatabase(folders.controlDatabasePath(), defaultLocalControl(folders));
    }

    // The program started anew on the fixture's folders, with the host's options of the route day.
    void start(MainMenu &menu) { start(menu, t); }
    void start(MainMenu &menu, TestServices &services)
    {
        const QString cwd = QDir::currentPath();
        menu.load(folders.programPath());
        QDir::setCurrent(cwd);
        services.state.options.customerStartNumber = 5000;
        services.state.options.otpTaxMode = 1;
        services.prompts.clear();
    }

    static QString joined(db::Database &db, const QString &sql)
    {
        return db.scalar("SELECT group_concat(x, ' ') FROM (" + sql + ")").toString();
    }

    TestServices t;
};

TEST_F(RouteRestartTest, StartResumesRouteSalesModeThenUpdateIsRefusedAndSendUploadsTheDay)
{
    MainMenu menu(t.context());
    start(menu);
    ASSERT_TRUE(t.state.routeMode());

    click(menu, "Command1");
    EXPECT_EQ(t.prompts.texts(), QStringList({"Orders, invoices or payments are pending. Update not allowed."}));
    t.prompts.clear();

    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command2");
    EXPECT_EQ(t.prompts.titles(), QStringList({"Upload Orders", "Item Number: 1005", "Process Complete"}))
        << t.prompts.texts().join(" | ").toStdString();

    // Every invoice, receivable and line once, under its host customer and host invoice number.
    db::Database host = db::Database::open(folders.hostDatabasePath(), db::Database::Mode::ReadOnly);
    EXPECT_EQ(joined(host, "SELECT Invoice_Number || ':' || C_Number || ':' || reference AS x FROM Invoices_Updated "
                           "ORDER BY rowid"),
              "42:101:07-000012 43:5000:07-000013");
    EXPECT_EQ(joined(host, "SELECT P_Number || ':' || C_Number || ':' || AR_Type || ':' || Invoice_Number "
                           "AS x FROM cust_receivables ORDER BY rowid"),
              "701:1500:I:42 702:102:C:0");
    EXPECT_EQ(joined(host, "SELECT P_Number || ':' || C_Number AS x FROM AR_Updated"), "702:102");
    EXPECT_EQ(joined(host, "SELECT Invoice_Number || ':' || C_Number || ':' || COUNT(*) AS x FROM item_tracking "
                           "GROUP BY Invoice_Number, C_Number ORDER BY Invoice_Number"),
              "42:101:2 43:5000:4");

    // No order file was written; only the order that was never invoiced stays, unsent.
    for (const QString &folder : {folders.dataPath(), folders.outputPath()})
        EXPECT_TRUE(QDir(folder).entryList({"*.rmt"}, QDir::Files).isEmpty()) << folder.toStdString();
    db::Database local = db::Database::open(folders.localDatabasePath(), db::Database::Mode::ReadOnly);
    EXPECT_EQ(joined(local, "SELECT Order_Number || ':' || Invoice_Number AS x FROM Order_Header"), "5004:0");
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
}

// An invoiced order re-opened on the route and not invoiced again before the upload: the upload
// keeps it with its earlier invoices and names it, and the start on the next morning takes
// route-sales mode up again, so that it is invoiced and uploaded instead of going to the office
// as a plain order.
TEST_F(RouteRestartTest, AReopenedOrderNotInvoicedAgainBringsRouteSalesModeBackAfterTheUpload)
{
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        InvoicedOrders::reopen(local, 5001);
    }
    {
        MainMenu menu(t.context());
        start(menu);
        ASSERT_TRUE(t.state.routeMode());
        t.prompts.answer(Prompts::Answer::Yes);
        click(menu, "Command2");
        ASSERT_EQ(t.prompts.titles().last(), "Process Complete");
        EXPECT_TRUE(t.prompts.texts().last().contains("Re-opened and not invoiced again, kept for the next upload: "
                                                      "order(s) 5001."))
            << t.prompts.texts().last().toStdString();
    }

    TestServices next;
    next.clock.set(QDateTime(QDate(2024, 3, 16), QTime(7, 30)));
    MainMenu restarted(next.context());
    start(restarted, next);
    EXPECT_TRUE(next.state.routeMode());
    db::Database local = db::Database::open(folders.localDatabasePath(), db::Database::Mode::ReadOnly);
    EXPECT_EQ(joined(local, "SELECT Order_Number || ':' || Invoice_Number AS x FROM Order_Header ORDER BY "
                            "Order_Number")
                  .toStdString(),
              "5001:0 5004:0");
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 5001").toInt(), 2);
}

// The day's update began route-sales mode and an order was taken for the truck, not invoiced yet,
// when the laptop went down. A start the same day takes the route day up again: "&Send Orders" is
// the route upload, which leaves the order for its invoice. A start the next day is outside
// route-sales mode as always, and the usual send takes the order to the office.
TEST_F(RouteRestartTest, RouteDayWithoutInvoicesResumesTheSameDayOnly)
{
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        local.execute("DELETE FROM Order_Header WHERE Order_Number <> 5004");
        local.execute("DELETE FROM Invoices");
        local.execute("DELETE FROM Customer WHERE C_Number = 9000001");
        RouteDay::record(local, t.clock.now().addSecs(-3600));
    }
    {
        // The host's options as the morning's update copied them.
        QFile options(folders.dataPath() + "remote_options.txt");
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write("ROUTEDELIVERY=Y\r\n");
    }
    const auto orders = [&] {
        db::Database local = db::Database::open(folders.localDatabasePath(), db::Database::Mode::ReadOnly);
        return joined(local, "SELECT Order_Number || ':' || Invoice_Number AS x FROM Order_Header");
    };
    const auto orderFiles = [&] {
        QStringList files;
        for (const QString &folder : {folders.dataPath(), folders.outputPath()})
            files += QDir(folder).entryList({"*.rmt"}, QDir::Files);
        return files;
    };

    {
        MainMenu menu(t.context());
        start(menu);
        ASSERT_TRUE(t.state.routeMode());
        t.prompts.answer(Prompts::Answer::Yes);
        click(menu, "Command2");
        EXPECT_EQ(t.prompts.titles().value(0), "Upload Orders") << t.prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(orders(), "5004:0");
        EXPECT_EQ(orderFiles(), QStringList());
    }

    TestServices next;
    next.clock.setToday(t.clock.now().date().addDays(1));
    MainMenu menu(next.context());
    const QString cwd = QDir::currentPath();
    menu.load(folders.programPath());
    QDir::setCurrent(cwd);
    EXPECT_FALSE(next.state.routeMode());
    next.prompts.clear();
    next.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command2");
    EXPECT_EQ(next.prompts.titles(), QStringList({"Send Orders", "Export Orders"}))
        << next.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(orders(), "5004:1");
    EXPECT_EQ(orderFiles().size(), 1);
}

} // namespace
} // namespace tarvonel::test
