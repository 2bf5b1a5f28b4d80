// The route upload end to end on fixture local and host databases.
#include "exchange/routebackup.h"
#include "orders/orderrecordlock.h"
#include "platform/apperror.h"
#include "routeuploadfixture.h"
#include "support/processrecordlock.h"

#include <QFileInfo>

namespace tarvonel::test {
namespace {

// Checks every field of a row: each field of the row must be named in the expectation.
void expectRow(const QVariantMap &actual, const QVariantMap &expected, const QString &what)
{
    // ASSERT_TRUE returns from this void helper at the first field the expectation does not name.
    // The test is still marked failed, but the remaining fields of that row go unchecked and the
    // caller carries on.
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        // The label is the caller's table or index name plus the row's key, e.g.
        // "Invoices_Updated.c_number". Every failure below is tagged with it.
        const std::string field = (what + "." + it.key()).toStdString();
        ASSERT_TRUE(expected.contains(it.key())) << "unchecked field " << field;
        const QVariant want = expected.value(it.key());
        // A null expectation demands SQL NULL. This is how tracking() rows with a `none`
        // Delivery_Code say the column must be empty, not an empty string.
        if (want.isNull()) {
            EXPECT_TRUE(it.value().isNull()) << field << " = " << it.value().toString().toStdString();
        } else if (want.typeId() == QMetaType::Double) {
            EXPECT_NEAR(it.value().toDouble(), want.toDouble(), 1e-9) << field;
        } else {
            // Every other type compares by its text form, so the variants need not share a type. A
            // date expectation must match the exact text the database returns, e.g. "2024-03-15
            // 00:00:00".
            EXPECT_EQ(it.value().toString().toStdString(), want.toString().toStdString()) << field;
        }
    }
    // This second pass reports expected keys the row lacks. Together with the first loop, the
    // row's key set must equal the expectation's key set exactly.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_TRUE(actual.contains(it.key())) << "no field " << (what + "." + it.key()).toStdString();
}

// Rows are read back with lower-case keys, as the later reads of "inventory_unitsonhand" for the
// column inventory_UnitsOnHand show. Expectations written in schema case are folded to match. Two
// keys that differ only in case collapse into one, and the later key in the map's sorted order
// wins.
QVariantMap lowerKeys(const QVariantMap &map)
{
    QVariantMap out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out[it.key().toLower()] = it.value();
    return out;
}

// Builds the expected item_tracking row of one invoice line. Promo_Number 0, the invoice date and
// WarehouseID 7 are the same for every line of the fixture day. tax and codes are given in state,
// county, city order, and the flags become 0 or 1.
QVariantMap tracking(int customer, int item, double shipped, double ordered, int invoice, const QVariant &code,
                     bool credit, double price, double cost, double netCost, bool taxable, std::array<double, 3> tax,
                     qint64 info, std::array<int, 3> codes, int category, int level)
{
    return lowerKeys({{"C_Number", customer},
                      {"Promo_Number", 0},
                      {"Item_Number", item},
                      {"Quantity_Shipped", shipped},
                      {"Quantity_Ordered", ordered},
                      {"Invoice_Date", "2024-03-15 00:00:00"},
                      {"Invoice_Number", invoice},
                      {"Delivery_Code", code},
                      {"Credit_ReturnToStock", credit ? 1 : 0},
                      {"Price", price},
                      {"WarehouseID", 7},
                      {"Cost", cost},
                      {"NetCost", netCost},
                      {"Taxable", taxable ? 1 : 0},
                      {"Tax_State", tax[0]},
                      {"Tax_County", tax[1]},
                      {"Tax_City", tax[2]},
                      {"Tax_Info", info},
                      {"OTP_State_Code", codes[0]},
                      {"OTP_County_Code", codes[1]},
                      {"OTP_City_Code", codes[2]},
                      {"Sales_Cat", category},
                      {"OTP_Level", level}});
}

using RouteUploadTest = RouteUploadFixture;

// Covers the whole clean day: two invoices, one payment, one temporary customer, a credit line and
// an item with no history row.
TEST_F(RouteUploadTest, UploadsCustomersInvoicesPaymentsAndLinesIntoTheHost)
{
    // The local invoices are read before the upload because the upload deletes them locally. The
    // block closes the local database before runUpload opens it.
    QList<QVariantMap> localInvoices;
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        // The backup checked at the end holds three invoices. This filter picks the two the upload
        // is expected to send.
        localInvoices = rows(local, "SELECT * FROM Invoices WHERE Invoice_ChangedTo = 0 ORDER BY Invoice_Number");
    }
    ASSERT_EQ(localInvoices.size(), 2);

    const RouteUpload::Result result = runUpload();

