// A walk through a day of route sales on a route-sales sample installation (a new one, or the one
// TARVONEL_SCREENSHOT_SAMPLE names; pictures go to TARVONEL_SCREENSHOT_DIR when it is set): the
// update from the host turns route-sales mode on, an order is taken and invoiced with F8, a
// payment is recorded, the program is restarted (route-sales mode comes back with the day's data
// and the update is refused), a second order is taken and invoiced, and "&Send Orders" uploads the
// day into the host database, which is then read back.
#include "app/windows/mainmenu.h"
#include "orders/windows/orderentrywindow.h"
#include "platform/db/database.h"
#include "support/samplewalksteps.h"
#include "support/testservices.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>
#include <tuple>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

constexpr auto snap = &SampleWalkSteps::snap;

} // namespace

TEST(RouteWalk, UpdateInvoiceTakeAPaymentAndUploadTheDay)
{
    const SampleWalkSteps::Sample walkSample(true);
    const QString &sample = walkSample.root();

    TestServices t;
    t.printers.setNone();
    MainMenu menu(t.context());
    SampleWalkSteps::open(menu, t, sample);

    // Update from the host: all data; route-sales mode comes on with the host's options.
    SampleWalkSteps::updateFromHost(t, menu);
    printf("update boxes: %s\n", qPrintable(t.prompts.texts().join(" | ")));
    ASSERT_TRUE(t.state.routeMode());
    t.prompts.clear();

    const SampleWalkSteps::Pick pick = SampleWalkSteps::ordinaryPick(t.state.localDatabasePath);
    const qint64 customer = pick.customer, item = pick.item;

    // An order taken and invoiced with F8.
    t.modal.always("Bundles", [&](QDialog &w) {
        snap(w, "route_1_bundles");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    t.modal.always("ReportPreview", [&](QDialog &w) {
        snap(w, "route_2_invoice_preview");
        return int(QDialog::Accepted);
    });
    const qint32 order = SampleWalkSteps::takeOrder(t, menu, pick, "3", [](OrderEntryWindow &screen) {
        snap(screen, "route_2_order");
        child<QAction>(screen, "mnuInvoice")->trigger();
    });
    ASSERT_NE(order, 0);
    printf("invoice boxes: %s\n", qPrintable(t.prompts.texts().join(" | ")));
    t.prompts.clear();

    // A payment taken in the field, recorded as the payment window stores it (a payment header).
    {
        db::Database local = db::Database::open(t.state.localDatabasePath);
        ASSERT_EQ(local.scalar("SELECT COUNT(*) FROM Invoices WHERE Invoice_Order_Number = ?", {order}).toInt(), 1);
        local.execute("INSERT INTO Order_Header (Order_Number, C_Number, S_Number, Order_Date, Wand_Order, "
                      "Total_Pieces, Reference) VALUES (?, ?, ?, ?, 1, 42.5, 'CHK 1001')",
                      {order + 1, customer, t.state.salesmanNumber, QDate::currentDate()});
    }

    // A restart in the middle of the day: the day's data brings route-sales mode back, and the
    // update from the host is refused while it waits for the upload.
    TestServices r;
    r.printers.setNone();
    MainMenu restarted(r.context());
    SampleWalkSteps::open(restarted, r, sample);
    ASSERT_TRUE(r.state.routeMode());
    click(restarted, "Command1");
    EXPECT_EQ(r.prompts.texts(), QStringList({"Orders, invoices or payments are pending. Update not allowed."}));
    r.prompts.clear();

    // A second order, of another customer, taken and invoiced after the restart.
    r.modal.always("Bundles", [&](QDialog &w) {
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    r.modal.always("ReportPreview", [&](QDialog &) { return int(QDialog::Accepted); });
    SampleWalkSteps::Pick second = pick;
    {
        db::Database local = db::Database::open(r.state.localDatabasePath);
        second.customer =
            local.scalar("SELECT MIN(C_Number) FROM Customer WHERE NOT C_Inactive AND C_Number > ?", {customer})
                .toLongLong();
    }
    const qint32 secondOrder = SampleWalkSteps::takeOrder(
        r, restarted, second, "2", [](OrderEntryWindow &screen) { child<QAction>(screen, "mnuInvoice")->trigger(); });
    ASSERT_NE(secondOrder, 0);
    printf("second invoice boxes: %s\n", qPrintable(r.prompts.texts().join(" | ")));
    r.prompts.clear();

    // "&Send Orders": the upload.
    snap(restarted, "route_3_mainmenu");
    r.prompts.answer(Prompts::Answer::Yes);
    click(restarted, "Command2");
    printf("upload boxes:\n");
    for (const auto &s : r.prompts.shown)
        printf("  [%s] %s\n", qPrintable(s.title), qPrintable(QString(s.text).replace("\r\n", " / ")));
    ASSERT_FALSE(r.prompts.shown.empty());
    EXPECT_EQ(r.prompts.shown.front().title, "Upload Orders");
    EXPECT_EQ(r.prompts.shown.back().title, "Process Complete");
    snap(restarted, "route_4_mainmenu_after");

    db::Database host = db::Database::open(t.state.hostDatabasePath, db::Database::Mode::ReadOnly);
    const QString invoice =
        host.scalar("SELECT Invoice_Number || ' ' || reference || ' ' || Invoice_Total FROM Invoices_Updated "
                    "WHERE Invoice_Order_Number = ?",
                    {order})
            .toString();
    const QString payment =
        host.scalar("SELECT P_Number || ' ' || C_Number || ' ' || Amount FROM AR_Updated WHERE AR_Ref = 'CHK 1001'")
            .toString();
    const QVariant hostInvoice =
        host.scalar("SELECT Invoice_Number FROM Invoices_Updated WHERE Invoice_Order_Number = ?", {order});
    const int lines = host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Invoice_Number = ? AND Item_Number = ? "
                                  "AND C_Number = ? AND Quantity_Shipped = 3",
                                  {hostInvoice, item, customer})
                          .toInt();
    printf("host: invoice %s; payment %s; item_tracking lines %d\n", qPrintable(invoice), qPrintable(payment), lines);
    EXPECT_FALSE(invoice.isEmpty());
    EXPECT_FALSE(payment.isEmpty());
    EXPECT_EQ(lines, 1);

    // Each invoice of the day once, with its receivable and its line, under its own customer and
    // host invoice number; the payment once; nothing under customer or invoice 0.
    for (const auto &[o, c, q] : {std::tuple{order, customer, 3}, std::tuple{secondOrder, second.customer, 2}}) {
        SCOPED_TRACE(o);
        const QVariant number =
            host.scalar("SELECT Invoice_Number FROM Invoices_Updated WHERE Invoice_Order_Number = ?", {o});
        EXPECT_EQ(
            host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE Invoice_Number = ? AND C_Number = ?", {number, c})
                .toInt(),
            1);
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Invoice_Number = ?", {number}).toInt(), 1);
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Invoice_Number = ? AND C_Number = ? "
                              "AND Item_Number = ? AND Quantity_Shipped = ?",
                              {number, c, item, q})
                      .toInt(),
                  1);
        EXPECT_LE(host.scalar("SELECT COUNT(*) FROM cust_receivables WHERE Invoice_Number = ?", {number}).toInt(), 1);
    }
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM AR_Updated WHERE AR_Ref = 'CHK 1001'").toInt(), 1);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE C_Number = 0 OR Invoice_Number = 0").toInt(), 0);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE C_Number = 0").toInt(), 0);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM cust_receivables WHERE C_Number = 0").toInt(), 0);
    for (const QString &folder : {sample + "/data/", sample + "/output/"})
        EXPECT_TRUE(QDir(folder).entryList({"*.rmt"}, QDir::Files).isEmpty()) << folder.toStdString();
    db::Database local = db::Database::open(t.state.localDatabasePath, db::Database::Mode::ReadOnly);
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Header").toInt(), 0);
}
