// bench_routeupload [folder]: the speed of the route upload ("&Send Orders" in route-sales mode)
// of a day of 500 invoiced orders of 40 lines each (with field payments and temporary
// customers) on a large installation (50,000 items, 2,000 customers), beside a floor measured in
// the same run on a copy of the same files: the same reads and writes done set-wise with SQLite
// alone, each statement prepared once. Both are measured on the disk (durable) and on a memory
// file system (/dev/shm, cpu-only), each run on a fresh copy of the day. The installation is
// built in `folder` (which must not hold one) or in a temporary folder that is removed afterwards.
#include "exchange/progressreport.h"
#include "exchange/routeupload.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "support/benchinstallation.h"
#include "support/benchservices.h"
#include "support/rawsqlite.h"
#include "support/rawstatement.h"
#include "support/report.h"
#include "support/timings.h"
#include "support/windowbenchmain.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <vector>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

// The run checks both the upload's invoice count and the floor's against this; prepareDay makes
// one invoice per order.
constexpr int Orders = 500;
// 500 orders of 40 lines make 20,000 Order_Detail rows.
constexpr int LinesPerOrder = 40;
// Field payments are the Order_Header rows numbered 1001 to 1050; the upload's payment count is
// checked against this.
constexpr int Payments = 50;
// With Orders at 500, orders 50, 100, ... 500 go to customers 9000001 to 9000010, one each.
// prepareDay numbers the customers from this count and picks them for orders by v / 50, so the two
// constants must keep that match.
constexpr int TemporaryCustomers = 10; // every 50th order is for one of them
// For each medium, each run times the program and the floor once each on fresh copies, so each
// figure rests on three timings.
constexpr int Runs = 3;
// Goal, as a ratio to the floor of the same run, durable and cpu-only alike.
constexpr double Goal = 3.0;

// Shared by the bench's own output and by windowBenchMain.
QTextStream out(stdout);

// Progress is dropped so the timed upload shows nothing.
class NoProgress : public ProgressReport {
public:
    void show(const QString &) override {}
    void hide() override {}
};

