// What the route upload keeps on the laptop and what it leaves there as it was: an invoice whose
// order is not invoiced under it, a re-opened order not invoiced again, and the local receivables
// a receipt reads after an upload in the middle of the day.
#include "exchange/pendingroutework.h"
#include "pricing/invoicedorders.h"
#include "routeuploadfixture.h"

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
    EXPECT_EQ(lastText(prompts), (Complete.arg(1).arg(1) +
                                   "\r\n\r\nRe-opened and not invoiced again, kept for the next upload: "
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
        for (const auto &[from, to] : {std::pair{pristine, folders.localDatabasePath()},
                                       std::pair{pristineHost, folders.hostDatabasePath()}}) {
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
        EXPECT_EQ(joined(host, "SELECT AR_Type || ':' || C_Number AS x FROM cust_receivables ORDER BY rowid"),
                  "C:102");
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

} // namespace
} // namespace tarvonel::test
