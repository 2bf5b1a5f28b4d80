/*
 * Builds a complete route-upload installation for each test: a local database with customers,
 * invoices, orders and lines; a host database with customers, stock and history; and the two host
 * counter files. SetUp fills both databases, writes the counters and points the shared state at
 * the paths, with a fixed clock. Tests change rows or files afterwards and then call runUpload,
 * which builds a new RouteUpload over the same state, prompts, clock and progress. Answers queued
 * on prompts before a run are consumed by it, and what it shows stays recorded for the checks. The
 * static helpers build rows, read query results and read raw file bytes.
 */
#pragma once

#include "exchange/routeupload.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "shared/localupgrade.h"
#include "shared/sharedstate.h"
#include "support/fixedclock.h"
#include "support/fixtures.h"
#include "support/recordingprogress.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace tarvonel::test {

// A local data database and a host database for the route upload, filled directly:
//   local customers 101 (statement account 1500), 102, temporary 9000001 (memo " GAS STATION ")
//   invoice 11 superseded (order 5001's earlier invoice), 12 charge for order 5001 (customer 101),
//   13 cash for order 5002 (temporary customer); payment 5003 of 25.00 by customer 102;
//   order 5004 not invoiced.
//   host customers 101, 102, 4200; items 1001-1005 (1005 has no history row); counters: last
//   invoice 41, last receivable 700; customerStartNumber 5000; otpTaxMode 1; salesperson 7.
class RouteUploadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test if the temporary folders could not be made, before anything is written
        // into them.
        ASSERT_TRUE(folders.isValid());
        buildLocal(folders.localDatabasePath());
        buildHost(folders.hostDatabasePath());
        QDir().mkpath(folders.hostPath() + "Counters");
        // Host counters start at last invoice 41 and last receivable 700. Tests check 41 to tell
        // whether an invoice number was taken.
        CounterFile::create(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF", 41);
        CounterFile::create(folders.hostPath() + "Counters/LASTNUMBER_AR.INF", 700);

        // Resets the options first so only the four values below differ from the defaults.
        state.options = Options();
        state.options.customerStartNumber = 5000;
        state.options.otpTaxMode = 1;
        state.options.routeMode = true;
        state.salesmanNumber = 7;
        state.dataPath = folders.dataPath();
        state.remotePath = folders.hostPath();
        state.localDatabasePath = folders.localDatabasePath();
        state.hostDatabasePath = folders.hostDatabasePath();
        // Fixed time, so any date or time the upload records is the same on every run.
        clock.set(QDateTime(QDate(2024, 3, 15), QTime(17, 45, 10)));
    }

    // A new RouteUpload per call. A test can run twice, as the retry does, with prompts and
    // progress carried over.
    RouteUpload::Result runUpload()
    {
        RouteUpload upload(state, prompts, clock, progress);
        return upload.run();
    }

    // The inner block closes the local connection before LocalUpgrade opens the same file.
    void buildLocal(const QString &path)
    {
        {
            db::Database local = createLocalDatabase(path);
            insertRows(local, "Customer",
                       {{{"C_Number", 101}, {"C_Name", "ACME MARKET"}, {"C_StatementAccount", 1500}},
                        {{"C_Number", 102}, {"C_Name", "O'BRIEN'S DELI"}, {"C_StatementAccount", 0}},
                        {{"C_Number", 9000001},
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
                         {"C_Memo", " GAS STATION "},
                         {"c_retailcode", 0}}});
            // Invoice 11 has Invoice_ChangedTo -1, so invoice() gives it no sales fields. Invoices
            // 12 and 13 are the current ones.
            insertRows(local, "Invoices",
                       {invoice(11, "07-000011", 5001, 101, 0, -1, 0.0),
                        invoice(12, "07-000012", 5001, 101, 0, 0, 51.20),
                        invoice(13, "07-000013", 5002, 9000001, 1, 0, 70.00)});
            // Order 5003 is the payment: Wand_Order true, the amount 25.00 in Total_Pieces, and
            // the check reference. The other three headers are invoiced orders, with 5004 under
            // invoice number 0.
            insertRows(local, "Order_Header",
                       {order(5001, 101, 12, "2024-03-14 00:00:00", 1, 5, 0),
                        order(5002, 9000001, 13, "2024-03-15 00:00:00", 1, 0, 0),
                        {{"Order_Number", 5003},
                         {"C_Number", 102},
                         {"Order_Date", "2024-03-13 00:00:00"},
                         {"Wand_Order", true},
                         {"Total_Pieces", 25.0},
                         {"Reference", "CHK12345"}},
                        order(5004, 102, 0, "2024-03-15 00:00:00", 1, 0, 0)});
            insertRows(local, "Order_Detail",
                       {line(5001, 1,
                             {{"Item_Number", 1001},
                              {"Quantity_Shipped", 3.0},
                              {"Quantity_Ordered", 3.0},
                              {"Price", 10.0},
                              {"Cost", 7.5},
                              {"NetCost", 7.0},
                              {"Sales_Category", 2},
                              {"Taxable", true},
                              {"Other_Tax02_State", 0.10},
                              {"Other_Tax02_County", 0.30}}),
                        line(5001, 2,
                             {{"Item_Number", 1002},
                              {"Delivery_Code", "U"},
                              {"Quantity_Shipped", 5.0},
                              {"Quantity_Ordered", 6.0},
                              {"Pack", 12},
                              {"Price", 5.0},
                              {"Cost", 4.0},
                              {"Sales_Category", 1},
                              {"Cigarette_Tax_State", 0.5}}),
                        line(5002, 1,
                             {{"Item_Number", 1003},
                              {"Delivery_Code", "U"},
                              {"Quantity_Shipped", 10.0},
                              {"Quantity_Ordered", 10.0},
                              {"Pack", 24},
                              {"Price", 1.5},
                              {"Cost", 1.0},
                              {"Sales_Category", 3},
                              {"OffInvoice_Amount", 2.0}}),
                        line(5002, 2,
                             {{"Item_Number", 1001},
                              {"Quantity_Shipped", -2.0},
                              {"Quantity_Ordered", -2.0},
                              {"Price", 10.0},
                              {"Cost", 7.5},
                              {"NetCost", 7.0},
                              {"Sales_Category", 2},
                              {"Credit_ReturnToStock", true},
                              {"OTP_Level", 4}}),
                        line(5002, 3,
                             {{"Item_Number", 1004},
                              {"Delivery_Code", "D"},
                              {"Quantity_Shipped", 1.0},
                              {"Quantity_Ordered", 1.0},
                              {"Price", 20.0},
                              {"Cost", 15.0},
                              {"Sales_Category", 4}}),
                        line(5002, 4,
                             {{"Item_Number", 1005},
                              {"Quantity_Shipped", 1.0},
                              {"Quantity_Ordered", 1.0},
                              {"Price", 2.0},
                              {"Cost", 1.0},
                              {"Sales_Category", 4}}),
                        line(5004, 1,
                             {{"Item_Number", 1001},
                              {"Quantity_Shipped", 1.0},
                              {"Quantity_Ordered", 1.0},
                              {"Price", 10.0},
                              {"Sales_Category", 2}})});
        }
        LocalUpgrade(path, prompts).run();
        // Drops whatever the upgrade showed, so tests see only the upload's prompts.
        prompts.clear();
    }

    static void buildHost(const QString &path)
    {
        // The host is built with the same schema function as the local database.
        db::Database host = createLocalDatabase(path);
        insertRows(host, "Customer",
                   {{{"C_Number", 101}, {"C_Name", "ACME MARKET"}},
                    {{"C_Number", 102}, {"C_Name", "O'BRIEN'S DELI"}},
                    {{"C_Number", 4200}, {"C_Name", "LAST ONE"}}});
        insertRows(host, "Inventory",
                   {{{"Item_Number", 1001}, {"Pack", 1}, {"inventory_onhand", 100.0}, {"inventory_UnitsOnHand", 0.0}},
                    {{"Item_Number", 1002}, {"Pack", 12}, {"inventory_onhand", 20.0}, {"inventory_UnitsOnHand", 3.0}},
                    {{"Item_Number", 1003}, {"Pack", 24}, {"inventory_onhand", 50.0}, {"inventory_UnitsOnHand", 3.0}},
                    {{"Item_Number", 1004}, {"Pack", 1}, {"inventory_onhand", 10.0}, {"inventory_UnitsOnHand", 0.0}},
                    {{"Item_Number", 1005}, {"Pack", 1}, {"inventory_onhand", 10.0}, {"inventory_UnitsOnHand", 0.0}}});
        // Item 1005 is left out, so it has no history row.
        for (int item : {1001, 1002, 1003, 1004})
            insertRow(host, "inventory_history", {{"item_number", item}, {"Week01", 1.0}, {"Sales_MTD", 100.0}});
    }

    // Every invoice has the same date and salesperson 7. Current ones (changedTo 0) all carry the
    // same fixed sales, cost, tax and cigarette figures.
    static QVariantMap invoice(int number, const QString &reference, int order, int customer, int type, int changedTo,
                               double total)
    {
        QVariantMap row = {{"Invoice_Number", number},
                           {"reference", reference},
                           {"Invoice_Order_Number", order},
                           {"Invoice_Date", "2024-03-15 00:00:00"},
                           {"Invoice_Type", type},
                           {"C_Number", customer},
                           {"S_Number", 7},
                           {"SalesTax_Code", 1},
                           {"Invoice_ChangedTo", changedTo},
                           {"Invoice_Total", total}};
        if (changedTo == 0) {
            row["Sales01"] = 2.10;
            row["Sales02"] = 30.00;
            row["Cost02"] = 22.50;
            row["Retail02"] = 40.00;
            row["Taxes03"] = 0.77;
            row["Invoice_SalesTax"] = 1.25;
            row["Cartons03"] = 2.0;
            row["Cig_Sticks"] = 400.0;
            row["Cig20"] = 20.0;
            row["route_number"] = 12;
            row["total_shippers"] = 3.0;
        }
        return row;
    }

    static QVariantMap order(int number, int customer, int invoiceNumber, const QString &date, int taxCode, int county,
                             int city)
    {
        // Wand_Order false marks an order header rather than a payment.
        return {{"Order_Number", number}, {"C_Number", customer}, {"S_Number", 7},    {"Order_Date", date},
                {"TaxCode", taxCode},     {"countyCode", county}, {"cityCode", city}, {"Invoice_Number", invoiceNumber},
                {"Wand_Order", false}};
    }

    // Any Order_Number or Line_Number already in values is overwritten by the arguments.
    static QVariantMap line(int order, int number, QVariantMap values)
    {
        values["Order_Number"] = order;
        values["Line_Number"] = number;
        return values;
    }

    // Every row of a query as field -> value maps (field names as the table has them).
    static QList<QVariantMap> rows(db::Database &db, const QString &sql)
    {
        // Keys are lowercased, so tests look fields up without caring how the table spells them.
        QList<QVariantMap> out;
        db::Recordset rs = db.openRecordset(sql, {}, true);
        for (; !rs.eof(); rs.moveNext()) {
            QVariantMap row;
            for (const QString &name : rs.fieldNames())
                row[name.toLower()] = rs.value(name);
            out << row;
        }
        return out;
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        // An unreadable or missing file gives an empty array, so two missing files compare equal.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    static qint32 counter(const QString &path) { return CounterFile::read(path); }

    // Each test's own temporary folders, laid out as the paths in SetUp show.
    FixtureFolders folders;
    ScriptedPrompts prompts;
    FixedClock clock;
    RecordingProgress progress;
    // Passed by reference to every RouteUpload that runUpload or a test builds, so option changes
    // made before a run take effect.
    SharedState state;
};

} // namespace tarvonel::test
