// A walk through a day of route sales on the route-sales sample installation, taken when
// TARVONEL_SCREENSHOT_DIR names a folder for the pictures and TARVONEL_SCREENSHOT_SAMPLE names a
// sample made by "make_sample --route-sales" for this walk (it is changed): the update from the
// host turns route-sales mode on, an order is taken and invoiced with F8, a payment is recorded
// and "&Send Orders" uploads the day into the host database, which is then read back.
#include "app/windows/mainmenu.h"
#include "orders/windows/frmorderentry.h"
#include "orders/windows/orderlookup.h"
#include "platform/db/database.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

void snap(QWidget &window, const QString &name)
{
    window.grab().save(qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR") + "/" + name + ".png");
}

} // namespace

TEST(RouteWalk, UpdateInvoiceTakeAPaymentAndUploadTheDay)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    if (dir.isEmpty() || sample.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR and TARVONEL_SCREENSHOT_SAMPLE are not both set";
    QDir().mkpath(dir);

    TestServices t;
    t.printers.setNone();
    const QString cwd = QDir::currentPath();
    MainMenu menu(t.context());
    menu.load(sample + "/program/");
    QDir::setCurrent(cwd);
    menu.show();
    t.prompts.clear();

    // Update from the host: all data; route-sales mode comes on with the host's options.
    t.modal.expect("datePrompt", [&](QDialog &w) {
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command1");
    printf("update boxes: %s\n", qPrintable(t.prompts.texts().join(" | ")));
    ASSERT_TRUE(t.state.routeMode());
    t.prompts.clear();

    qint64 customer = 0, item = 0;
    {
        db::Database local = db::Database::open(t.state.localDatabasePath);
        customer = local.scalar("SELECT MIN(C_Number) FROM Customer WHERE NOT C_Inactive").toLongLong();
        item = local.scalar("SELECT MIN(Item_Number) FROM Inventory i WHERE i_inactive = 0 AND Sales_Category <> 1 "
                            "AND I_Field02 = 0 AND Cig_Promo_Code = 0 AND Price1 > 0 AND NOT EXISTS "
                            "(SELECT 1 FROM Inventory_Specials s WHERE s.Item_Number = i.Item_Number)")
                   .toLongLong();
    }

    // An order taken and invoiced with F8.
    qint32 order = 0;
    t.modal.always("Bundles", [&](QDialog &w) {
        snap(w, "route_1_bundles");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    t.modal.always("ReportPreview", [&](QDialog &w) {
        snap(w, "route_2_invoice_preview");
        return int(QDialog::Accepted);
    });
    t.modal.expect("frmOrderEntry", [&](QDialog &dialog) {
        auto &screen = static_cast<frmOrderEntry &>(dialog);
        t.modal.expect("OrderLookup", [&](QDialog &lookup) {
            if (static_cast<OrderLookup &>(lookup).aLookup) {
                QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
                QApplication::sendEvent(&lookup, &f5);
            }
            child<QLineEdit>(lookup, "Text1")->setText(QString::number(customer));
            click(lookup, "Command1");
            return lookup.isVisible() ? int(QDialog::Rejected) : ScriptedModalRunner::Closed;
        });
        child<QAction>(screen, "mnuNew")->trigger();
        order = screen.currentOrder;
        screen.OInput->setText(QString::number(item));
        click(screen, "Command5");
        child<QLineEdit>(screen, "OInputQ")->setText("3");
        click(screen, "Command5");
        QCoreApplication::processEvents();
        snap(screen, "route_2_order");
        child<QAction>(screen, "mnuInvoice")->trigger();
        return int(QDialog::Accepted);
    });
    click(menu, "Command4");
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

    // "&Send Orders": the upload.
    snap(menu, "route_3_mainmenu");
    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command2");
    printf("upload boxes:\n");
    for (const auto &s : t.prompts.shown)
        printf("  [%s] %s\n", qPrintable(s.title), qPrintable(QString(s.text).replace("\r\n", " / ")));
    ASSERT_FALSE(t.prompts.shown.empty());
    EXPECT_EQ(t.prompts.shown.front().title, "Upload Orders");
    EXPECT_EQ(t.prompts.shown.back().title, "Process Complete");
    snap(menu, "route_4_mainmenu_after");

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
    db::Database local = db::Database::open(t.state.localDatabasePath, db::Database::Mode::ReadOnly);
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Header").toInt(), 0);
}
