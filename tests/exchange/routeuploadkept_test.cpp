// What the route upload keeps on the laptop and what it leaves there as it was: an invoice whose
// order is not invoiced under it, a re-opened order not invoiced again, and the local receivables
// a receipt reads after an upload in the middle of the day.
#include "customers/customerbalance.h"
#include "customers/fieldpayments.h"
#include "customers/paymentreceipt.h"
#include "exchange/pendingroutework.h"
#include "orders/orderrecordlock.h"
#include "platform/apperror.h"
#include "platform/reportcontrol.h"
#include "pricing/invoicedorders.h"
#include "routeuploadfixture.h"
#include "support/processrecordlock.h"

#include <QFileInfo>

namespace tarvonel::test {
namespace {

const QString Complete = "Data has been updated and confirmed.\r\n\r\nTotal Invoices: %1\r\nTotal Payments: %2";

// The rows of a query (column x) as one text.
std::string joined(db::Database &db, const QString &sql)
{
    return db.scalar("SELECT group_concat(x, ' ') FROM (" + sql + ")").toString().toStdString();
}

// The text of the last box shown.
std::string lastText(const ScriptedPrompts &prompts)
{
    return prompts.texts().last().toStdString();
}

using RouteUploadKeptTest = RouteUploadFixture;

// Order 5001 was invoiced (invoice 12), then recalled and re-opened ("you must reprint the
// invoice") and not invoiced again before the upload: its goods left on the truck, so it stays
// route work with its superseded invoices, is named, and goes with the next upload once invoiced.
TEST_F(RouteUploadKeptTest, AReopenedOrderNotInvoicedAgainStaysRouteWorkAndIsNamed)
{
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        InvoicedOrders::reopen(local, 5001);
    }

    RouteUpload::Result result = runUpload();

    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(result.invoiceCount, 1);
    EXPECT_EQ(result.paymentCount, 1);
    EXPECT_EQ(prompts.titles().last(), "Process Complete");
    EXPECT_EQ(lastText(prompts),
              (Complete.arg(1).arg(1) + "\r\n\r\nRe-opened and not invoiced again, kept for the next upload: "
                                        "order(s) 5001. Invoice each one, or delete it.")
                  .toStdString());
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        EXPECT_EQ(joined(host, "SELECT Invoice_Order_Number AS x FROM Invoices_Updated ORDER BY rowid"), "5002");
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Item_Number = 1002").toInt(), 0);
        db::Database local = db::Database::open(folders.localDatabasePath());
        EXPECT_EQ(joined(local, "SELECT Order_Number || ':' || Invoice_Number AS x FROM Order_Header "
                                "ORDER BY Order_Number"),
                  "5001:0 5004:0");
        EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 5001").toInt(), 2);
        EXPECT_EQ(joined(local, "SELECT Invoice_Number || ':' || Invoice_ChangedTo AS x FROM Invoices "
                                "ORDER BY Invoice_Number"),
                  "11:-1 12:-1");
        EXPECT_TRUE(PendingRouteWork::found(local));

        // Invoiced again (invoice 14, as F8 records it): the next upload sends it with its lines.
        insertRow(local, "Invoices", invoice(14, "07-000014", 5001, 101, 0, 0, 51.20));
        local.execute("UPDATE Order_Header SET Invoice_Number = 14 WHERE Order_Number = 5001");
    }
    prompts.clear();
    result = runUpload();

    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(lastText(prompts), Complete.arg(1).arg(0).toStdString());
    db::Database host = db::Database::open(folders.hostDatabasePath());
    EXPECT_EQ(joined(host, "SELECT Invoice_Number || ':' || Invoice_Order_Number || ':' || reference AS x "
                           "FROM Invoices_Updated ORDER BY rowid"),
              "42:5002:07-000013 43:5001:07-000014");
    EXPECT_EQ(joined(host, "SELECT Invoice_Number || ':' || Item_Number AS x FROM item_tracking "
                           "WHERE Invoice_Number = 43 ORDER BY rowid"),
              "43:1001 43:1002");
    db::Database local = db::Database::open(folders.localDatabasePath());
    EXPECT_EQ(joined(local, "SELECT Order_Number AS x FROM Order_Header"), "5004");
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
    EXPECT_FALSE(PendingRouteWork::found(local));
}