// The day to upload, in the built installation: the stored orders replaced by invoiced orders,
// their invoices, field payments and temporary customers; every host item given a history row.
// Local invoice numbers start at 2: an order header that reads 1 is one sent to the office, whose
// invoice the upload keeps back.
void prepareDay(const BenchInstallation &installation, qint32 salesman)
{
    {
        // Every change to the local file goes into one transaction. The helper tables are
        // temporary and are dropped before the commit.
        db::Database db = db::Database::open(installation.sample().localDatabasePath());
        db::Transaction transaction(db);
        // The stored orders go, so only the day's rows are uploaded.
        for (const char *table : {"Order_Header", "Order_Detail", "Invoices"})
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Creates temporary customers 9000001 to 9000010 with c_retailcode 0, the mark the floor
        // uses to find customers that do not yet have a host number. Their memo carries spaces
        // that the floor's memo text trims.
        db.execute("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                   "INSERT INTO Customer (C_Number, C_Name, C_Address, C_City, C_State, C_Zip, C_Salesman, "
                   "C_SalesTaxCode, C_Memo, c_retailcode) SELECT 9000000 + v, 'NEW STOP ' || v, v || ' PIKE RD', "
                   "'TROY', 'NY', '12180', ?, 1, ' GAS STATION ', 0 FROM n",
                   {TemporaryCustomers, salesman});
        // Gives zero-based numbers k to the active regular customers, so an order can pick a
        // customer by k. The 999999 limit keeps the temporaries out.
        db.execute("CREATE TEMP TABLE day_customers AS SELECT row_number() OVER (ORDER BY C_Number) - 1 AS k, "
                   "C_Number FROM Customer WHERE NOT C_Inactive AND C_Number <= 999999");
        // Gives the same zero-based numbers to the active items with Cig_Promo_Code 0, the items
        // the lines are drawn from.
        db.execute("CREATE TEMP TABLE day_items AS SELECT row_number() OVER (ORDER BY Item_Number) - 1 AS k, * "
                   "FROM Inventory WHERE NOT i_inactive AND Cig_Promo_Code = 0");
        // Used as moduli below, where they wrap the picks round the lists.
        const qint64 customers = db.scalar("SELECT count(*) FROM day_customers").toLongLong();
        const qint64 items = db.scalar("SELECT count(*) FROM day_items").toLongLong();
        // Order v goes to customer k = (v - 1) % customers, or, for every 50th order, to a
        // temporary one. Order 1 gets the first customer; order 50 gets 9000001.
        db.execute("CREATE TEMP TABLE day_orders AS WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n "
                   "WHERE v < ?) SELECT v AS n, CASE WHEN v % 50 = 0 THEN 9000000 + v / 50 ELSE "
                   "(SELECT C_Number FROM day_customers WHERE k = (v - 1) % ?) END AS customer FROM n",
                   {Orders, customers});
        // Each invoice gets number n + 1 and a reference made from the salesman and the order
        // number, such as 07-000012 for salesman 7 and order 12. Every third invoice has type 1.
        // The others, 334 of 500, have type 0, which the floor treats as charge invoices with
        // receivables.
        db.execute(
            "INSERT INTO Invoices (Invoice_Number, reference, Invoice_Order_Number, Invoice_Date, Invoice_Type, "
            "C_Number, S_Number, SalesTax_Code, Invoice_ChangedTo, Invoice_Deleted, Invoice_Total, Sales01, "
            "Sales02, Cost02, Retail02, Invoice_SalesTax, Cig_Sticks, route_number) "
            "SELECT n + 1, printf('%02d-%06d', ?, n), n, date('now') || ' 00:00:00', n % 3 = 0, customer, ?, 1, 0, 0, "
            "100 + n % 90, 2.10, 30, 22.5, 40, 1.25, 400, 12 FROM day_orders",
            {salesman, salesman});
        // Each order's header is invoiced (Wand_Order 0) and points at invoice n + 1, the link the
        // floor follows from lines to invoices.
        db.execute(
            "INSERT INTO Order_Header (Order_Number, C_Number, S_Number, S_Name, Order_Date, TaxCode, countyCode, "
            "cityCode, Invoice_Number, Wand_Order) SELECT n, customer, ?, 'ROUTE', date('now') || ' 00:00:00', 1, "
            "n % 3, 0, n + 1, 0 FROM day_orders",
            {salesman});
        db.execute("WITH RECURSIVE l(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM l WHERE v < ?) "
                   "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Description, Size, UPC_Number, "
                   "Pack, Quantity_Ordered, Quantity_Shipped, Delivery_Code, Price, Price_Reference, Cost, NetCost, "
                   "Taxable, Sales_Category, Price_Class, Credit_ReturnToStock, Other_Tax02_State) "
                   "SELECT o.n, l.v, i.Item_Number, i.Description, i.Size, printf('%010d', IFNULL(i.UPC_Number, 0)), "
                   "i.Pack, 1 + l.v % 3, CASE WHEN l.v % 17 = 0 THEN -1 ELSE 1 + l.v % 3 END, "
                   "CASE WHEN l.v % 5 = 0 THEN 'U' END, i.Price1, i.Price1, i.BaseCost, i.NetCost, i.Taxable, "
                   "i.Sales_Category, i.Price_Class, l.v % 17 = 0, CASE WHEN l.v % 7 = 0 THEN 0.10 ELSE 0 END "
                   "FROM day_orders o JOIN l JOIN day_items i ON i.k = (o.n * 37 + l.v * 101) % ?",
                   {LinesPerOrder, items});
        // Field payments are Order_Header rows with Wand_Order 1. The floor reads Total_Pieces (26
        // to 75) as the amount. The reference is a check number from CHK10001 on.
        db.execute("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                   "INSERT INTO Order_Header (Order_Number, C_Number, S_Number, Order_Date, Wand_Order, Total_Pieces, "
                   "Reference) SELECT 1000 + v, (SELECT C_Number FROM day_customers WHERE k = v * 7 % ?), ?, "
                   "date('now') || ' 00:00:00', 1, 25 + v, 'CHK' || (10000 + v) FROM n",
                   {Payments, customers, salesman});
        for (const char *table : {"day_customers", "day_items", "day_orders"})
            db.execute(QStringLiteral("DROP TABLE temp.") + QLatin1String(table));
        transaction.commit();
    }
    // The host is written outside the local transaction. Every item without a history row gets
    // one, so the update of sales and stock finds a row for each item sold.
    db::Database host = db::Database::open(installation.sample().hostDatabasePath());
    host.execute(
        "INSERT INTO inventory_history (item_number) SELECT Item_Number FROM Inventory WHERE Item_Number NOT IN "
        "(SELECT item_number FROM inventory_history)");
}

// The same installation ready for one run: the day copied into a fresh folder.
struct RunCopy {
    // The folder gets a random name under base. It and the copy inside it are removed when RunCopy
    // is destroyed.
    explicit RunCopy(const BenchInstallation &day, const QString &base)
        : folder(base + QStringLiteral("/bench_routeupload-run-XXXXXX"))
    {
        // A run without its folder cannot be measured, so the bench stops.
        if (!folder.isValid()) {
            out << "cannot make a folder under " << base << "\n";
            std::exit(1);
        }
        // The copy goes into a folder of its own inside the temporary one, which copyTo makes.
        installation = std::make_unique<BenchInstallation>(day.copyTo(folder.path() + QStringLiteral("/day")));
    }
    // Declared before installation, so it is destroyed after it.
    QTemporaryDir folder;
    std::unique_ptr<BenchInstallation> installation;
};

// The program: RouteUpload::run() as "&Send Orders" runs it once the salesperson said Yes.
RouteUpload::Result programRun(const BenchInstallation &installation, Timings &timings, QStringList &boxes)
{
    // Fresh services for each run, so prompts.shown holds only this run's boxes.
    BenchServices services;
    installation.configure(services.state);
    // The host path and route mode are set after configure and override any value it gave them.
    services.state.hostDatabasePath = installation.sample().hostDatabasePath();
    services.state.options.routeMode = true;
    Clock clock;
    NoProgress progress;
    RouteUpload upload(services.state, services.prompts, clock, progress);
    RouteUpload::Result result;
    // Only run() is timed; building the upload and its services happens outside the clock.
    timings.measure([&] { result = upload.run(); });
    // The closing confirmation is expected; any other box is a fault of the run.
    for (const QString &box : std::as_const(services.prompts.shown))
        if (!box.startsWith(QStringLiteral("Process Complete: ")))
            boxes << QString(box).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    return result;
}

// The columns of the local Invoices that go to the host's Invoices_Updated besides the number,
// date and customer.
QStringList invoiceColumns(RawSqlite &raw)
{
    // Finds the columns the local Invoices shares with the host's Invoices_Updated, matched
    // without regard to case, in the local order. It reads the local file through the schema name
    // local, so that file must be attached first, as floorRun does before calling it.
    QStringList columns;
    RawStatement list(raw.handle(),
                      "SELECT l.name FROM pragma_table_info('Invoices', 'local') l JOIN pragma_table_info("
                      "'Invoices_Updated', 'main') h ON h.name = l.name COLLATE NOCASE WHERE l.name NOT IN "
                      "('Invoice_Number', 'Invoice_Date', 'C_Number') COLLATE NOCASE ORDER BY l.cid");
    while (list.step())
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)));
    return columns;
}

