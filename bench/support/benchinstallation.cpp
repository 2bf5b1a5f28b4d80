/*
 * Grows the sample installation into a large one for benchmarks by copying rows with SQL. build
 * runs the sample generator first. It then multiplies items and customers in both the local and
 * host databases until the scale's counts are reached. After that it fills only the local database
 * with orders and stores the order count in the local order counter. Each database is changed
 * inside one transaction. copyTo clones the finished files under another root, and configure
 * points a shared state at the sample's folders and loads the options.
 */
#include "support/benchinstallation.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "shared/optionsloader.h"
#include "shared/sharedstate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tarvonel::bench {

namespace {

// Every field of a table but one, quoted, in stored order.
QStringList fieldsBut(db::Database &db, const QString &table, const QString &except)
{
    QStringList names;
    // Names are compared without regard to case, so the excluded key is dropped however it is
    // spelled.
    for (const db::FieldDef &field : db.fields(table))
        if (field.name.compare(except, Qt::CaseInsensitive) != 0)
            names << db::Database::quoteIdentifier(field.name);
    return names;
}

qint64 count(db::Database &db, const QString &table)
{
    return db.scalar("SELECT count(*) FROM " + db::Database::quoteIdentifier(table)).toLongLong();
}

} // namespace

BenchInstallation::BenchInstallation(const QString &root, const Scale &scale)
    : m_root(root)
    , m_sample(root, QDate::currentDate())
    , m_scale(scale)
{
}

void BenchInstallation::build(Prompts &prompts)
{
    // The generated databases must exist before they grow, and items and customers must grow
    // before addOrders, which picks from them.
    m_sample.buildUpgraded(prompts);
    for (const QString &path : {m_sample.localDatabasePath(), m_sample.hostDatabasePath()})
        growItemsAndCustomers(path);
    addOrders(m_sample.localDatabasePath());
    // The counter gets the number of the last order added, so local numbering continues after it.
    CounterFile::write(CounterFile::localOrderPath(m_sample.dataPath()), m_scale.orders);
}

void BenchInstallation::growItemsAndCustomers(const QString &path) const
{
    db::Database db = db::Database::open(path);
    db::Transaction transaction(db);

    // Items: copies of the generated ones numbered on from 100000 (six digits, typed as numbers).
    const qint64 generated = count(db, "Inventory");
    const QStringList itemFields = fieldsBut(db, "Inventory", "Item_Number");
    // Each round copies only rows numbered below 100000, renumbered as next plus their rank. With
    // 3000 generated items, round one makes 100001 to 103000 and round two makes 103001 to 106000.
    for (qint64 next = 100000; count(db, "Inventory") < m_scale.items; next += generated) {
        // LIMIT makes the last round exact: with 48000 items and a target of 50000, only 2000 rows
        // are copied.
        const qint64 missing = m_scale.items - count(db, "Inventory");
        db.execute("INSERT INTO Inventory (Item_Number, " + itemFields.join(", ") +
                       ") SELECT ? + row_number() OVER "
                       "(ORDER BY Item_Number), " +
                       itemFields.join(", ") +
                       " FROM Inventory WHERE Item_Number < 100000 ORDER BY Item_Number LIMIT ?",
                   {next, missing});
    }

    // Customers: copies numbered 10000, 20000, ... above the generated ones, with their price levels.
    const QStringList customerFields = fieldsBut(db, "Customer", "C_Number");
    const QStringList pricingFields = fieldsBut(db, "Cust_Pricing", "C_Number");
    // Each round copies the customers numbered below 20000, shifted up by the current offset, and
    // stops at the number still missing.
    for (qint64 offset = 10000; count(db, "Customer") < m_scale.customers; offset += 10000) {
        const qint64 missing = m_scale.customers - count(db, "Customer");
        db.execute("INSERT INTO Customer (C_Number, " + customerFields.join(", ") + ") SELECT C_Number + ?, " +
                       customerFields.join(", ") + " FROM Customer WHERE C_Number < 20000 ORDER BY C_Number LIMIT ?",
                   {offset, missing});
        // Price levels are copied only for shifted numbers now present in Customer, so customers
        // cut off by LIMIT get none. This is why it runs after the customer insert.
        db.execute("INSERT INTO Cust_Pricing (C_Number, " + pricingFields.join(", ") + ") SELECT C_Number + ?, " +
                       pricingFields.join(", ") +
                       " FROM Cust_Pricing WHERE C_Number < 20000 AND C_Number + ? IN (SELECT C_Number FROM Customer)",
                   {offset, offset});
    }
    transaction.commit();
}