    // The counters start at 41 and 700, as the failure test below confirms. Two invoices take 42
    // and 43, and the charge receivable plus the payment take 701 and 702.
    EXPECT_TRUE(result.OK_BACKUP);
    EXPECT_TRUE(result.okDatabase);
    EXPECT_TRUE(result.committed);
    EXPECT_EQ(result.invoiceCount, 2);
    EXPECT_EQ(result.paymentCount, 1);
    EXPECT_EQ(result.errorCount, 0);
    EXPECT_EQ(result.myInvoiceCounter, 43);
    EXPECT_EQ(result.myARCounter, 702);
    // The item 1005 prompt matches the four history rows read below: 1005 has no inventory_history
    // row, and the upload still commits.
    EXPECT_EQ(prompts.titles(), QStringList({"Item Number: 1005", "Process Complete"}));
    EXPECT_EQ(prompts.texts(), QStringList({"History record not found.",
                                            "Data has been updated and confirmed.\r\n\r\nTotal Invoices: 2\r\n"
                                            "Total Payments: 1"}));
    // The captions must appear in this exact order, so the test also fixes the order of the
    // upload's steps. Backup comes first, then the host connection, then new customers before the
    // invoices that refer to them.
    EXPECT_EQ(progress.captions, QStringList({"Creating Backup File ...", "Creating backup copy ... please wait",
                                              "Connecting To Host Database ...", "Adding New Customers ...",
                                              "Updating Invoices ...", "Updating Accounts Receivable Payments ...",
                                              "Updating Order Detail ...", "Verifying First / Last Invoice ..."}));
    // The progress display must be hidden once the upload returns.
    EXPECT_FALSE(progress.visible);
    // The counter files hold the last number given out, so they equal the highest invoice and
    // receivable numbers written.
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 43);
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_AR.INF"), 702);

    db::Database host = db::Database::open(folders.hostDatabasePath());

    // The temporary customer, under the start number (the host's highest is below it).
    const QList<QVariantMap> customers = rows(host, "SELECT * FROM Customer WHERE C_Number = 5000");
    // The temporary local customer 9000001 is added to the host as 5000. The memo keeps the
    // temporary number and the local remark.
    ASSERT_EQ(customers.size(), 1);
    const QVariantMap &customer = customers.first();
    const QVariantMap expectedCustomer = lowerKeys({{"C_Number", 5000},
                                                    {"C_Salesman", 7},
                                                    {"C_Name", "NEW STOP"},
                                                    {"C_CoName", "R. ROE"},
                                                    {"C_Address", "7 PIKE RD"},
                                                    {"C_City", "TROY"},
                                                    {"C_State", "NY"},
                                                    {"C_Zip", "12180"},
                                                    {"C_Phone", "518-555-0199"},
                                                    {"C_SalesTaxNumber", "ST-1"},
                                                    {"C_CigtLicenseNumber", "CL-2"},
                                                    {"C_SalesTaxCode", 1},
                                                    {"C_Field01", 5},
                                                    {"C_Field02", 0},
                                                    {"C_Memo", "REMOTE CUSTOMER ADD: 03/15/2024\r\nSaleman/Route: 7\r\n"
                                                               "Temp Number Was: 9000001\r\nGAS STATION"}});
    // Unlike expectRow, this loop checks only the listed fields, and by text. The remaining
    // columns are checked one by one below.
    for (auto it = expectedCustomer.begin(); it != expectedCustomer.end(); ++it)
        EXPECT_EQ(customer.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_TRUE(customer.value("c_fax").isNull());
    EXPECT_EQ(customer.value("c_statementaccount").toInt(), 0); // the table's default
    EXPECT_EQ(customer.value("c_retailcode").toInt(), 0);

    // The invoices, copied field by field under the host numbers.
    const QList<QVariantMap> updated = rows(host, "SELECT * FROM Invoices_Updated ORDER BY rowid");
    // Invoices_Updated must carry every column of the local Invoices row and no other. expectRow
    // checks both directions, so a column added to only one of the two schemas fails here.
    ASSERT_EQ(updated.size(), 2);
    const int hostNumbers[] = {42, 43};
    const int hostCustomers[] = {101, 5000};
    // The i-th local invoice by number becomes host invoice 42 + i. Only its number and customer
    // change; customer 9000001 becomes 5000.
    for (int i = 0; i < 2; ++i) {
        QVariantMap expected = localInvoices[i];
        expected["invoice_number"] = hostNumbers[i];
        expected["c_number"] = hostCustomers[i];
        expectRow(updated[i], expected, "Invoices_Updated");
    }

    // The charge invoice's receivable (booked to the statement account) and the payment.
    const QList<QVariantMap> receivables = rows(host, "SELECT * FROM cust_receivables ORDER BY rowid");
    // Only the charge invoice gets a receivable. It is booked to the statement account 1500 rather
    // than the invoice's customer 101, and takes receivable number 701 because it is written
    // before the payment.
    ASSERT_EQ(receivables.size(), 2);
    expectRow(receivables[0],
              lowerKeys({{"P_Number", 701},
                         {"C_Number", 1500},
                         {"Invoice_Number", 42},
                         {"AR_Type", "I"},
                         {"AR_Ref", "07-000012"},
                         {"Amount", 51.20},
                         {"Applied", 0.0},
                         {"AR_Date", "2024-03-15 00:00:00"}}),
              "cust_receivables");
    // The payment is stored as a negative credit of type "C" with no invoice number. AR_Details
    // below records the same 25.00 as a positive amount.
    expectRow(receivables[1],
              lowerKeys({{"P_Number", 702},
                         {"C_Number", 102},
                         {"Invoice_Number", 0},
                         {"AR_Type", "C"},
                         {"AR_Ref", "CHK12345"},
                         {"Amount", -25.0},
                         {"Applied", 0.0},
                         {"AR_Date", "2024-03-13 00:00:00"}}),
              "cust_receivables");
    // AR_Updated repeats the payment row with batch "R" added.
    const QList<QVariantMap> arUpdated = rows(host, "SELECT * FROM AR_Updated");
    ASSERT_EQ(arUpdated.size(), 1);
    expectRow(arUpdated[0],
              lowerKeys({{"P_Number", 702},
                         {"C_Number", 102},
                         {"AR_Date", "2024-03-13 00:00:00"},
                         {"batch", "R"},
                         {"AR_Ref", "CHK12345"},
                         {"Amount", -25.0},
                         {"AR_Type", "C"},
                         {"Invoice_Number", 0},
                         {"Applied", 0.0}}),
              "AR_Updated");
    // The payment's detail row takes its reference from the route ("RTE: 07") and the upload day
    // as its posting and control dates. Control_Time carries only a time of day, on the 1899-12-30
    // date.
    const QList<QVariantMap> arDetails = rows(host, "SELECT * FROM AR_Details");
    ASSERT_EQ(arDetails.size(), 1);
    expectRow(arDetails[0],
              lowerKeys({{"C_Number", 102},
                         {"P_Number", 702},
                         {"P_Ref", "RTE: 07"},
                         {"P_Date", "2024-03-15 00:00:00"},
                         {"P_Amount", 25.0},
                         {"Applied_To_InvoiceDate", "2024-03-15 00:00:00"},
                         {"Applied_To_Invoice", 0},
                         {"Applied_Amount", 0.0},
                         {"Posting_Date", "2024-03-15 00:00:00"},
                         {"Control_Date", "2024-03-15 00:00:00"},
                         {"Control_Time", "1899-12-30 17:45:10"},
                         {"Status", 1}}),
              "AR_Details");

    // One item_tracking row per line of the invoiced orders.
    const QList<QVariantMap> lines = rows(host, "SELECT * FROM item_tracking ORDER BY rowid");
    // Invoice 42 has two lines and invoice 43 has four. There is one row per local Order_Detail
    // line of an invoiced order, with nothing merged.
    ASSERT_EQ(lines.size(), 6);
    // A default QVariant is null, so expectRow requires NULL in Delivery_Code for those lines.
    const QVariant none;
    // The fourth line is the credit: negative quantities, Credit_ReturnToStock set and OTP_Level
    // 4. The same item 1001 appears on both invoices, one line per invoice.
    const QList<QVariantMap> expectedLines = {
        tracking(101, 1001, 3, 3, 42, none, false, 10, 7.5, 7, true, {0.10, 0.30, 0}, 201050000, {1, 5, 0}, 2, 0),
        tracking(101, 1002, 0.42, 0.42, 42, "U", false, 5, 4, 0, false, {0.5, 0, 0}, 601050000, {1, 5, 0}, 1, 0),
        tracking(5000, 1003, 10, 10, 43, "U", false, 0, 1, 0, false, {0, 0, 0}, 1000000, {1, 0, 0}, 3, 0),
        tracking(5000, 1001, -2, -2, 43, none, true, 10, 7.5, 7, false, {0, 0, 0}, 401000000, {1, 0, 0}, 2, 4),
        tracking(5000, 1004, 1, 1, 43, "D", false, 20, 15, 0, false, {0, 0, 0}, 1000000, {1, 0, 0}, 4, 0),
        tracking(5000, 1005, 1, 1, 43, none, false, 2, 1, 0, false, {0, 0, 0}, 1000000, {1, 0, 0}, 4, 0)};
    for (int i = 0; i < 6; ++i)
        expectRow(lines[i], expectedLines[i], QString("item_tracking[%1]").arg(i));

    // The sales history of each item (1005 has none).
    const auto history = [](int item, double week01, double unitsYtd, double sales, double salesYtd, double cost,
                            double monthSales, double monthReturns, double broken) {
        return lowerKeys({{"item_number", item},
                          {"Week01", week01},
                          {"Units_Week01", broken},
                          {"Units_Ytd", unitsYtd},
                          {"Sales_MTD", sales},
                          {"Sales_YTD", salesYtd},
                          {"Cost_MTD", cost},
                          {"Cost_YTD", cost},
                          {"Month_Sales", monthSales},
                          {"Month_Returns", monthReturns},
                          {"Broken_Units_WTD", broken},
                          {"Broken_Units_MTD", broken},
                          {"Broken_Units_YTD", broken}});
    };
    // There are four rows because item 1005 has no history row and none is created for it.
    const QList<QVariantMap> histories = rows(host, "SELECT * FROM inventory_history ORDER BY item_number");
    ASSERT_EQ(histories.size(), 4);
    expectRow(histories[0], history(1001, 2, 1, 110, 10, 7.5, 3, 2, 0), "history 1001");
    expectRow(histories[1], history(1002, 1, 0, 100, 0, 0, 0, 0, 0.42), "history 1002");
    expectRow(histories[2], history(1003, 1, 0, 100, 0, 0, 0, 0, 10), "history 1003");
    expectRow(histories[3], history(1004, 2, 1, 120, 20, 15, 1, 0, 0), "history 1004");

    // The warehouse stock: cases out, a credit returned, units from an opened case, D left alone.
    const QList<QVariantMap> stock =
        rows(host, "SELECT Item_Number, inventory_onhand, inventory_UnitsOnHand FROM Inventory ORDER BY Item_Number");
    // Each pair is {inventory_onhand, inventory_UnitsOnHand} for the five Inventory rows in
    // item-number order.
    const QList<std::array<double, 2>> expectedStock = {{99, 0}, {20, 2.58}, {49, 17}, {10, 0}, {9, 0}};
    ASSERT_EQ(stock.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(stock[i].value("inventory_onhand").toDouble(), expectedStock[i][0], 1e-9) << i;
        EXPECT_NEAR(stock[i].value("inventory_unitsonhand").toDouble(), expectedStock[i][1], 1e-9) << i;
    }
    // With the fixture's default options, stock moves only in the warehouse table. The truck table
    // stays empty; the parameterized test below covers the truck.
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM inventory_salesman").toInt(), 0);

    // Locally: no invoices, no payments, no invoiced orders; the uninvoiced order stays whole.
    db::Database local = db::Database::open(folders.localDatabasePath());
    // Invoiced orders and their lines are deleted locally. Order 5004, which has no invoice, keeps
    // its header and its line.
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
    EXPECT_EQ(local.scalar("SELECT group_concat(Order_Number) FROM Order_Header").toString(), "5004");
    EXPECT_EQ(local.scalar("SELECT group_concat(Order_Number) FROM Order_Detail").toString(), "5004");
    // The local temporary customer keeps its new host number in c_retailcode.
    EXPECT_EQ(local.scalar("SELECT c_retailcode FROM Customer WHERE C_Number = 9000001").toInt(), 5000);

    // The backup copy of the local database as it was before.
    db::Database backup =
        db::Database::open(RouteBackup::slotPath(folders.dataPath(), 1), db::Database::Mode::ReadOnly);
    EXPECT_EQ(backup.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 3);
    EXPECT_FALSE(QFileInfo::exists(RouteBackup::slotPath(folders.dataPath(), 2)));

    // Nothing is left behind beside the databases.
    EXPECT_EQ(QDir(folders.hostPath()).entryList(QDir::Files), QStringList({"morvex.mdb"}));
}