// The floor: what the upload reads and writes, set-wise with SQLite alone on the host with the
// local file attached, one exclusive transaction, the statements prepared before the clock
// starts; the backup a plain file copy; each counter file read once and written once.
qint64 floorRun(const BenchInstallation &installation, qint32 salesman, qint64 customerStart, Timings &timings)
{
    // The paths the upload touches outside SQL: the local file, its backup beside it, and the
    // invoice and receivable counter files on the host side.
    const QString local = installation.sample().localDatabasePath();
    const QString backup = installation.sample().dataPath() + QStringLiteral("morvex_remote1.mdb");
    const QString invoiceCounter = installation.sample().hostPath() + QStringLiteral("Counters/LASTNUMBER_INVOICE.INF");
    const QString arCounter = installation.sample().hostPath() + QStringLiteral("Counters/LASTNUMBER_AR.INF");
    RawSqlite raw(installation.sample().hostDatabasePath());
    // Single quotes in the path are doubled to keep the SQL literal whole.
    raw.exec(QByteArray("ATTACH DATABASE '" + local.toUtf8().replace('\'', "''") + "' AS local").constData());
    raw.exec("PRAGMA local.journal_mode = DELETE");
    // Scratch tables that the statements fill and read. new_customers maps a local customer rowid
    // to its host number. day_invoices maps a local invoice to its host number, its host customer
    // and its charge flag. day_payments maps a payment row to its number and account. These tables
    // must exist before the statements below are prepared.
    raw.exec("CREATE TEMP TABLE new_customers (r INTEGER, host_number INTEGER)");
    raw.exec("CREATE TEMP TABLE day_invoices (r INTEGER, local_number INTEGER, host_number INTEGER, "
             "host_customer INTEGER, charge INTEGER)");
    raw.exec("CREATE TEMP TABLE day_payments (r INTEGER, number INTEGER, account INTEGER)");
    // Per-item sums of the shipped lines (quantity, sales and cost), used by the history and stock
    // updates.
    raw.exec("CREATE TEMP TABLE moved (item INTEGER, qty REAL, sales REAL, cost REAL)");

    QStringList copied;
    for (const QString &column : invoiceColumns(raw))
        copied << QLatin1Char('"') + column + QLatin1Char('"');
    // Quoted column names such as "Sales01", "Cost02" for the INSERT, and the same prefixed as
    // i."Sales01", i."Cost02" for the SELECT.
    const QByteArray copiedList = copied.join(QStringLiteral(", ")).toUtf8();
    const QByteArray copiedValues = (QStringLiteral("i.") + copied.join(QStringLiteral(", i."))).toUtf8();
    // A local customer's host number: itself up to 999999, else the number its upload was given.
    const QByteArray hostCustomer = "CASE WHEN %1 <= 999999 THEN %1 ELSE (SELECT c_retailcode FROM local.Customer c "
                                    "WHERE c.C_Number = %1 ORDER BY c.rowid LIMIT 1) END";
    // QString::arg fills every %1, so hostOf("i.C_Number") puts the column in all three places. A
    // regular customer keeps its own number. A temporary one, above 999999, gets the c_retailcode
    // its upload set, which is why the new_customers UPDATE comes before any invoice statement.
    const auto hostOf = [&hostCustomer](const char *column) {
        return QString::fromUtf8(hostCustomer).arg(QLatin1String(column)).toUtf8();
    };
    // hostOf("%1") gives the template back with %1 still in it, so accountOf fills both parts at
    // once. A regular customer with a nonzero statement account is billed under that account.
    // Otherwise, and for every temporary customer, the subquery yields NULL and the host number is
    // used.
    const QByteArray account = "COALESCE(NULLIF((SELECT C_StatementAccount FROM local.Customer c WHERE c.C_Number = "
                               "%1 AND %1 <= 999999 ORDER BY c.rowid LIMIT 1), 0), " +
                               hostOf("%1") + ")";
    const auto accountOf = [&account](const char *column) {
        return QString::fromUtf8(account).arg(QLatin1String(column)).toUtf8();
    };
    // The local receivables go under the statement account, or else the local customer number.
    const QByteArray localAccount =
        "COALESCE(NULLIF((SELECT C_StatementAccount FROM local.Customer c WHERE c.C_Number = %1 AND %1 <= 999999 "
        "ORDER BY c.rowid LIMIT 1), 0), %1)";
    const auto localAccountOf = [&localAccount](const char *column) {
        return QString::fromUtf8(localAccount).arg(QLatin1String(column)).toUtf8();
    };
    // Matches the invoiced headers as prepareDay makes them; payments (Wand_Order not 0) and
    // headers without an invoice do not match.
    const QByteArray invoiced = "h.Wand_Order = 0 AND h.Invoice_Number <> 0";

    // The statements run in this order inside one exclusive transaction, one step each. Named
    // parameters let one binding loop serve them all: ?1 first customer number, ?2 salesman, ?3
    // today's date text, ?4 last invoice number, ?5 last receivable number. A temporary customer
    // gets MAX(host's highest + 1, ?1) - 1 + its position; a highest of 2000 and ?1 of 1 give 2001
    // for the first. Invoices get ?4 + their position, and payments are numbered after the charge
    // invoices' receivables.
    std::vector<QByteArray> sql = {
        "BEGIN EXCLUSIVE",
        // Temporary customers: numbered on from the host's highest (or the first number).
        "INSERT INTO temp.new_customers SELECT rowid, MAX(IFNULL((SELECT MAX(C_Number) FROM main.Customer), 0) + 1, "
        "?1) - 1 + row_number() OVER (ORDER BY rowid) FROM local.Customer WHERE C_Number > 9000000 AND c_retailcode = "
        "0",
        "INSERT INTO main.Customer (C_Number, C_Salesman, C_Name, C_CoName, C_Address, C_City, C_State, C_Zip, "
        "C_Phone, "
        "C_SalesTaxNumber, C_CigtLicenseNumber, C_SalesTaxCode, C_Field01, C_Field02, C_Memo) SELECT n.host_number, "
        "?2, c.C_Name, c.C_CoName, c.C_Address, c.C_City, c.C_State, c.C_Zip, c.C_Phone, c.C_SalesTaxNumber, "
        "c.C_CigtLicenseNumber, c.C_SalesTaxCode, c.C_Field01, c.C_Field02, 'REMOTE CUSTOMER ADD: ' || ?3 || "
        "char(13, 10) || 'Saleman/Route: ' || ?2 || char(13, 10) || 'Temp Number Was: ' || c.C_Number || "
        "char(13, 10) || trim(c.C_Memo) FROM temp.new_customers n JOIN local.Customer c ON c.rowid = n.r",
        "UPDATE local.Customer SET c_retailcode = n.host_number FROM temp.new_customers n WHERE Customer.rowid = n.r",
        // Invoices: host numbers from the counter, the charge invoices' receivables, the references.
        "INSERT INTO temp.day_invoices SELECT i.rowid, i.Invoice_Number, ?4 + row_number() OVER (ORDER BY i.rowid), " +
            hostOf("i.C_Number") +
            ", i.Invoice_Type = 0 FROM local.Invoices i WHERE Invoice_ChangedTo = 0 AND Invoice_Deleted = 0",
        "INSERT INTO main.Invoices_Updated (Invoice_Number, Invoice_Date, C_Number, " + copiedList +
            ") SELECT n.host_number, i.Invoice_Date, n.host_customer, " + copiedValues +
            " FROM temp.day_invoices n JOIN local.Invoices i ON i.rowid = n.r",
        "INSERT INTO main.cust_receivables (P_Number, C_Number, AR_Date, Invoice_Number, AR_Ref, Amount, AR_Type) "
        "SELECT ?5 + row_number() OVER (ORDER BY n.r), " +
            accountOf("i.C_Number") +
            ", i.Invoice_Date, n.host_number, i.reference, i.Invoice_Total, 'I' FROM temp.day_invoices n "
            "JOIN local.Invoices i ON i.rowid = n.r WHERE n.charge",
        "INSERT INTO local.Cust_Receivables (C_Number, P_Number, AR_Date, Invoice_Number, AR_Ref, Amount, AR_Type) "
        "SELECT " +
            localAccountOf("i.C_Number") +
            ", ?5 + row_number() OVER (ORDER BY n.r), i.Invoice_Date, n.host_number, i.reference, i.Invoice_Total, "
            "'I' FROM temp.day_invoices n JOIN local.Invoices i ON i.rowid = n.r WHERE n.charge",
        "UPDATE local.Invoices SET reference = n.host_number FROM temp.day_invoices n WHERE Invoices.rowid = n.r",
        // Field payments: receivable, updated receivable and payment detail each, then removed.
        "INSERT INTO temp.day_payments SELECT h.rowid, ?5 + (SELECT count(*) FROM temp.day_invoices WHERE charge) + "
        "row_number() OVER (ORDER BY h.rowid), " +
            accountOf("h.C_Number") + " FROM local.Order_Header h WHERE h.Wand_Order <> 0",
        "INSERT INTO main.cust_receivables (P_Number, C_Number, AR_Date, AR_Ref, Amount, AR_Type) SELECT p.number, "
        "p.account, h.Order_Date, substr(h.Reference, 1, 10), -h.Total_Pieces, 'C' FROM temp.day_payments p "
        "JOIN local.Order_Header h ON h.rowid = p.r",
        "INSERT INTO local.Cust_Receivables (P_Number, C_Number, AR_Date, AR_Ref, Amount, AR_Type) SELECT p.number, " +
            localAccountOf("h.C_Number") +
            ", h.Order_Date, substr(h.Reference, 1, 10), -h.Total_Pieces, 'C' FROM temp.day_payments p "
            "JOIN local.Order_Header h ON h.rowid = p.r",
        "INSERT INTO main.AR_Updated (P_Number, C_Number, AR_Date, batch, AR_Ref, Amount, AR_Type) SELECT p.number, "
        "p.account, h.Order_Date, 'R', substr(h.Reference, 1, 10), -h.Total_Pieces, 'C' FROM temp.day_payments p "
        "JOIN local.Order_Header h ON h.rowid = p.r",
        "INSERT INTO main.AR_Details (C_Number, P_Number, P_Ref, P_Date, P_Amount, Applied_To_InvoiceDate, "
        "Applied_To_Invoice, Applied_Amount, Posting_Date, Control_Date, Control_Time, Status) SELECT p.account, "
        "p.number, 'RTE: ' || printf('%02d', ?2), date('now'), h.Total_Pieces, date('now'), 0, 0, date('now'), "
        "date('now'), time('now'), 1 "
        "FROM temp.day_payments p JOIN local.Order_Header h ON h.rowid = p.r",
        "DELETE FROM local.Order_Header WHERE Wand_Order <> 0",
        // Invoiced lines: item history rows, the items' sales and stock, then the lines removed.
        "INSERT INTO main.item_tracking (C_Number, Item_Number, Quantity_Shipped, Quantity_Ordered, WarehouseID, "
        "Invoice_Date, Invoice_Number, Delivery_Code, Credit_ReturnToStock, Price, Cost, NetCost, Taxable, Tax_State, "
        "Tax_County, Tax_City, Tax_Info, OTP_State_Code, OTP_County_Code, OTP_City_Code, Sales_Cat, OTP_Level) "
        "SELECT n.host_customer, d.Item_Number, d.Quantity_Shipped, d.Quantity_Ordered, h.S_Number, i.Invoice_Date, "
        "n.host_number, d.Delivery_Code, d.Credit_ReturnToStock, d.Price, d.Cost, d.NetCost, d.Taxable, "
        "d.Other_Tax02_State * d.Quantity_Shipped, d.Other_Tax02_County * d.Quantity_Shipped, "
        "d.Other_Tax02_City * d.Quantity_Shipped, 0, h.TaxCode, h.countyCode, h.cityCode, d.Sales_Category, "
        "d.OTP_Level FROM local.Order_Header h JOIN local.Order_Detail d ON d.Order_Number = h.Order_Number "
        "JOIN temp.day_invoices n ON n.local_number = h.Invoice_Number JOIN local.Invoices i ON i.rowid = n.r "
        "WHERE " +
            invoiced,
        "INSERT INTO temp.moved SELECT d.Item_Number, sum(d.Quantity_Shipped), sum(d.Quantity_Shipped * d.Price), "
        "sum(d.Quantity_Shipped * d.Cost) FROM local.Order_Header h JOIN local.Order_Detail d "
        "ON d.Order_Number = h.Order_Number WHERE " +
            invoiced + " GROUP BY d.Item_Number",
        "UPDATE main.inventory_history SET Week01 = IFNULL(Week01, 0) + m.qty, Units_Ytd = IFNULL(Units_Ytd, 0) + "
        "m.qty, "
        "Sales_MTD = IFNULL(Sales_MTD, 0) + m.sales, Sales_YTD = IFNULL(Sales_YTD, 0) + m.sales, "
        "Cost_MTD = IFNULL(Cost_MTD, 0) + m.cost, Cost_YTD = IFNULL(Cost_YTD, 0) + m.cost, "
        "Month_Sales = IFNULL(Month_Sales, 0) + m.sales FROM temp.moved m WHERE inventory_history.item_number = m.item",
        "UPDATE main.Inventory SET Inventory_Onhand = IFNULL(Inventory_Onhand, 0) - m.qty FROM temp.moved m "
        "WHERE Inventory.Item_Number = m.item",
        "DELETE FROM local.Order_Detail WHERE Order_Number IN (SELECT Order_Number FROM local.Order_Header h WHERE " +
            invoiced + ")",
        "DELETE FROM local.Invoices",
        "DELETE FROM local.Order_Header WHERE Wand_Order = 0 AND Invoice_Number <> 0",
        "COMMIT",
    };
    // Prepared before the clock starts. Preparing needs the attached file and the temporary tables
    // made above.
    std::vector<std::unique_ptr<RawStatement>> statements;
    for (const QByteArray &text : sql)
        statements.push_back(std::make_unique<RawStatement>(raw.handle(), text.constData()));
    // The first and last invoice are looked for on the host under the references they had.
    RawStatement first(raw.handle(), "SELECT reference FROM local.Invoices WHERE Invoice_ChangedTo = 0 AND "
                                     "Invoice_Deleted = 0 ORDER BY Invoice_Number LIMIT 1");
    RawStatement last(raw.handle(), "SELECT reference FROM local.Invoices WHERE Invoice_ChangedTo = 0 AND "
                                    "Invoice_Deleted = 0 ORDER BY Invoice_Number DESC LIMIT 1");
    RawStatement count(raw.handle(), "SELECT count(*) FROM temp.day_invoices");
    RawStatement verify(raw.handle(), "SELECT 1 FROM main.Invoices_Updated WHERE reference = ? AND "
                                      "substr(Invoice_Date, 1, 10) = date('now') LIMIT 1");
    RawStatement charges(raw.handle(), "SELECT count(*) FROM temp.day_invoices WHERE charge");
    RawStatement payments(raw.handle(), "SELECT count(*) FROM temp.day_payments");
    // Bound to ?3, the date written into a new customer's memo.
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")).toUtf8();

    qint64 invoices = 0;
    timings.measure([&] {
        // QFile::copy does not replace an existing file, so the last backup is removed first. The
        // copy is part of the timed work.
        QFile::remove(backup);
        QFile::copy(local, backup);
        // Each counter is read once inside the timing and written back once at the end.
        const qint32 lastInvoice = CounterFile::read(invoiceCounter);
        const qint32 lastAr = CounterFile::read(arCounter);
        QList<QByteArray> ends;
        // The references are read before the statements run, because the statements change the
        // local references and then empty local.Invoices. Invoices_Updated keeps the original
        // reference, which verify looks for under today's date.
        for (RawStatement *end : {&first, &last}) {
            if (end->step())
                ends << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(end->get(), 0)));
            end->reset();
        }
        for (auto &statement : statements) {
            sqlite3_stmt *s = statement->get();
            // Each statement's parameters are bound by name; a name outside ?1 to ?5 is left
            // unbound.
            for (int i = 1, n = sqlite3_bind_parameter_count(s); i <= n; ++i) {
                const char *name = sqlite3_bind_parameter_name(s, i);
                const QByteArray which = name ? QByteArray(name) : QByteArray();
                if (which == "?1")
                    sqlite3_bind_int64(s, i, customerStart);
                else if (which == "?2")
                    sqlite3_bind_int64(s, i, salesman);
                else if (which == "?3")
                    sqlite3_bind_text(s, i, today.constData(), int(today.size()), SQLITE_STATIC);
                else if (which == "?4")
                    sqlite3_bind_int64(s, i, lastInvoice);
                else if (which == "?5")
                    sqlite3_bind_int64(s, i, lastAr);
            }
            // Each statement is a single command, so one step runs it; the reset readies it for
            // its next use.
            statement->step();
            statement->reset();
        }
        // The number of invoices sent, by which the invoice counter also advances.
        count.step();
        invoices = sqlite3_column_int64(count.get(), 0);
        count.reset();
        for (const QByteArray &reference : std::as_const(ends)) {
            sqlite3_bind_text(verify.get(), 1, reference.constData(), int(reference.size()), SQLITE_TRANSIENT);
            if (!verify.step())
                invoices = -1; // not found: the check below reports it
            verify.reset();
        }
        // Charge receivables and payments both took receivable numbers after lastAr, so the AR
        // counter advances by their sum. For example, a last number of 100, with 334 charges and
        // 50 payments, leaves it at 484.
        charges.step();
        const qint64 chargeCount = sqlite3_column_int64(charges.get(), 0);
        charges.reset();
        payments.step();
        const qint64 paymentCount = sqlite3_column_int64(payments.get(), 0);
        payments.reset();
        CounterFile::write(invoiceCounter, lastInvoice + invoices);
        CounterFile::write(arCounter, lastAr + chargeCount + paymentCount);
    });
    // The count of invoices sent, or -1 when one of the two ends was not found on the host.
    return invoices;
}

