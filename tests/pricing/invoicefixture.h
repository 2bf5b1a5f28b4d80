/*
 * Gives each invoicing test a fresh local database. SetUp creates the file in the fixture folders,
 * seeds it, ends the creation handle, runs the local upgrade with scripted prompts, and only then
 * opens the db member that every helper uses. header and line insert order rows from a full set of
 * defaults that the caller's map overrides key by key. headerRow and invoiceValue read results
 * back by order or invoice number. The helpers rely on SetUp having finished, since db is opened
 * last.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shared/localupgrade.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace tarvonel::test {

// A local data database brought up to date, with the required rows, sales categories 1, 2 and
// 12, customers 101 (ACME MARKET, NY) and 102 (O'BRIEN'S DELI, NJ), and helpers that add order
// headers and lines.
class InvoiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against folders
        // that are not valid.
        ASSERT_TRUE(folders.isValid());
        {
            // The inner block ends this handle's life before the upgrade opens the same file.
            db::Database db = createLocalDatabase(folders.localDatabasePath());
            insertRequiredRows(db);
            insertRows(db, "Sales_Categories",
                       {{{"Sales_Category", 2}, {"Category_Desc", "Tobacco"}},
                        {{"Sales_Category", 12}, {"Category_Desc", "Grocery"}}});
            insertRows(db, "Customer",
                       {{{"C_Number", 101},
                         {"C_Name", "ACME MARKET"},
                         {"C_Address", "12 ELM ST"},
                         {"C_City", "ALBANY"},
                         {"C_State", "ny"},
                         {"C_Zip", "12203"},
                         {"C_InvoiceFormat", 0}},
                        {{"C_Number", 102},
                         {"C_Name", "O'BRIEN'S DELI"},
                         {"C_Address", "9 MAIN ST"},
                         {"C_City", "TRENTON"},
                         {"C_State", "NJ"},
                         {"C_Zip", "08601"},
                         {"C_InvoiceFormat", 3}}});
        }
        ScriptedPrompts prompts;
        // Seeding happens before the upgrade, so the upgrade runs over a database that already
        // holds these customers and categories.
        LocalUpgrade(folders.localDatabasePath(), prompts).run();
        db = db::Database::open(folders.localDatabasePath());
    }

    void header(qint32 order, qint32 customer, const QVariantMap &more = {})
    {
        // Invoice_Number 0 marks the order as not yet invoiced. Salesperson 7 and the tax codes 1,
        // 2 and 3 are the values the invoice tests read back from the recorded invoice.
        QVariantMap row{
            {"Order_Number", order}, {"C_Number", customer}, {"S_Number", 7}, {"Order_Date", "2026-12-14 00:00:00"},
            {"TaxCode", 1},          {"countyCode", 2},      {"cityCode", 3}, {"Invoice_Number", 0},
            {"Wand_Order", false}};
        // Each key of more replaces the default of the same name, and keys without a default are
        // added to the row.
        for (auto it = more.begin(); it != more.end(); ++it)
            row[it.key()] = it.value();
        insertRow(db, "Order_Header", row);
    }

    void line(qint32 order, qint32 number, const QVariantMap &values)
    {
        QVariantMap row{{"Order_Number", order},
                        {"Line_Number", number},
                        {"Item_Number", 500 + number},
                        {"Description", QStringLiteral("ITEM %1").arg(number)},
                        {"Size", "EA"},
                        {"Pack", 1}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row[it.key()] = it.value();
        insertRow(db, "Order_Detail", row);
    }

    db::Recordset headerRow(qint32 order)
    {
        return db.openRecordset(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = ?"), {order});
    }

    QVariant invoiceValue(qint64 invoice, const QString &field)
    {
        // Only the invoice number is bound. The column name is spliced into the SQL text, because
        // a placeholder cannot name a column.
        return db.scalar(QStringLiteral("SELECT %1 FROM Invoices WHERE Invoice_Number = ?").arg(field), {invoice});
    }

    // Members are destroyed in reverse order, so db goes before folders does.
    FixtureFolders folders;
    db::Database db;
};

} // namespace tarvonel::test
