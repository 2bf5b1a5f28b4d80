/*
 * Builds, for each test, a scratch local database filled with known customer data and points the
 * shared test services at it. SetUp creates the file, inserts rows table by table inside an inner
 * block, then runs LocalUpgrade on the same path and resets the shared state, so every test starts
 * from an upgraded database with no prompts recorded. Tests script modal windows through
 * expectWindow, which queues a handler on the modal runner, and TearDown fails the test if any
 * queued handler was never used. dumpDatabase gives a text snapshot of every table, which tests
 * can compare before and after an action.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shared/localupgrade.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace tarvonel::test {

// A local data database brought up to date, with customers whose codes have gaps, their bill-to
// rows, sales history, price rules, contract items and receivables; the shared state points at it.
//
// Salespersons 1, 3, 7; state tax codes 1, 3; county codes 2, 5; city code 4; 3 invoice formats.
// Customers:
//   101 ACME MART    salesperson 7, state 3, county 5, city 4, class of trade "FS ", invoice format 2;
//                    two bill-to rows; history in categories 1, 4 and 9 (9 unknown); rules for
//                    classes 7, 123 and 55 (55 unknown); contract items 5001-5003 and 5999 (gone);
//                    receivables: invoices 500 and 499 of one day, a payment "C" and one "c"
//   102 ZERO CODES   salesperson 0, every tax code 0, class of trade "200", invoice format 0,
//                    nothing else
//   103 ODD CODES    salesperson 9, state 8, county Null, city 6 (none of them listed), class of
//                    trade Null; a receivable without a type
class CustomersFixture : public ::testing::Test {
protected:
    // The order matters: rows are written first, the upgrade runs on the finished file, and the
    // state is set last, so the upgrade sees every row and no test sees the prompts it raised.
    void SetUp() override
    {
        // A fatal assertion here returns from SetUp, and googletest then skips the test body.
        ASSERT_TRUE(folders.isValid());
        {
            // The handle lives only inside this block, so its lifetime has ended before
            // LocalUpgrade opens the same path.
            db::Database db = createLocalDatabase(folders.localDatabasePath());
            insertRequiredRows(db);
            // This runs after insertRequiredRows and has no WHERE clause, so it sets Number02 on
            // every Settings row present.
            db.execute("UPDATE Settings SET Number02 = 3");
            insertRows(db, "Salesman",
                       {{{"S_Number", 3}, {"S_Desc", "ROUTE THREE"}}, {{"S_Number", 7}, {"S_Desc", "ROUTE SEVEN"}}});
            // The rate is stored as a fraction, 0.0625 for 6.25 per cent.
            insertRows(db, "TaxRates", {{{"TaxCode", 3}, {"TaxDescription", "Massachusetts"}, {"TaxRate", 0.0625}}});
            // Code 5 is inserted before code 2, so a list that comes out in code order has been
            // sorted and does not just follow storage order.
            insertRows(db, "TaxRates_County",
                       {{{"TaxCode", 5}, {"TaxDescription", "Rensselaer"}},
                        {{"TaxCode", 2}, {"TaxDescription", "Albany County"}}});
            insertRows(db, "TaxRates_City", {{{"TaxCode", 4}, {"TaxDescription", "Troy"}}});
            // Customer 102 stores real zeros while 103 stores Nulls through a default QVariant, so
            // code that treats 0 and Null differently is exercised by separate rows; 101's class
            // of trade keeps its trailing space.
            insertRows(db, "Customer",
                       {{{"C_Number", 101},
                         {"C_Name", "ACME MART"},
                         {"C_CoName", "J. SMITH"},
                         {"C_Address", "12 ELM ST"},
                         {"C_City", "ALBANY"},
                         {"C_State", "NY"},
                         {"C_Zip", "12203"},
                         {"C_Phone", "518-555-0101"},
                         {"C_Fax", "518-555-0199"},
                         {"C_SalesTaxNumber", "ST-4411"},
                         {"C_CigtLicenseNumber", "CL-99"},
                         {"Credit_Limit", 2500.0},
                         {"C_Memo", "Back door"},
                         {"C_Salesman", 7},
                         {"C_Truck", "12"},
                         {"C_Stop", 3},
                         {"C_Truck03", "T3"},
                         {"C_Stop03", 9},
                         {"C_SalesTaxCode", 3},
                         {"C_Field01", 5},
                         {"C_Field02", 4},
                         {"C_Field03", "EDI1"},
                         {"C_Field04", true},
                         {"C_Field05", false},
                         {"C_Terms", "NET 14"},
                         {"C_DaysTilDue", 14},
                         {"C_Class", 2},
                         {"C_Status", "TAX"},
                         {"C_StatementCode", "01"},
                         {"C_StatementAccount", 4401},
                         {"C_ClassOfTrade", "FS "},
                         {"C_PricingAccount", 0},
                         {"C_InvoiceFormat", 2},
                         {"C_AuthorizedOnly", true},
                         {"C_CaseDiscount", false}},
                        {{"C_Number", 102},
                         {"C_Name", "ZERO CODES"},
                         {"C_Salesman", 0},
                         {"C_SalesTaxCode", 0},
                         {"C_Field01", 0},
                         {"C_Field02", 0},
                         {"C_ClassOfTrade", "200"},
                         {"C_InvoiceFormat", 0}},
                        {{"C_Number", 103},
                         {"C_Name", "ODD CODES"},
                         {"C_Salesman", 9},
                         {"C_SalesTaxCode", 8},
                         {"C_Field01", QVariant()},
                         {"C_Field02", 6},
                         {"C_ClassOfTrade", QVariant()}}});
            // Both rows carry C_Number 101; the second sets only a name, so its other columns take
            // whatever the table defaults to.
            insertRows(db, "Cust_ShipTo",
                       {{{"C_Number", 101},
                         {"C_Name", "ACME HOLDINGS"},
                         {"C_CoName", "ACCOUNTS PAYABLE"},
                         {"C_Address", "400 COMMERCE DR"},
                         {"C_City", "ALBANY"},
                         {"C_State", "NY"},
                         {"C_Zip", "12205"}},
                        {{"C_Number", 101}, {"C_Name", "SECOND ADDRESS"}}});
            // Category 2 is used only by customer 103's history.
            insertRows(db, "Sales_Categories",
                       {{{"Sales_Category", 4}, {"Category_Desc", "Tobacco"}},
                        {{"Sales_Category", 2}, {"Category_Desc", "Candy"}}});
            // The amounts are chosen to show grouping and cents once formatted, for example 1234.5
            // shows as $1,234.50 and 10234.75 as $10,234.75.
            insertRows(db, "Cust_Sales_History",
                       {{{"C_Number", 101}, {"Sales_Category", 1}, {"Sales_MTD", 1234.5}, {"Sales_YTD", 10234.75}},
                        {{"C_Number", 101}, {"Sales_Category", 4}, {"Sales_MTD", 20.0}, {"Sales_YTD", 300.0}},
                        {{"C_Number", 101}, {"Sales_Category", 9}, {"Sales_MTD", 5.0}, {"Sales_YTD", 50.0}},
                        {{"C_Number", 103}, {"Sales_Category", 2}, {"Sales_MTD", 1.0}, {"Sales_YTD", 2.0}}});
            // Inserted as 123, 7, 2, so the price-class list shows "002: Snacks" first only
            // because it sorts by number; class 2 has no rule for 101 and so appears only in that
            // list.
            insertRows(db, "Price_Classes",
                       {{{"Price_Class", 123}, {"Class_Desc", "Cigars"}},
                        {{"Price_Class", 7}, {"Class_Desc", "Candy"}},
                        {{"Price_Class", 2}, {"Class_Desc", "Snacks"}}});
            // Rule 123 is stored before rule 7 yet the grid shows 7 first, so the grid sorts by
            // class; the Price_Adj_Pct flags show as Yes and No, and the rule for class 55 sets
            // only a level.
            insertRows(db, "Cust_Pricing",
                       {{{"C_Number", 101},
                         {"Price_Class", 123},
                         {"Price_Level", 9},
                         {"Price_Adjustment", 10.0},
                         {"Price_Adj_Pct", true},
                         {"Retail_Level", 30},
                         {"RetailAmount", 0.0}},
                        {{"C_Number", 101},
                         {"Price_Class", 7},
                         {"Price_Level", 2},
                         {"Price_Adjustment", -0.5},
                         {"Price_Adj_Pct", false},
                         {"Retail_Level", 1},
                         {"RetailAmount", 1.25}},
                        {{"C_Number", 101}, {"Price_Class", 55}, {"Price_Level", 1}}});
            // The Sequence values 30, 10 and 20 put the items in the order 5002, 5003, 5001, which
            // differs from item-number order.
            insertRows(db, "Inventory",
                       {{{"Item_Number", 5001}, {"Description", "ZIPPO FLUID"}, {"Sequence", 30}},
                        {{"Item_Number", 5002}, {"Description", "APPLE CANDY"}, {"Sequence", 10}},
                        {{"Item_Number", 5003}, {"Description", "MARLBORO BOX"}, {"Sequence", 20}}});
            // Item 5003 sets no Item_Retail and still shows $0.00 in the grid.
            insertRows(db, "Cust_Authorized",
                       {{{"C_Number", 101},
                         {"Item_Number", 5001},
                         {"Item_Price", 3.5},
                         {"Is_Percent", false},
                         {"Item_UPC", 0.0},
                         {"Item_Retail", 4.99}},
                        {{"C_Number", 101},
                         {"Item_Number", 5002},
                         {"Item_Price", 5.0},
                         {"Is_Percent", true},
                         {"Item_UPC", 1.0},
                         {"Item_Retail", 0.0}},
                        {{"C_Number", 101}, {"Item_Number", 5003}, {"Item_Price", 1234.5}, {"Is_Percent", false}},
                        {{"C_Number", 101}, {"Item_Number", 5999}, {"Item_Price", 1.0}}});
            // Worked totals for 101: invoices give 100 - 30 = 70 and 40 - 40 = 0, so 70.00;
            // payments give -50 + -10 = -60.00; the balance due is 70 - 60 = 10.00. For 103 only
            // the typed row counts: 12 less a Null Applied of 0 is 12.00. Invoices 500 and 499
            // share a date with 500 stored first, which tests use to see whether a sort falls back
            // on storage order or on invoice number.
            insertRows(db, "Cust_Receivables",
                       {{{"P_Number", 1},
                         {"C_Number", 101},
                         {"Invoice_Number", 500},
                         {"AR_Type", "I"},
                         {"AR_Ref", "500"},
                         {"Amount", 100.0},
                         {"Applied", 30.0},
                         {"AR_Date", "2024-03-01 00:00:00"}},
                        {{"P_Number", 2},
                         {"C_Number", 101},
                         {"Invoice_Number", 499},
                         {"AR_Type", "I"},
                         {"AR_Ref", "499"},
                         {"Amount", 40.0},
                         {"Applied", 40.0},
                         {"AR_Date", "2024-03-01 00:00:00"}},
                        {{"P_Number", 3},
                         {"C_Number", 101},
                         {"Invoice_Number", 0},
                         {"AR_Type", "C"},
                         {"AR_Ref", "CHK 1001"},
                         {"Amount", -50.0},
                         {"Applied", 0.0},
                         {"AR_Date", "2024-03-05 00:00:00"}},
                        {{"P_Number", 4},
                         {"C_Number", 101},
                         {"Invoice_Number", 0},
                         {"AR_Type", "c"},
                         {"AR_Ref", "CASH"},
                         {"Amount", -10.0},
                         {"Applied", 0.0},
                         {"AR_Date", "2024-03-07 00:00:00"}},
                        {{"P_Number", 5},
                         {"C_Number", 103},
                         {"Invoice_Number", 7},
                         {"AR_Type", QVariant()},
                         {"AR_Ref", "NO TYPE"},
                         {"Amount", 999.0},
                         {"Applied", 0.0},
                         {"AR_Date", "2024-03-02 00:00:00"}},
                        {{"P_Number", 6},
                         {"C_Number", 103},
                         {"Invoice_Number", 8},
                         {"AR_Type", "I"},
                         {"AR_Ref", "8"},
                         {"Amount", 12.0},
                         {"Applied", QVariant()},
                         {"AR_Date", "2024-03-02 00:00:00"}}});
        }
        // Any prompt the upgrade raises is cleared on the next line, so tests can check for
        // prompts of their own.
        LocalUpgrade(folders.localDatabasePath(), t.prompts).run();
        t.prompts.clear();
        t.state.options = Options();
        t.state.dataPath = folders.dataPath();
        t.state.localDatabasePath = folders.localDatabasePath();
        // Salesperson 7 is the one assigned to customer 101.
        t.state.salesmanNumber = 7;
    }

    // Each window queued with expectWindow or t.modal.expect but never shown fails the test here,
    // with the unused names listed.
    void TearDown() override { EXPECT_TRUE(t.modal.unused().isEmpty()) << t.modal.unused().join(", ").toStdString(); }

    // Opens a fresh handle on each call, so it sees rows written by the windows under test.
    db::Database local() { return db::Database::open(folders.localDatabasePath()); }

    // The next showing of the window runs the handler; the window is then closed unless the
    // handler's clicks closed it.
    template <class W> void expectWindow(const QString &name, const std::function<void(W &)> &inWindow)
    {
        // The lambda keeps its own copy of the handler, since the runner may call it after this
        // function has returned.
        t.modal.expect(name, [inWindow](QDialog &dialog) {
            // The cast assumes the window shown under this name is of type W.
            inWindow(static_cast<W &>(dialog));
            // A window still visible after the handler is reported as accepted; one the handler's
            // clicks closed is reported as Closed.
            return dialog.isVisible() ? int(QDialog::Accepted) : ScriptedModalRunner::Closed;
        });
    }

    // Provides the temporary local database path and data path; SetUp checks that it is valid
    // before using them.
    FixtureFolders folders;
    TestServices t;
};

// Every row of every table of the database as text, table by table in row order; two dumps are
// equal when nothing was written.
inline QStringList dumpDatabase(db::Database &db)
{
    QStringList out;
    // Sorting the table names makes the order of the dump independent of how the database lists
    // its tables.
    QStringList tables = db.tableNames();
    tables.sort();
    for (const QString &table : tables) {
        // Ordering by rowid makes the order of rows stable between two dumps; quoteIdentifier
        // keeps table names that need quoting usable in the query.
        db::Recordset rows = db.openRecordset(
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoteIdentifier(table)), {}, true);
        for (; !rows.eof(); rows.moveNext()) {
            QStringList values;
            for (const QString &field : rows.fieldNames())
                values << field + "=" + (rows.isNull(field) ? QStringLiteral("<null>") : rows.value(field).toString());
            out << table + ": " + values.join("|");
        }
    }
    return out;
}

} // namespace tarvonel::test