// Rows the host and the local receivables gained, to check that the program and the floor did the
// same.
QString hostCounts(const BenchInstallation &installation)
{
    // These are totals, not differences. The program's and the floor's totals can be compared
    // because both runs start from identical copies of the day.
    db::Database host = db::Database::open(installation.sample().hostDatabasePath());
    db::Database local = db::Database::open(installation.sample().localDatabasePath());
    return QStringLiteral("invoices %1, receivables %2, item history %3, customers %4; local receivables %5")
        .arg(host.scalar("SELECT count(*) FROM Invoices_Updated").toLongLong())
        .arg(host.scalar("SELECT count(*) FROM cust_receivables").toLongLong())
        .arg(host.scalar("SELECT count(*) FROM item_tracking").toLongLong())
        .arg(host.scalar("SELECT count(*) FROM Customer").toLongLong())
        .arg(local.scalar("SELECT count(*) FROM Cust_Receivables").toLongLong());
}

int run(const QString &root)
{
    Report report(out);
    BenchServices services;
    BenchInstallation::Scale scale;
    scale.orders = 1; // the stored orders are replaced by the day's
    BenchInstallation installation(root, scale);
    {
        QElapsedTimer timer;
        timer.start();
        installation.build(services.prompts);
        installation.configure(services.state);
        // Runs after configure, since it takes the salesman number from the configured state.
        prepareDay(installation, services.state.salesmanNumber);
        report.heading(
            QStringLiteral("Installation in %1 built in %2 s").arg(root).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    }
    {
        // The day as built, together with the host's counts before any upload.
        db::Database local = db::Database::open(installation.sample().localDatabasePath());
        report.note(QStringLiteral("the day: %1 invoices, %2 lines, %3 field payments, %4 temporary customers; "
                                   "host before: %5")
                        .arg(local.scalar("SELECT count(*) FROM Invoices").toLongLong())
                        .arg(local.scalar("SELECT count(*) FROM Order_Detail").toLongLong())
                        .arg(local.scalar("SELECT count(*) FROM Order_Header WHERE Wand_Order <> 0").toLongLong())
                        .arg(local.scalar("SELECT count(*) FROM Customer WHERE C_Number > 9000000").toLongLong())
                        .arg(hostCounts(installation)));
    }
    report.note(QStringLiteral("goal: the upload <= %1x the floor, durable and cpu-only").arg(Goal));

    const qint32 salesman = services.state.salesmanNumber;
    // The floor numbers temporary customers from the same start number as the program's options.
    const qint64 customerStart = services.state.options.customerStartNumber;
    // Each medium gets its own copies: on disk under root, and on the memory file system under
    // memoryFolder().
    const struct {
        QString name;
        QString base;
    } media[] = {{QStringLiteral("durable (disk, every commit flushed)"), root},
                 {QStringLiteral("cpu-only (copies in %1, no disk flushes)").arg(memoryFolder()), memoryFolder()}};
    // Collects the unexpected boxes and wrong counts of every run and medium, reported at the end.
    QStringList boxes;
    for (const auto &medium : media) {
        Timings program;
        Timings floor;
        QString programRows, floorRows;
        for (int i = 0; i < Runs; ++i) {
            // The two take turns at going first.
            for (int turn = 0; turn < 2; ++turn) {
                // A fresh copy for every turn, removed at the end of the turn, so no run sees
                // another run's writes.
                RunCopy copy(installation, medium.base);
                // Run i = 0 starts with the program, i = 1 with the floor, and i = 2 with the
                // program again.
                if ((turn + i) % 2 == 0) {
                    const RouteUpload::Result result = programRun(*copy.installation, program, boxes);
                    // A run that did not commit, or that sent other than 500 invoices and 50
                    // payments, is noted as a fault; its time is still counted.
                    if (!result.committed || result.invoiceCount != Orders || result.paymentCount != Payments)
                        boxes << QStringLiteral("upload run %1: committed %2, invoices %3, payments %4")
                                     .arg(i)
                                     .arg(result.committed)
                                     .arg(result.invoiceCount)
                                     .arg(result.paymentCount);
                    // Only the last run's counts are kept for the report.
                    programRows = hostCounts(*copy.installation);
                } else {
                    const qint64 invoices = floorRun(*copy.installation, salesman, customerStart, floor);
                    if (invoices != Orders)
                        boxes << QStringLiteral("floor run %1: %2 invoices").arg(i).arg(invoices);
                    floorRows = hostCounts(*copy.installation);
                }
            }
        }
        report.heading(QStringLiteral("Route upload, %1 (%2 runs each)").arg(medium.name).arg(Runs));
        report.floor(QStringLiteral("set-wise SQLite, backup copied, counters once"), floor);
        report.figure(QStringLiteral("the route upload of 500 orders x 40 lines"), program, floor, Goal);
        report.note(QStringLiteral("host after the upload: %1").arg(programRows));
        report.note(QStringLiteral("host after the floor:  %1").arg(floorRows));
    }

    report.heading(QStringLiteral("Checks"));
    report.note(QStringLiteral("boxes and faults: %1").arg(boxes.size()));
    // Only the first eight are listed; the count above covers all of them.
    for (const QString &box : boxes.mid(0, 8))
        report.note(QStringLiteral("  ") + box);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return windowBenchMain(argc, argv, QStringLiteral("bench_routeupload"), out, run);
}