// A row that would reach the host under customer 0 or invoice 0 stops the upload before any
// number is taken: the message names the order and the customer, and both databases and both
// counters stay as they were.
TEST_F(RouteUploadTest, RowsWithoutHostNumbersStopTheUploadBeforeAnythingIsWritten)
{
    // name is passed to SCOPED_TRACE, so each failure shows which case broke.
    struct Case {
        const char *name;
        QStringList changes; // statements on the local data database
        QString namedRow;    // a line of the message
    };
    // Each case breaks one link in the pristine data: a customer with c_retailcode 0, an order
    // moved to the missing temporary customer 9000002, or an order pointing at an invoice that is
    // not uploaded.
    const QList<Case> cases = {
        {"customer without host number",
         {"INSERT INTO Customer (C_Number, C_Name, c_retailcode) VALUES (1500000, 'FAR STOP', 0)",
          "UPDATE Invoices SET C_Number = 1500000 WHERE Invoice_Number = 12",
          "UPDATE Order_Header SET C_Number = 1500000 WHERE Order_Number = 5001"},
         "Order 5001 (customer 1500000): customer 1500000 has no host customer number."},
        {"payment of a missing temporary customer",
         {"UPDATE Order_Header SET C_Number = 9000002 WHERE Order_Number = 5003"},
         "Payment 5003 (customer 9000002): customer 9000002 has no host customer number."},
        {"order without an invoice to upload",
         {"UPDATE Order_Header SET Invoice_Number = 99 WHERE Order_Number = 5004"},
         "Order 5004 (customer 102): its invoice 99 is not among the invoices to upload."},
    };
    // A pristine copy is restored before each case, so one case's changes never leak into the
    // next.
    const QString pristine = folders.dataPath() + "pristine.mdb";
    ASSERT_TRUE(QFile::copy(folders.localDatabasePath(), pristine));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folders.localDatabasePath());
        ASSERT_TRUE(QFile::copy(pristine, folders.localDatabasePath()));
        {
            db::Database local = db::Database::open(folders.localDatabasePath());
            for (const QString &sql : c.changes)
                local.execute(sql);
        }
        // Comparing whole file bytes proves that neither database was written at all, not merely
        // that no row changed.
        const QByteArray localBefore = fileBytes(folders.localDatabasePath());
        const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());
        // Clearing the prompts leaves only this case's messages in titles() and texts().
        prompts.clear();

        const RouteUpload::Result result = runUpload();

        EXPECT_FALSE(result.committed);
        // Exactly one prompt is required, and the ASSERT makes texts().first() below safe to call.
        ASSERT_EQ(prompts.titles(), QStringList({"Upload Orders"}));
        // The named row must be one whole line of the message, split on CRLF, not just a
        // substring.
        EXPECT_TRUE(prompts.texts().first().split("\r\n").contains(c.namedRow))
            << prompts.texts().first().toStdString();
        // The counters keep their starting values 41 and 700, so no number was taken before the
        // refusal.
        EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 41);
        EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_AR.INF"), 700);
        EXPECT_EQ(fileBytes(folders.localDatabasePath()), localBefore);
        EXPECT_EQ(fileBytes(folders.hostDatabasePath()), hostBefore);
    }
}