// Order 5001 reads 0 or 1 (not invoiced, or sent to the office by order file) while its invoice 12
// is still current: the invoice and the order's lines follow one rule, so neither goes to the
// host; the invoice is named and stays with its order.
TEST_F(RouteUploadKeptTest, AnInvoiceWhoseOrderIsNotInvoicedIsNotSentWithoutItsLines)
{
    const QString pristine = folders.dataPath() + "pristine.mdb";
    const QString pristineHost = folders.dataPath() + "pristineHost.mdb";
    ASSERT_TRUE(QFile::copy(folders.localDatabasePath(), pristine));
    ASSERT_TRUE(QFile::copy(folders.hostDatabasePath(), pristineHost));
    for (int status : {0, 1}) {
        SCOPED_TRACE(status);
        for (const auto &[from, to] :
             {std::pair{pristine, folders.localDatabasePath()}, std::pair{pristineHost, folders.hostDatabasePath()}}) {
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(from, to));
        }
        {
            db::Database local = db::Database::open(folders.localDatabasePath());
            local.execute("UPDATE Order_Header SET Invoice_Number = ? WHERE Order_Number = 5001", {status});
        }
        prompts.clear();

        const RouteUpload::Result result = runUpload();

        ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(result.invoiceCount, 1);
        EXPECT_EQ(lastText(prompts),
                  (Complete.arg(1).arg(1) + "\r\n\r\nNot uploaded, the order not being invoiced under it: invoice 12 "
                                            "of order 5001. Recall the order and invoice it again, or delete it.")
                      .toStdString());
        db::Database host = db::Database::open(folders.hostDatabasePath());
        EXPECT_EQ(joined(host, "SELECT Invoice_Order_Number AS x FROM Invoices_Updated ORDER BY rowid"), "5002");
        EXPECT_EQ(joined(host, "SELECT AR_Type || ':' || C_Number AS x FROM cust_receivables ORDER BY rowid"), "C:102");
        EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Item_Number = 1002").toInt(), 0);
        db::Database local = db::Database::open(folders.localDatabasePath());
        EXPECT_EQ(joined(local, "SELECT Order_Number || ':' || Invoice_Number AS x FROM Order_Header "
                                "ORDER BY Order_Number"),
                  QString("5001:%1 5004:0").arg(status).toStdString());
        EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 5001").toInt(), 2);
        EXPECT_EQ(joined(local, "SELECT Invoice_Number || ':' || Invoice_ChangedTo || ':' || reference AS x "
                                "FROM Invoices ORDER BY Invoice_Number"),
                  "11:-1:07-000011 12:0:07-000012");
    }
}

