// bench_orderfile [folder]: the speed of writing the order transmission file of 500 unsent
// orders of 40 lines each, beside a floor measured in the same run on the same database: the
// same rows read with SQLite alone and their lines written with plain C formatting. The
// database is built in `folder` or in a temporary folder that is removed afterwards.
#include "exchange/orderfilewriter.h"
#include "platform/db/database.h"
#include "support/rawsqlite.h"
#include "support/rawstatement.h"
#include "support/report.h"
#include "support/timings.h"
#include "support/unsentorders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int Orders = 500;
constexpr int LinesPerOrder = 40;
constexpr int Repeats = 15;
// Goal, as a ratio to the floor of the same run.
constexpr double Goal = 3.0;

QTextStream out(stdout);

// The floor: the same queries through the C API and each line formatted with snprintf.
void writeFloor(const QString &dbPath, const QString &filePath)
{
    RawSqlite raw(dbPath);
    RawStatement headers(raw.handle(), "SELECT Order_Number, C_Number, Message FROM Order_Header "
                                       "WHERE Invoice_Number <> 1 AND COALESCE(Wand_Order, 0) = 0");
    RawStatement customer(raw.handle(), "SELECT 1 FROM Customer WHERE C_Number = ?");
    RawStatement lines(raw.handle(), "SELECT Item_Number, Quantity_Ordered, Delivery_Code, Price, Taxable, Location, "
                                     "Pack, Size, Description FROM Order_Detail WHERE Order_Number = ? "
                                     "ORDER BY sales_category, price_class, description");
    FILE *file = std::fopen(QFile::encodeName(filePath).constData(), "wb");
    char line[512];
    while (headers.step()) {
        sqlite3_stmt *h = headers.get();
        customer.reset();
        sqlite3_bind_int64(customer.get(), 1, sqlite3_column_int64(h, 1));
        if (!customer.step())
            continue;
        const unsigned char *message = sqlite3_column_text(h, 2);
        std::fprintf(file, "H%lld~%lld~%s\r\n", sqlite3_column_int64(h, 1), sqlite3_column_int64(h, 0),
                     message ? reinterpret_cast<const char *>(message) : " ");
        lines.reset();
        sqlite3_bind_int64(lines.get(), 1, sqlite3_column_int64(h, 0));
        while (lines.step()) {
            sqlite3_stmt *d = lines.get();
            const unsigned char *code = sqlite3_column_text(d, 2);
            const int n = std::snprintf(line, sizeof line, "D%lld~%g~%s~%g~%s~0000\r\n", sqlite3_column_int64(d, 0),
                                        sqlite3_column_double(d, 1), code ? reinterpret_cast<const char *>(code) : " ",
                                        sqlite3_column_double(d, 3), sqlite3_column_int(d, 4) ? "T" : " ");
            std::fwrite(line, 1, size_t(n), file);
        }
    }
    std::fputs("EOF\r\n", file);
    std::fclose(file);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary(QDir::currentPath() + "/bench_orderfile-XXXXXX");
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString dbPath = layOutUnsentOrders(root, out, Orders, LinesPerOrder);

    Timings floor, program;
    int written = 0;
    for (int i = 0; i < Repeats; ++i) {
        floor.measure([&] { writeFloor(dbPath, root + "/floor.rmt"); });
        program.measure([&] {
            db::Database local = db::Database::open(dbPath);
            OrderFileWriter writer(local, false, QString());
            written = writer.write(root + "/", "000007.0.20240305.140709.rmt").totalSent;
        });
    }
    Report report(out);
    report.heading(
        QString("Order file of %1 orders of %2 lines (%3 runs)").arg(Orders).arg(LinesPerOrder).arg(Repeats));
    report.floor("floor: SQLite alone, lines by snprintf", floor);
    report.figure("createOrderFile (Windows-1252, temporary name, rename)", program, floor, Goal);
    report.note(QString("orders written: %1").arg(written));
    out.flush();
    return written == Orders ? 0 : 1;
}