// Another copy of the program (a process of its own) holds the invoiced order 5001, recalled at
// its "Recall Invoiced Order" question, and the payment 5003: the upload leaves both, with their
// invoice rows and lines, for the next upload and names them; the next upload sends them once,
// under the next numbers.
TEST_F(RouteUploadTest, OrdersAndPaymentsAnotherCopyHoldsStayForTheNextUpload)
{
    QDir().mkpath(folders.dataPath() + "Locks");
    // These locks stand for the other copy of the program and stay held until release() is called.
    // The upload must skip orders 5001 and 5003 rather than wait for them.
    ProcessRecordLock heldOrder(OrderRecordLock::lockPath(folders.dataPath(), 5001));
    ProcessRecordLock heldPayment(OrderRecordLock::lockPath(folders.dataPath(), 5003));

    RouteUpload::Result result = runUpload();
    EXPECT_TRUE(result.committed);
    // Only order 5002's invoice goes out, and with 5003 held there is no payment to send.
    EXPECT_EQ(result.invoiceCount, 1);
    EXPECT_EQ(result.paymentCount, 0);
    EXPECT_EQ(prompts.texts().last(), "Data has been updated and confirmed.\r\n\r\nTotal Invoices: 1\r\n"
                                      "Total Payments: 0\r\n\r\n2 order(s) not in this send (open or being sent "
                                      "in another copy of the program): 5001, 5003.");
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        // Held orders keep their headers, invoices and lines locally. Order 5001 still has its two
        // detail lines, ready for the next upload.
        EXPECT_EQ(local.scalar("SELECT group_concat(Order_Number, ' ') FROM Order_Header").toString(),
                  "5001 5003 5004");
        EXPECT_EQ(local.scalar("SELECT group_concat(Invoice_Number, ' ') FROM Invoices").toString(), "11 12");
        EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 5001").toInt(), 2);
    }

    // Once the locks are released, the second upload sends the skipped order and payment exactly
    // once.
    heldOrder.release();
    heldPayment.release();
    prompts.clear();
    result = runUpload();
    EXPECT_TRUE(result.committed);
    EXPECT_EQ(result.invoiceCount, 1);
    EXPECT_EQ(result.paymentCount, 1);

    db::Database host = db::Database::open(folders.hostDatabasePath());
    const auto joined = [&](const QString &sql) {
        return host.scalar("SELECT group_concat(x, ' ') FROM (" + sql + ")").toString();
    };
    // Numbers continue across the two uploads. The first upload gave 42 to order 5002, so the held
    // order 5001 gets 43.
    EXPECT_EQ(joined("SELECT Invoice_Number || ':' || C_Number || ':' || Invoice_Order_Number AS x "
                     "FROM Invoices_Updated ORDER BY rowid"),
              "42:5000:5002 43:101:5001");
    // The charge receivable follows the invoice it belongs to, now host invoice 43. The payment
    // keeps number 702, after 701.
    EXPECT_EQ(joined("SELECT P_Number || ':' || C_Number || ':' || AR_Type || ':' || Invoice_Number AS x "
                     "FROM cust_receivables ORDER BY rowid"),
              "701:1500:I:43 702:102:C:0");
    // The per-invoice line counts show that lines are sent with their invoice and never twice: 4
    // for 5002 and 2 for 5001.
    EXPECT_EQ(joined("SELECT Invoice_Number || ':' || COUNT(*) AS x FROM item_tracking GROUP BY Invoice_Number "
                     "ORDER BY Invoice_Number"),
              "42:4 43:2");
    db::Database local = db::Database::open(folders.localDatabasePath());
    EXPECT_EQ(local.scalar("SELECT group_concat(Order_Number, ' ') FROM Order_Header").toString(), "5004");
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
}