// An upload at noon, then a payment: the receipt shows what the customer owes as a hand
// calculation gives it. Customer 102 owed 150.00 on file this morning (180.00 less 30.00
// applied), was invoiced 136.05 on charge (order 5004) and paid 25.00 (payment 5003): 261.05.
// After the upload books the invoice and the payment on the host, the receipt of a payment of
// 100.00 reads 261.05 before and 161.05 after it. The temporary customer's charge invoice of
// 70.00 (invoice 13) stays owed under its local number until the next update.
TEST_F(RouteUploadKeptTest, AReceiptAfterANoonUploadShowsWhatTheCustomerOwes)
{
    clock.set(QDateTime(QDate(2024, 3, 15), QTime(12, 5)));
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        insertRow(local, "Cust_Receivables",
                  {{"P_Number", 650},
                   {"C_Number", 102},
                   {"Invoice_Number", 30},
                   {"AR_Type", "I"},
                   {"AR_Ref", "H-30"},
                   {"Amount", 180.0},
                   {"Applied", 30.0},
                   {"AR_Date", "2024-03-01 00:00:00"}});
        insertRow(local, "Invoices", invoice(14, "07-000014", 5004, 102, 0, 0, 136.05));
        local.execute("UPDATE Order_Header SET Invoice_Number = 14 WHERE Order_Number = 5004");
        local.execute("UPDATE Invoices SET Invoice_Type = 0 WHERE Invoice_Number = 13");
        EXPECT_EQ(CustomerBalance::of(local, 102).owed(), Currency::fromCents(26105));
        EXPECT_EQ(CustomerBalance::of(local, 9000001).owed(), Currency::fromCents(7000));
    }

    const RouteUpload::Result result = runUpload();
    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();

    // The local receivables hold the rows the host's got, the temporary customer's under its
    // local number.
    const QString written = "SELECT P_Number || ':' || C_Number || ':' || Invoice_Number || ':' || AR_Type || ':' || "
                            "printf('%.2f', Amount) || ':' || AR_Ref || ':' || substr(AR_Date, 1, 10) AS x "
                            "FROM cust_receivables WHERE P_Number > 700 ORDER BY P_Number";
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        EXPECT_EQ(joined(host, written),
                  "701:1500:42:I:51.20:07-000012:2024-03-15 702:5000:43:I:70.00:07-000013:2024-03-15 "
                  "703:102:44:I:136.05:07-000014:2024-03-15 704:102:0:C:-25.00:CHK12345:2024-03-13");
    }
    db::Database local = db::Database::open(folders.localDatabasePath());
    EXPECT_EQ(joined(local, written),
              "701:1500:42:I:51.20:07-000012:2024-03-15 702:9000001:43:I:70.00:07-000013:2024-03-15 "
              "703:102:44:I:136.05:07-000014:2024-03-15 704:102:0:C:-25.00:CHK12345:2024-03-13");
    EXPECT_EQ(CustomerBalance::of(local, 102).owed(), Currency::fromCents(26105));
    EXPECT_EQ(CustomerBalance::of(local, 9000001).owed(), Currency::fromCents(7000));

    // The receipt of the next payment, as the payment window prints it.
    FieldPayments::add(local, {5010, 102, QDate(2024, 3, 15), Currency::fromCents(10000), "CHK 9", 7});
    const CustomerBalance::Figures figures = CustomerBalance::of(local, 102, 5010);
    ReportControl receipt;
    PaymentReceipt::setUp(receipt, folders.dataPath(), 5010, figures.owed(), figures.currentInvoices);
    const QString text = PaymentReceipt::build(local, receipt, 0).toPlainText().simplified();
    for (const char *wanted :
         {"Balance Before Payment: 261.05", "Amount Paid: 100.00", "Balance After Payment: 161.05"})
        EXPECT_TRUE(text.contains(wanted)) << wanted << "\n" << text.toStdString();
}

// The hold files of the orders and payments the upload sends go with them, also those a copy
// of the program left behind when it ended without letting go (a flat battery); the hold another
// running copy keeps on an order that stays (5004) is left as it is, file and hold.
TEST_F(RouteUploadKeptTest, HoldFilesOfTheUploadedOrdersGoWithThem)
{
    QDir().mkpath(folders.dataPath() + "Locks");
    for (int order : {5001, 5002, 5003}) {
        ProcessRecordLock ended(OrderRecordLock::lockPath(folders.dataPath(), order));
        ended.release(); // the copy is killed: its file stays
        ASSERT_TRUE(QFileInfo::exists(OrderRecordLock::lockPath(folders.dataPath(), order)));
    }
    ProcessRecordLock running(OrderRecordLock::lockPath(folders.dataPath(), 5004));
    // Already gone while the closing box waits: a program ended there leaves none behind.
    QStringList atTheBox;
    prompts.onShown = [&](const ScriptedPrompts::Shown &shown) {
        if (shown.title == "Process Complete")
            atTheBox = QDir(folders.dataPath() + "Locks").entryList(QDir::Files);
    };

    const RouteUpload::Result result = runUpload();
    prompts.onShown = nullptr;
    EXPECT_EQ(atTheBox, QStringList({"Order_5004.lck"}));

    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(QDir(folders.dataPath() + "Locks").entryList(QDir::Files), QStringList({"Order_5004.lck"}));
    OrderRecordLock mine;
    try {
        mine.acquire(folders.dataPath(), 5004);
        ADD_FAILURE() << "the running copy's hold on 5004 was lost";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::Locked);
    }
}

} // namespace
} // namespace tarvonel::test