void BenchInstallation::addOrders(const QString &path) const
{
    db::Database db = db::Database::open(path);
    db::Transaction transaction(db);
    const int orders = m_scale.orders;

    // Order n is for the n-th active customer (round the list again when there are fewer); a
    // quarter of them have been sent.
    db.execute("CREATE TEMP TABLE bench_customers AS SELECT row_number() OVER (ORDER BY C_Number) - 1 AS k, * "
               "FROM Customer WHERE NOT C_Inactive");
    // Both temp tables number their rows from 0 in k, so a customer or item can be picked by
    // taking a value modulo the table's count. Inactive and promotion items are left out.
    db.execute("CREATE TEMP TABLE bench_items AS SELECT row_number() OVER (ORDER BY Item_Number) - 1 AS k, * "
               "FROM Inventory WHERE NOT i_inactive AND Cig_Promo_Code = 0");
    // One row per order from 1 to orders, with its line count. The last order gets lastOrderLines;
    // order n gets 1 + n % linesPerOrder, so with 15 per order, order 7 has 8 lines and order 30
    // has 1.
    db.execute("CREATE TEMP TABLE bench_orders AS WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n "
               "WHERE v < ?) SELECT v AS n, CASE WHEN v = ? THEN ? ELSE 1 + v % ? END AS lines FROM n",
               {orders, orders, m_scale.lastOrderLines, m_scale.linesPerOrder});
    // These counts are the moduli used to pick a customer and an item.
    const qint64 customers = count(db, "bench_customers");
    const qint64 items = count(db, "bench_items");
    // Order n goes to customer k = (n - 1) % customers, so with 2000 customers order 2001 goes
    // back to the first. Its date is n % 30 days back. Every fourth order is marked invoiced
    // (sent). The tax rate comes from TaxRates and is 0 when the code has no row.
    db.execute("INSERT INTO Order_Header (Order_Number, C_Number, S_Number, S_Name, C_Truck, C_Stop, Order_Date, "
               "TaxCode, countyCode, cityCode, TaxRate, Invoice_Number) "
               "SELECT o.n, c.C_Number, c.C_Salesman, 'ROUTE', c.C_Truck, c.C_Stop, "
               "date('now', '-' || (o.n % 30) || ' days') || ' 00:00:00', c.C_SalesTaxCode, "
               "IFNULL(c.C_Field01, 0), IFNULL(c.C_Field02, 0), IFNULL(t.TaxRate, 0), "
               "CASE WHEN o.n % 4 = 0 THEN 1 ELSE 0 END "
               "FROM bench_orders o JOIN bench_customers c ON c.k = (o.n - 1) % ? "
               "LEFT JOIN TaxRates t ON t.TaxCode = c.C_SalesTaxCode",
               {customers});
    db.execute("WITH RECURSIVE l(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM l WHERE v < ?) "
               "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Description, Size, UPC_Number, "
               "Pack, Cig_Pack, Cig_Sticks, Cig_SticksLive, Quantity_Ordered, Quantity_Shipped, Price, "
               "Price_Reference, Cost, DepositAmount, Taxable, Sales_Category, Price_Class, Primary_Vendor, Section) "
               "SELECT o.n, l.v, i.Item_Number, i.Description, i.Size, printf('%010d', IFNULL(i.UPC_Number, 0)), "
               "i.Pack, i.Cig_Pack, i.Cig_Sticks, i.Cig_Sticks, 1 + l.v % 3, 1 + l.v % 3, i.Price1, i.Price1, "
               "i.BaseCost, i.DepositAmount, i.Taxable, i.Sales_Category, i.Price_Class, i.Primary_Vendor, i.Section "
               "FROM bench_orders o JOIN l ON l.v <= o.lines JOIN bench_items i ON i.k = (o.n * 37 + l.v * 101) % ?",
               {m_scale.lastOrderLines + m_scale.linesPerOrder, items});
    // The temp tables are dropped before the commit, inside the same transaction.
    for (const char *table : {"bench_customers", "bench_items", "bench_orders"})
        db.execute(QStringLiteral("DROP TABLE temp.") + QLatin1String(table));
    transaction.commit();
}

BenchInstallation BenchInstallation::copyTo(const QString &root) const
{
    const QDir from(m_root);
    // Walks every file, hidden ones and subfolders included, and rebuilds its relative path under
    // the new root, making the folders first.
    QDirIterator files(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = root + QLatin1Char('/') + from.relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target)) {
            std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(source), qPrintable(target));
            // QFile::copy does not overwrite an existing file, so a target that is already present
            // ends the process with status 1.
            std::exit(1);
        }
    }
    // The returned installation builds its sample for the new root with today's date.
    return BenchInstallation(root, m_scale);
}

void BenchInstallation::configure(SharedState &state) const
{
    state.dataPath = m_sample.dataPath();
    state.remotePath = m_sample.hostPath();
    state.outputPath = m_sample.outputPath();
    state.localDatabasePath = m_sample.localDatabasePath();
    state.salesmanNumber = schema::SampleInstallation::SalespersonNumber;
    // The paths are set first; then defaults, loadOptions and loadOptionsDB run in that order.
    OptionsLoader options(state);
    options.setDefaults();
    options.loadOptions();
    options.loadOptionsDB();
}

} // namespace tarvonel::bench