// An order sent to the office by order file before the day's first update keeps status 1: it is
// no invoice, so the upload leaves it out (no invoice, stock, history or item_tracking row) and
// keeps it, with its lines, for "Purge Transmitted Orders".
TEST_F(RouteUploadTest, AnOrderSentEarlierByOrderFileIsNoInvoiceAndStays)
{
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        // Order 4990 is added with a line for item 1004. If it were uploaded, item 1004 would get
        // a second item_tracking row and customer 102 would get item_tracking rows.
        insertRow(local, "Order_Header", order(4990, 102, 1, "2024-03-14 00:00:00", 1, 0, 0));
        insertRow(local, "Order_Detail", line(4990, 1, {{"Item_Number", 1004}, {"Quantity_Shipped", 9.0}}));
    }
    const RouteUpload::Result result = runUpload();
    EXPECT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    // The invoice count is still 2: the order-file order adds no invoice.
    EXPECT_EQ(result.invoiceCount, 2);

    db::Database host = db::Database::open(folders.hostDatabasePath());
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE C_Number = 102").toInt(), 0);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking WHERE Item_Number = 1004").toInt(), 1);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE Invoice_Order_Number = 4990").toInt(), 0);
    db::Database local = db::Database::open(folders.localDatabasePath());
    // Order 4990 stays locally beside the uninvoiced 5004, and its line stays with it.
    EXPECT_EQ(
        local.scalar("SELECT group_concat(Order_Number || ':' || Invoice_Number, ' ') FROM Order_Header").toString(),
        "5004:0 4990:1");
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 4990").toInt(), 1);
}

