/*
 * Builds a host and a local data database for refill tests, and reads the local one back as text.
 * The constructor creates both files, closes them, upgrades each with `LocalUpgrade`, then fills
 * them. The host gets customers, items, history and options. The local file gets rows that use
 * numbers and codes absent from the host, so a test can tell whether a local row outlived a
 * refill. `request` describes a refill of those files for salesperson 7. `column` and `snapshot`
 * reopen the local file on each call, read rows in rowid order and turn every value into text.
 */
#include "refillfixture.h"

#include "platform/db/recordset.h"
#include "shared/localupgrade.h"
#include "support/scriptedprompts.h"

namespace tarvonel::test {

using db::Database;

namespace {

void upgrade(const QString &path)
{
    // `ScriptedPrompts` takes the place of the user for any question the upgrade asks.
    ScriptedPrompts prompts;
    LocalUpgrade(path, prompts).run();
}

void fillHost(Database &db)
{
    // Called before the transaction opens, so these rows are written outside it.
    insertRequiredRows(db);
    // Committed at the end, so every host row below is written as one unit.
    db::Transaction t(db);
    insertRow(db, "Salesman", {{"S_Number", 7}, {"S_Desc", "  Route Seven  "}});
    insertRow(db, "Price_Classes", {{"Price_Class", 1}, {"Class_Desc", "Regular"}});
    insertRow(db, "Vendor", {{"Primary_Vendor", 5}, {"V_Description", "Acme"}, {"V_Phone", "5551234"}});
    // Each entry holds number, name, salesperson and inactive flag. Customer 102 is inactive, and
    // 201 belongs to salesperson 8, so a request for 7 has two customers to reject for different
    // reasons.
    const QList<QVariantList> customers = {
        {101, "Corner Mart", 7, 0}, {102, "Closed Shop", 7, 1}, {201, "Gas Stop", 8, 0}};
    for (const QVariantList &c : customers) {
        insertRow(db, "Customer",
                  {{"C_Number", c[0]},
                   {"C_Name", c[1]},
                   {"C_Salesman", c[2]},
                   {"C_Inactive", c[3]},
                   {"C_StoreID", "S" + c[0].toString()},
                   {"C_SalesTaxSelect", "A"}});
        // Every customer gets one row in each related table, so a test can check that these rows
        // follow or drop with their customer.
        insertRow(db, "Cust_Authorized", {{"C_Number", c[0]}, {"Item_Number", 1}, {"Item_Price", 9.5}});
        insertRow(db, "Cust_Pricing", {{"C_Number", c[0]}, {"Price_Class", 1}, {"Price_Level", 2}});
        insertRow(db, "Cust_ShipTo", {{"C_Number", c[0]}, {"C_Name", c[1]}});
        insertRow(db, "Cust_Receivables", {{"C_Number", c[0]}, {"P_Number", 1}, {"Amount", 12.25}});
        insertRow(db, "Cust_Sales_History", {{"C_Number", c[0]}, {"Sales_Category", 1}, {"Sales_MTD", 100.0}});
    }
    // Four history rows, one before and one after the request's 2024-02-01 cutoff for each of
    // customers 101 and 201.
    for (const char *date : {"2024-01-10 00:00:00", "2024-02-20 00:00:00"})
        for (int customer : {101, 201})
            insertRow(db, "Item_Tracking",
                      {{"C_Number", customer},
                       {"Item_Number", 1},
                       {"Invoice_Date", date},
                       {"Quantity_Shipped", 2},
                       {"Price", 3.5},
                       {"NetCost", 1.0}});
    // Item 3 is the inactive one.
    const QList<QVariantList> items = {{1, "Marlboro", 0}, {2, "Skoal", 0}, {3, "Gone", 1}};
    for (const QVariantList &i : items)
        insertRow(db, "Inventory",
                  {{"Item_Number", i[0]},
                   {"Description", i[1]},
                   {"i_inactive", i[2]},
                   {"SpecialTaxUnits", 1.2},
                   {"NACS", 77},
                   {"Price5", 4.0}});
    insertRow(db, "Inventory_Subclass", {{"Price_Subclass", "A"}, {"Discount01", 0.1}});
    insertRow(db, "Delivery_Charge", {{"Charge_Code", 1}, {"Charge_Desc", "Host charge"}});
    insertRow(db, "Inventory_Components", {{"Item_Number", 1}, {"Component_Number", 2}, {"Quantity", 10}});
    // Seven option rows, each with its own ID_Number.
    for (const QVariantList &o :
         QList<QVariantList>{{213, "2"}, {999, "Y"}, {1000, "Y"}, {1040, "30"}, {1999, "X"}, {2000, "Z"}, {5093, "Y"}})
        insertRow(db, "Options_Other", {{"ID_Number", o[0]}, {"Description", "opt"}, {"Option_Value", o[1]}});
    t.commit();
}

void fillLocal(Database &db)
{
    insertRequiredRows(db);
    db::Transaction t(db);
    // Customer 999, item 9999, charge 9, subclass "OLD" and option 1039 do not appear on the host.
    insertRow(db, "Customer", {{"C_Number", 999}, {"C_Name", "Old"}, {"C_Salesman", 7}});
    insertRow(db, "Inventory", {{"Item_Number", 9999}, {"Description", "Old item"}});
    insertRow(db, "Item_Tracking", {{"C_Number", 999}, {"Item_Number", 9999}});
    insertRow(db, "Delivery_Charge", {{"Charge_Code", 9}, {"Charge_Desc", "Local charge"}});
    insertRow(db, "Inventory_Subclass", {{"Price_Subclass", "OLD"}});
    insertRow(db, "Cust_Sales_History", {{"C_Number", 999}, {"Sales_Category", 1}, {"Sales_MTD", 5.0}});
    insertRow(db, "Options_Other", {{"ID_Number", 1039}, {"Description", "local"}, {"Option_Value", "Y"}});
    // A local order for customer 999 is inserted together with the master rows.
    insertRow(db, "Order_Header", {{"Order_Number", 5000}, {"C_Number", 999}});
    t.commit();
}

} // namespace

RefillFixture::RefillFixture()
{
    {
        Database host = createLocalDatabase(folders.hostDatabasePath());
        Database local = createLocalDatabase(folders.localDatabasePath());
    }
    upgrade(folders.hostDatabasePath());
    upgrade(folders.localDatabasePath());
    // The files are filled only after the upgrade, so the inserts run against the upgraded schema.
    Database h = host();
    fillHost(h);
    Database l = local();
    fillLocal(l);
}

RefillRequest RefillFixture::request() const
{
    RefillRequest r;
    r.localDatabasePath = folders.localDatabasePath();
    r.sourcePath = folders.hostDatabasePath();
    // The cutoff falls between the two history dates, 2024-01-10 and 2024-02-20.
    r.scope.cutoffDate = QDate(2024, 2, 1);
    r.sourceColumns = {true, true};
    r.salesmanNumber = 7;
    return r;
}

QStringList RefillFixture::column(const QString &table, const QString &field) const
{
    Database db = local();
    // Names are quoted with `quoteIdentifier`. Ordering by rowid gives insertion order.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                            .arg(Database::quoteIdentifier(field), Database::quoteIdentifier(table)),
                                        {}, true);
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value(0).toString();
    return values;
}

QStringList RefillFixture::snapshot() const
{
    Database db = local();
    QStringList rows;
    // Every table that `tableNames` returns is included, each row as "Table: v1|v2|…".
    for (const QString &table : db.tableNames()) {
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Database::quoteIdentifier(table)), {}, true);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                values << rs.value(i).toString();
            rows << table + ": " + values.join('|');
        }
    }
    return rows;
}

} // namespace tarvonel::test
