// bench_refill: the refill of the local data from a generated host (5,000 customers, 30,000
// items, 500,000 item history rows), beside a plain SQLite copy of the same rows (INSERT ...
// SELECT across an attached file, one transaction) measured in the same run: into an empty
// file, and replacing a full one (the same tables emptied by DELETE first). Each figure is the
// median of several runs, with their spread.
//   build/bench/bench_refill [work-folder]
#include "exchange/localrefill.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "schema/baseschema.h"
#include "shared/localupgrade.h"
#include "support/report.h"
#include "support/timings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvonel;
using namespace tarvonel::bench;
using db::Database;

namespace {

// Sizes of the generated host. The Cust_Authorized and Item_Tracking rows in fillHost spread their
// item and customer numbers with the literals 30000 and 5000, not with these constants.
constexpr int Customers = 5000;
constexpr int Items = 30000;
constexpr int HistoryRows = 500000;
// Each run starts from fresh copies of the empty template, and each of the four Timings gets one
// measurement per run.
constexpr int Runs = 3;
// Goal: the refill within half as much again as the plain copy, whether the file was empty or full.
constexpr double Goal = 1.5;

// Answers every box with Ok and treats every input as cancelled, so the start-up upgrade in
// createUpgraded runs with no one at the screen.
class SilentPrompts : public Prompts {
public:
    Answer message(const QString &, const QString &, Buttons, Icon) override { return Answer::Ok; }
    bool input(const QString &, const QString &, QString &value, bool) override
    {
        value.clear();
        return false;
    }
};

// A database with the host's schema as the program's start-up upgrade leaves it.
void createUpgraded(const QString &path)
{
    {
        // The schema script runs in one transaction. The braces close the database before the
        // upgrade opens the same file on its own.
        Database db = Database::create(path);
        db::Transaction t(db);
        db.executeScript(schema::hostSchemaSql());
        t.commit();
    }
    // createUpgraded is used for both the host and the empty local template, so both files carry
    // the upgraded schema.
    SilentPrompts prompts;
    LocalUpgrade(path, prompts).run();
}

// Fills the host with generated rows, set-wise.
void fillHost(const QString &path)
{
    Database db = Database::open(path);
    db::Transaction t(db);
    // A counting prefix: n.arg(N) gives the numbers 1 to N as column i to the INSERT that follows
    // it, so each table gets its N rows from one statement. For example, n.arg(240) with (i - 1) /
    // 12 + 1 and (i - 1) % 12 + 1 gives each of the 20 salesmen each of the 12 categories exactly
    // once.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // Every 50th customer and every 40th item is inactive: 100 of 5,000 and 750 of 30,000, which
    // the plain copy leaves out. Item history rows cycle through all customers and, seven apart,
    // through the items. They are spread over 730 days from the start of 2022, with about ten rows
    // to each invoice number from 300000 on.
    db.executeScript(
        "INSERT INTO Distributor (D_Name, D_Addr1, D_City, D_State, D_Zip, D_Phone) VALUES "
        "('Bench Distributing', '1 Dock St', 'Albany', 'NY', '12203', '5185550100');"
        "INSERT INTO Settings (Pricing_Option) VALUES ('STD');" +
        n.arg(20) + "INSERT INTO Salesman (S_Number, S_Desc) SELECT i, 'Route ' || i FROM n;" + n.arg(12) +
        "INSERT INTO Sales_Categories (Sales_Category, Category_Desc) SELECT i, 'Category ' || i FROM n;" + n.arg(240) +
        "INSERT INTO Salesman_Sales_History (s_number, sales_category, commision_rate) "
        "SELECT (i - 1) / 12 + 1, (i - 1) % 12 + 1, 0.02 FROM n;" +
        n.arg(99) + "INSERT INTO Price_Classes (Price_Class, Class_Desc) SELECT i, 'Class ' || i FROM n;" + n.arg(300) +
        "INSERT INTO Vendor (Primary_Vendor, V_Description, V_Phone) SELECT i, 'Vendor ' || i, '555' FROM n;" +
        n.arg(Items) +
        "INSERT INTO Inventory (Item_Number, Description, Size, Pack, upc_number, Sales_Category, Price_Class, "
        "i_inactive, Taxable, BaseCost, NetCost, Price1, Price2, Price3, Price4, Retail1, primary_vendor, "
        "SpecialTaxUnits, NACS, Price5) "
        "SELECT i, 'Item number ' || i, '12 OZ', 24, 70000000000 + i, i % 12 + 1, i % 99 + 1, i % 40 = 0, i % 3 = 0, "
        "10 + i % 50, 9 + i % 50, 12 + i % 50, 11.5 + i % 50, 11 + i % 50, 10.5 + i % 50, 1.99, i % 300 + 1, 0, 0, 0 "
        "FROM n;" +
        n.arg(Items) +
        "INSERT INTO Inventory_ExpandPrice (Item_Number, Price10, Price11) SELECT i, 13 + i % 50, 14 FROM n;" +
        n.arg(5000) +
        "INSERT INTO Inventory_QtyDiscounts (Item_Number, BreakQty, BreakDiscount) SELECT i * 6, 10, 0.05 FROM n;" +
        n.arg(2000) +
        "INSERT INTO Inventory_Specials (Item_Number, Start_Date, End_Date, Price, Special_Message) "
        "SELECT i * 15, '2024-01-01 00:00:00', '2030-12-31 00:00:00', 9.99, 'Special' FROM n;" +
        n.arg(3000) + "INSERT INTO Inventory_Promotion (Item_Number, Promotion) SELECT i * 10, 'Promo ' || i FROM n;" +
        n.arg(500) +
        "INSERT INTO Inventory_Components (Item_Number, Component_Number, Quantity) SELECT i, i + 1000, 10 FROM n;" +
        n.arg(30) + "INSERT INTO Inventory_Subclass (Price_Subclass, Discount01) SELECT 'S' || i, 0.1 FROM n;" +
        n.arg(200) + "INSERT INTO TaxRates (TaxCode, TaxDescription, TaxRate) SELECT i, 'Tax ' || i, 0.04 FROM n;" +
        n.arg(Customers) +
        "INSERT INTO Customer (C_Number, C_Name, C_Address, C_City, C_State, C_Zip, C_Phone, C_Salesman, "
        "C_SalesTaxCode, C_Class, C_Terms, C_Inactive, C_StoreID, C_SalesTaxSelect) "
        "SELECT i, 'Customer ' || i, i || ' Main St', 'Albany', 'NY', '12203', '5185550000', i % 20 + 1, 1, i % 4 + 1, "
        "'NET 7', i % 50 = 0, 'S' || i, 'N' FROM n;" +
        n.arg(Customers * 4) +
        "INSERT INTO Cust_Authorized (C_Number, Item_Number, Item_Price) "
        "SELECT (i - 1) / 4 + 1, (i * 37) % 30000 + 1, 9.5 FROM n;" +
        n.arg(Customers * 5) +
        "INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level) "
        "SELECT (i - 1) / 5 + 1, (i - 1) % 5 + 1, 2 FROM n;" +
        n.arg(Customers) +
        "INSERT INTO Cust_ShipTo (C_Number, C_Name, C_Address) SELECT i, 'Customer ' || i, 'Back' FROM n;" +
        n.arg(Customers * 3) +
        "INSERT INTO Cust_Receivables (P_Number, C_Number, Invoice_Number, Amount, AR_Date) "
        "SELECT i, (i - 1) / 3 + 1, 400000 + i, 120.5, '2024-02-01 00:00:00' FROM n;" +
        n.arg(Customers * 12) +
        "INSERT INTO Cust_Sales_History (C_Number, Sales_Category, Sales_MTD, Sales_YTD) "
        "SELECT (i - 1) / 12 + 1, (i - 1) % 12 + 1, 100, 1200 FROM n;" +
        n.arg(HistoryRows) +
        "INSERT INTO Item_Tracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, Quantity_Ordered, "
        "Invoice_Date, Invoice_Number, Delivery_Code, Credit_ReturnToStock, Price, WarehouseID, Cost, NetCost) "
        "SELECT i % 5000 + 1, 0, (i * 7) % 30000 + 1, 2, 2, date('2022-01-01', '+' || (i % 730) || ' days') || ' "
        "00:00:00', "
        "300000 + i / 10, '', 0, 12.5, 1, 10.25, 10 FROM n;" +
        "INSERT INTO Options_Other (ID_Number, Description, Option_Value) VALUES (1000, 'ALLOW CREDITS', 'Y'), "
        "(213, 'OTP TAX MODE', '2'), (1040, 'HISTORY DAYS', '60');");
    t.commit();
}

// The same request for every refill, so each timed run does the same work. Salesman 7 is one of
// the 20 that fillHost makes.
RefillRequest request(const QString &local, const QString &host)
{
    RefillRequest r;
    r.localDatabasePath = local;
    r.sourcePath = host;
    r.scope.allCustomers = true;
    r.scope.allData = true;
    r.scope.rLoad = true;
    r.sourceColumns = {true, true};
    r.salesmanNumber = 7;
    r.routeMode = true;
    return r;
}

// A new LocalRefill for each call. The source is opened before the clock starts, so only run() is
// timed.
void refill(Timings &timings, const QString &local, const QString &host)
{
    LocalRefill refill(request(local, host));
    refill.openSource();
    timings.measure([&] { refill.run({}); });
}

QStringList commonColumns(Database &db, const QString &table)
{
    QStringList local, host;
    for (const QString &schema : {QStringLiteral("main"), QStringLiteral("h")}) {
        db::Recordset rs =
            db.openRecordset("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid", {table, schema}, true);
        for (; !rs.eof(); rs.moveNext())
            (schema == "main" ? local : host) << rs.value(0).toString();
    }
    QStringList common;
    for (const QString &c : local)
        if (host.contains(c, Qt::CaseInsensitive) && c != "NACS" && c.compare("C_StoreID", Qt::CaseInsensitive) != 0 &&
            c.compare("c_retailcode", Qt::CaseInsensitive) != 0 && c != "C_SalesTaxSelect")
            common << Database::quoteIdentifier(c);
    return common;
}

// The floor: the same rows copied by one INSERT ... SELECT per table, across an attached file,
// in one transaction; with `replace`, each table emptied by a DELETE first, as a refill of a
// full file must.
void plainCopy(Timings &timings, const QString &local, const QString &host, bool replace)
{
    // The tables the floor copies, in this order for both the deletes and the inserts. fillHost
    // puts no rows into several of them (Inventory_OpenPromo, Inventory_xRef, Delivery_Charge, the
    // city, county and OTP tax rates, NYS_SalesTax, the input screens, Invoice_Terms), yet each
    // still costs a statement.
    static const QStringList tables = {"Customer",
                                       "Cust_Authorized",
                                       "Cust_Sales_History",
                                       "Cust_Pricing",
                                       "Cust_ShipTo",
                                       "Cust_Receivables",
                                       "Item_Tracking",
                                       "Distributor",
                                       "Sales_Categories",
                                       "Price_Classes",
                                       "Settings",
                                       "Vendor",
                                       "Inventory",
                                       "Inventory_Components",
                                       "Inventory_ExpandPrice",
                                       "Inventory_OpenPromo",
                                       "Inventory_Promotion",
                                       "Inventory_QtyDiscounts",
                                       "Inventory_Specials",
                                       "Inventory_xRef",
                                       "Inventory_Subclass",
                                       "Delivery_Charge",
                                       "TaxRates",
                                       "TaxRates_City",
                                       "TaxRates_County",
                                       "TaxRates_OTP",
                                       "NYS_SalesTax",
                                       "InputScreenDesc",
                                       "InputScreens",
                                       "Salesman",
                                       "Salesman_Sales_History",
                                       "Invoice_Terms",
                                       "Options_Other"};
    Database db = Database::open(local);
    // The host is attached as h so that one connection reads it and writes main; commonColumns
    // relies on that name.
    db.attach(host, "h");
    QStringList statements;
    // With replace, every DELETE comes before any INSERT, so the copy never meets the rows of the
    // earlier pass.
    if (replace)
        for (const QString &table : tables)
            statements << QStringLiteral("DELETE FROM main.%1").arg(Database::quoteIdentifier(table));
    for (const QString &table : tables) {
        // The column lists are read before the clock starts, so the timing holds only the copy
        // itself.
        const QString columns = commonColumns(db, table).join(", ");
        QString sql = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM h.%1").arg(table, columns);
        // Inactive customers and items stay on the host. With fillHost's data that leaves 4,900
        // customers and 29,250 items to copy.
        if (table == "Customer")
            sql += " WHERE NOT C_Inactive";
        else if (table == "Inventory")
            sql += " WHERE NOT I_Inactive";
        statements << sql;
    }
    // One transaction around every statement. With replace, the deletes and the inserts commit
    // together.
    timings.measure([&] {
        db::Transaction t(db);
        for (const QString &sql : statements)
            db.execute(sql);
        t.commit();
    });
    db.detach("h");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Removed when main returns; used only when no folder is given.
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QDir(argv[1]).absolutePath() : temp.path();
    // A folder given on the command line may not exist yet.
    QDir().mkpath(folder);
    const QString host = folder + "/morvex.mdb";
    const QString emptyLocal = folder + "/empty_remote.mdb";
    const QString local = folder + "/morvex_remote.mdb";
    try {
        // Files left by an earlier run are removed so that the host and the template are created
        // afresh.
        for (const QString &f : {host, emptyLocal, local})
            QFile::remove(f);
        out << "generating the host: " << Customers << " customers, " << Items << " items, " << HistoryRows
            << " item history rows ..." << Qt::endl;
        // The host gets the upgraded schema before its rows. The empty local file gets only the
        // schema and is the template each run copies.
        createUpgraded(host);
        fillHost(host);
        createUpgraded(emptyLocal);

        Timings floorEmpty, floorFull, intoEmpty, intoFull;
        const QString scratch = folder + "/floor_remote.mdb";
        // In each run, the floor and the refill start from the same empty template: the floor on
        // its scratch copy, the refill on the local file. Each goes first into the empty copy,
        // then into the one it has just filled.
        for (int run = 0; run < Runs; ++run) {
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(scratch);
            QFile::copy(emptyLocal, scratch);
            plainCopy(floorEmpty, scratch, host, false);
            plainCopy(floorFull, scratch, host, true); // replaces the rows just copied
            QFile::remove(scratch);

            QFile::remove(local);
            QFile::copy(emptyLocal, local);
            refill(intoEmpty, local, host);
            refill(intoFull, local, host); // replaces the rows just copied
        }
        {
            // The counts come from the last run's local file, after its second refill.
            Database db = Database::open(local);
            out << "local after the refill: " << db.scalar("SELECT count(*) FROM Customer").toLongLong()
                << " customers, " << db.scalar("SELECT count(*) FROM Inventory").toLongLong() << " items, "
                << db.scalar("SELECT count(*) FROM Item_Tracking").toLongLong() << " history rows" << Qt::endl;
        }
        Report report(out);
        report.heading(QStringLiteral("Refill, %1 runs (median, spread from the least to the most)").arg(Runs));
        // The lowest and the highest timing of the runs, in whole milliseconds.
        const auto spread = [](const Timings &t) {
            return QStringLiteral("    spread %1 .. %2 ms").arg(t.least(), 0, 'f', 0).arg(t.most(), 0, 'f', 0);
        };
        // Each floor is printed before the figure that is measured against it with Goal.
        report.floor(QStringLiteral("plain copy into an empty file"), floorEmpty);
        report.note(spread(floorEmpty));
        report.figure(QStringLiteral("refill into an empty local file"), intoEmpty, floorEmpty, Goal);
        report.note(spread(intoEmpty));
        report.floor(QStringLiteral("plain delete and copy in a full file"), floorFull);
        report.note(spread(floorFull));
        report.figure(QStringLiteral("refill replacing a full local file"), intoFull, floorFull, Goal);
        report.note(spread(intoFull));
    } catch (const AppError &e) {
        // Any AppError from building, filling or a measured run ends the bench with exit code 1.
        out << "bench_refill: " << e.description() << " (" << e.number() << ") " << e.context() << Qt::endl;
        return 1;
    }
    return 0;
}