// Counter files behind the host's tables (restored from a backup) are raised past the highest
// invoice and receivable numbers the host holds.
TEST_F(RouteUploadTest, HostCountersBehindTheHostTablesAreRaisedPastTheirHighestNumbers)
{
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // The host now holds invoice numbers up to 95 and receivable numbers up to 810, while the
        // counters still say 41 and 700.
        insertRow(host, "Invoices_Updated", {{"Invoice_Number", 90}, {"C_Number", 101}, {"reference", "H-90"}});
        insertRow(host, "item_tracking", {{"Invoice_Number", 95}, {"C_Number", 101}, {"Item_Number", 1001}});
        insertRow(host, "cust_receivables", {{"P_Number", 800}, {"Invoice_Number", 90}, {"C_Number", 101}});
        insertRow(host, "AR_Details", {{"P_Number", 810}, {"C_Number", 102}});
    }

    const RouteUpload::Result result = runUpload();

    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    db::Database host = db::Database::open(folders.hostDatabasePath());
    // The invoice numbers start after the highest in either table: max(90, 95) = 95, so the two
    // invoices get 96 and 97. Likewise max(800, 810) = 810 gives receivables 811 and 812.
    EXPECT_EQ(host.scalar("SELECT group_concat(Invoice_Number) FROM (SELECT Invoice_Number FROM Invoices_Updated "
                          "ORDER BY rowid)")
                  .toString(),
              "90,96,97");
    EXPECT_EQ(host.scalar("SELECT group_concat(P_Number) FROM (SELECT P_Number FROM cust_receivables ORDER BY rowid)")
                  .toString(),
              "800,811,812");
    // rowid > 1 skips the row with invoice 95 inserted above. The host's item_tracking was
    // otherwise empty, so only the uploaded lines remain.
    EXPECT_EQ(host.scalar("SELECT group_concat(DISTINCT Invoice_Number) FROM item_tracking WHERE rowid > 1").toString(),
              "96,97");
    // The counter files are raised to the last numbers actually given out, not left at 41 and 700.
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 97);
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_AR.INF"), 812);
}

// Each item's history row and its truck or warehouse stock row is written once, however many
// lines of the day carry the item (1001 is on two orders); triggers on the host count the writes.
class RouteUploadItemWritesTest : public RouteUploadFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(RouteUploadItemWritesTest, EachItemsHistoryAndStockRowsAreWrittenOnce)
{
    // The parameter chooses whether stock moves in the truck table inventory_salesman or in the
    // warehouse table Inventory.
    state.options.salesmanInventory = GetParam();
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // Each trigger below appends one row per insert or update, so a second write to the same
        // item shows up as a duplicate entry.
        host.execute("CREATE TABLE writes (tbl TEXT, item LONG)");
        const struct {
            const char *table;
            const char *name;
            const char *item;
        } counted[] = {{"inventory_history", "history", "item_number"},
                       {"Inventory", "warehouse", "Item_Number"},
                       {"inventory_salesman", "truck", "Item_Number"}};
        // Two triggers per counted table, each named count_<label>_<event>. Each records the label
        // and the written row's item number.
        for (const auto &t : counted)
            for (const char *event : {"INSERT", "UPDATE"})
                host.execute(QString("CREATE TRIGGER count_%1_%2 AFTER %2 ON %3 BEGIN INSERT INTO writes "
                                     "VALUES ('%1', NEW.%4); END")
                                 .arg(t.name, event, t.table, t.item));
    }

    const RouteUpload::Result result = runUpload();

    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    db::Database host = db::Database::open(folders.hostDatabasePath());
    // The trailing comma joins the history part to the stock part. Item 1005 has no history row,
    // so it gets no history write.
    const QString history = "history:1001,history:1002,history:1003,history:1004,";
    // Every item gets a truck row. In the warehouse case, 1004, whose only line has Delivery_Code
    // "D", gets no write.
    const QString stock = GetParam() ? "truck:1001,truck:1002,truck:1003,truck:1004,truck:1005"
                                     : "warehouse:1001,warehouse:1002,warehouse:1003,warehouse:1005";
    // Sorting by table label puts history first. Item 1001 appears on two orders, yet it must
    // appear only once per table.
    EXPECT_EQ(host.scalar("SELECT group_concat(w, ',') FROM (SELECT tbl || ':' || item AS w FROM writes "
                          "ORDER BY tbl, item)")
                  .toString()
                  .toStdString(),
              (history + stock).toStdString());
}

// The third argument names each instance after its parameter, so the tests read OnTheTruck and
// InTheWarehouse.
INSTANTIATE_TEST_SUITE_P(StockKept, RouteUploadItemWritesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "OnTheTruck" : "InTheWarehouse");
                         });

// The host tables whose highest number the upload reads (item_tracking's invoice numbers, the
// receivable and payment numbers of cust_receivables, AR_Updated and AR_Details) get an index
// that begins with that number when they have none, so the highest number is read from the
// index; an index that already serves, or one that has the name but another field, is left as it
// is.
struct HighestIndexCase {
    // what names the test instance and is printed in failure messages.
    const char *what;
    const char *table, *field;
    const char *before; // run on the host after the base schema's index of the field is dropped
    const char *after;  // the indexes of the table that begin with the field
};

// Google Test calls this overload to print the parameter, so failures show the case name instead
// of raw bytes.
void PrintTo(const HighestIndexCase &c, std::ostream *os)
{
    *os << c.what;
}

class RouteUploadHighestIndexTest : public RouteUploadFixture,
                                    public ::testing::WithParamInterface<HighestIndexCase> {};

TEST_P(RouteUploadHighestIndexTest, HighestNumbersAreReadFromAnIndex)
{
    const HighestIndexCase &c = GetParam();
    const QString table = c.table, field = c.field;
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // The base schema names each index <table>__<field>. Dropping it gives every case a table
        // without that index before `before` runs.
        host.execute("DROP INDEX " + table + "__" + field);
        // An empty `before` string leaves the table with no index on the field.
        if (*c.before)
            host.execute(c.before);
    }

    const RouteUpload::Result result = runUpload();

    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    db::Database host = db::Database::open(folders.hostDatabasePath());
    // This lists the indexes whose first column (seqno 0) is the field. The table name is compared
    // without case because the cases spell it differently from the schema. IFNULL turns "none
    // found" into "", which the NameTakenByAnotherField case expects.
    EXPECT_EQ(host.scalar("SELECT IFNULL(group_concat(m.name), '') FROM sqlite_master m, pragma_index_info(m.name) i "
                          "WHERE m.tbl_name = ? COLLATE NOCASE AND i.seqno = 0 AND i.name = ?",
                          {table, field})
                  .toString()
                  .toStdString(),
              c.after);
    // When an index is expected, SQLite's query plan for MAX(field) must name it. This proves the
    // highest number can be read from that index rather than by scanning the table.
    if (*c.after) {
        QStringList plan;
        db::Recordset steps =
            host.openRecordset("EXPLAIN QUERY PLAN SELECT MAX(" + field + ") FROM main." + table, {}, true);
        for (; !steps.eof(); steps.moveNext())
            plan << steps.value("detail").toString();
        EXPECT_TRUE(plan.join("; ").contains(QString("INDEX ") + c.after)) << plan.join("; ").toStdString();
    }
}

// NameTakenByAnotherField keeps an index named Item_Tracking__Invoice_Number that is built on
// Promo_Number. The upload leaves it as it is, so no index begins with Invoice_Number afterwards.
INSTANTIATE_TEST_SUITE_P(
    Indexes, RouteUploadHighestIndexTest,
    ::testing::Values(
        HighestIndexCase{"None", "Item_Tracking", "Invoice_Number", "", "Item_Tracking__Invoice_Number"},
        HighestIndexCase{"AnotherServes", "Item_Tracking", "Invoice_Number",
                         "CREATE INDEX Item_Tracking__ByInvoice ON Item_Tracking (Invoice_Number, Item_Number)",
                         "Item_Tracking__ByInvoice"},
        HighestIndexCase{"NameTakenByAnotherField", "Item_Tracking", "Invoice_Number",
                         "CREATE INDEX Item_Tracking__Invoice_Number ON Item_Tracking (Promo_Number)", ""},
        HighestIndexCase{"ReceivablesNone", "Cust_Receivables", "P_Number", "", "Cust_Receivables__P_Number"},
        HighestIndexCase{"ReceivablesAnotherServes", "Cust_Receivables", "P_Number",
                         "CREATE INDEX Cust_Receivables__ByNumber ON Cust_Receivables (P_Number, C_Number)",
                         "Cust_Receivables__ByNumber"},
        HighestIndexCase{"ReceivableInvoicesNone", "Cust_Receivables", "Invoice_Number", "",
                         "Cust_Receivables__Invoice_Number"},
        HighestIndexCase{"UpdatedPaymentsNone", "AR_Updated", "P_Number", "", "AR_Updated__P_Number"},
        HighestIndexCase{"PaymentDetailsNone", "AR_Details", "P_Number", "", "AR_Details__P_Number"}),
    [](const ::testing::TestParamInfo<HighestIndexCase> &info) { return std::string(info.param.what); });

// The upload takes all its numbers before it writes a row: a counter that cannot give all the
// invoice numbers the day needs gives none, and the receivable counter is not touched.
TEST_F(RouteUploadTest, ACounterThatCannotGiveEveryNumberOfTheDayGivesNone)
{
    // The day's two invoices would need 9999999 and 10000000. The test expects the counter not to
    // give 10000000, so it refuses both numbers and stays at 9999998.
    CounterFile::write(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF", 9999998);
    const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());

    const RouteUpload::Result result = runUpload();

    EXPECT_FALSE(result.committed);
    // The title carries the numeric error code, and it is the only prompt shown.
    ASSERT_EQ(prompts.titles(), QStringList({"Error: " + QString::number(AppError::CounterTooLarge)}));
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 9999998);
    // The receivable counter keeps 700, so the invoice counter failed before the receivable
    // counter was read or written.
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_AR.INF"), 700);
    EXPECT_EQ(fileBytes(folders.hostDatabasePath()), hostBefore);
}

// A host number above what a counter holds, in an invoice or a receivable table, stops the upload
// before either counter is written (no block of numbers is used up by the try), and the message
// names the table and the number instead of the counter file.
TEST_F(RouteUploadTest, AHostNumberBeyondTheCountersStopsTheUploadBeforeEitherCounterIsWritten)
{
    // One case per kind of number: an invoice number in item_tracking and a receivable number in
    // AR_Details.
    const struct {
        const char *table;
        const char *field;
        const char *what;
    } cases[] = {{"item_tracking", "Invoice_Number", "invoice"}, {"AR_Details", "P_Number", "receivable"}};
    // The host database is restored from this copy before each case, so the first case's row is
    // gone when the second runs.
    const QString pristine = folders.hostPath() + "pristine.mdb";
    ASSERT_TRUE(QFile::copy(folders.hostDatabasePath(), pristine));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        QFile::remove(folders.hostDatabasePath());
        ASSERT_TRUE(QFile::copy(pristine, folders.hostDatabasePath()));
        {
            db::Database host = db::Database::open(folders.hostDatabasePath());
            // The row carries 10000000, the same number the counter test expects no counter to
            // give. C_Number 4200 fills the customer column.
            insertRow(host, c.table, {{c.field, 10000000}, {"C_Number", 4200}});
        }
        const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());
        const QByteArray localBefore = fileBytes(folders.localDatabasePath());
        prompts.clear();

        const RouteUpload::Result result = runUpload();

        EXPECT_FALSE(result.committed);
        ASSERT_EQ(prompts.titles(), QStringList({"Error: " + QString::number(AppError::CounterTooLarge)}));
        const QString text = prompts.texts().first();
        // The message must begin by naming the table, the kind of number and the number itself.
        EXPECT_TRUE(text.startsWith(QString("The host table %1 holds the %2 number 10000000").arg(c.table, c.what)))
            << text.toStdString();
        // Both counters keep 41 and 700: the host tables are checked before either counter file is
        // written.
        EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 41);
        EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_AR.INF"), 700);
        EXPECT_EQ(fileBytes(folders.hostDatabasePath()), hostBefore);
        EXPECT_EQ(fileBytes(folders.localDatabasePath()), localBefore);
    }
}

} // namespace
} // namespace tarvonel::test
