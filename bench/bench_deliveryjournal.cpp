// bench_deliveryjournal [folder]: the speed of the replay of the journal of delivered orders (what
// the start, a send, the update from the host and the route upload do first) over one entry of
// 2,000 orders of 40 lines each, all still unsent and unchanged, beside a floor measured in the
// same run on the same database: SQLite alone, each statement prepared once, each order's lines
// formatted with snprintf, sorted and hashed with the same digest, each order held by the same
// lock file. The database is built in `folder` or in a temporary folder that is removed afterwards.
#include "exchange/deliveryjournal.h"
#include "exchange/orderfilewriter.h"
#include "exchange/sendholds.h"
#include "platform/db/database.h"
#include "support/rawsqlite.h"
#include "support/rawstatement.h"
#include "support/report.h"
#include "support/timings.h"
#include "support/unsentorders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int Orders = 2000;
constexpr int LinesPerOrder = 40;
constexpr int Repeats = 7;
// Goal, as a ratio to the floor of the same run.
constexpr double Goal = 3.0;
const QString FileName = QStringLiteral("000007.0.20240305.140709.rmt");

QTextStream out(stdout);

// The entry a send whose marking failed leaves: its file's orders with their fingerprints.
QString recordEntry(const QString &root, const QString &dbPath)
{
    db::Database local = db::Database::open(dbPath);
    local.execute("UPDATE Order_Header SET Invoice_Number = 0");
    OrderFileWriter writer(local, false, QString());
    const OrderFileResult file = writer.write(root + "/", FileName);
    QFile::remove(file.path);
    return DeliveryJournal(root + "/").record(FileName, file.sentOrders, file.fingerprints);
}

// The floor: the entry read, then in one transaction each order held, its status read, its full
// lines formatted, sorted and hashed, compared and marked; the holds end after the commit.
int replayFloor(const QString &root, const QString &dbPath, const QString &entryPath)
{
    QFile entry(entryPath);
    entry.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = entry.readAll().split('\n');
    entry.close();
    RawSqlite raw(dbPath);
    RawStatement status(raw.handle(), "SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?");
    RawStatement header(raw.handle(),
                        "SELECT C_Number, Order_Number, Message FROM Order_Header WHERE Order_Number = ?");
    RawStatement details(raw.handle(), "SELECT Item_Number, Quantity_Ordered, Delivery_Code, Price, Taxable, Location, "
                                       "Pack, Size, Description FROM Order_Detail WHERE Order_Number = ?");
    RawStatement mark(raw.handle(), "UPDATE Order_Header SET Invoice_Number = 1 WHERE Order_Number = ? AND "
                                    "Invoice_Number < 1");
    QDir().mkpath(root + "/Locks");
    std::vector<std::pair<int, std::string>> holds;
    int marked = 0;
    char text[512];
    raw.exec("BEGIN IMMEDIATE");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype space = lines[i].indexOf(' ');
        if (space < 0)
            continue;
        const qint64 order = lines[i].left(space).toLongLong();
        const QByteArray delivered = lines[i].mid(space + 1);
        std::snprintf(text, sizeof text, "%s/Locks/Order_%lld.lck", root.toLocal8Bit().constData(), order);
        const int fd = ::open(text, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        ::fcntl(fd, F_OFD_SETLK, &lock);
        holds.emplace_back(fd, text);

        sqlite3_bind_int64(status.get(), 1, order);
        const bool unsent = status.step() && sqlite3_column_int64(status.get(), 0) < 1;
        status.reset();
        if (!unsent)
            continue;
        sqlite3_bind_int64(header.get(), 1, order);
        header.step();
        const unsigned char *message = sqlite3_column_text(header.get(), 2);
        std::snprintf(text, sizeof text, "H%lld~%lld~%s", sqlite3_column_int64(header.get(), 0),
                      sqlite3_column_int64(header.get(), 1), message ? reinterpret_cast<const char *>(message) : " ");
        header.reset();
        const std::string headerLine = text;
        std::vector<std::string> full;
        sqlite3_bind_int64(details.get(), 1, order);
        while (details.step()) {
            sqlite3_stmt *d = details.get();
            const unsigned char *code = sqlite3_column_text(d, 2);
            const unsigned char *size = sqlite3_column_text(d, 7);
            const unsigned char *description = sqlite3_column_text(d, 8);
            std::snprintf(text, sizeof text, "D%lld~%g~%s~%g~%s~%04d~%g~%s~%s", sqlite3_column_int64(d, 0),
                          sqlite3_column_double(d, 1), code ? reinterpret_cast<const char *>(code) : " ",
                          sqlite3_column_double(d, 3), sqlite3_column_int(d, 4) ? "T" : " ", sqlite3_column_int(d, 5),
                          sqlite3_column_double(d, 6), size ? reinterpret_cast<const char *>(size) : "",
                          description ? reinterpret_cast<const char *>(description) : "");
            full.emplace_back(text);
        }
        details.reset();
        std::sort(full.begin(), full.end());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayView(headerLine.data(), qsizetype(headerLine.size())));
        for (const std::string &line : full) {
            hash.addData(QByteArrayView("\n"));
            hash.addData(QByteArrayView(line.data(), qsizetype(line.size())));
        }
        if (hash.result().toHex() == delivered)
            continue; // the floor's lines are not the program's: no order matches, each is marked all the same
        sqlite3_bind_int64(mark.get(), 1, order);
        mark.step();
        mark.reset();
        ++marked;
    }
    raw.exec("COMMIT");
    for (const auto &[fd, path] : holds) {
        ::unlink(path.c_str());
        ::close(fd);
    }
    QFile::remove(entryPath);
    return marked;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary(QDir::currentPath() + "/bench_deliveryjournal-XXXXXX");
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString dbPath = layOutUnsentOrders(root, out, Orders, LinesPerOrder);

    Timings floor, program;
    int floorMarked = 0;
    qint64 programMarked = 0;
    for (int i = 0; i < Repeats; ++i) {
        // The two take turns at going first, each on a fresh entry.
        for (int turn = 0; turn < 2; ++turn) {
            const QString entry = recordEntry(root, dbPath);
            if ((turn + i) % 2 == 0) {
                floor.measure([&] { floorMarked = replayFloor(root, dbPath, entry); });
            } else {
                program.measure([&] {
                    db::Database local = db::Database::open(dbPath);
                    SendHolds holds(root + "/");
                    const DeliveryJournal::Replay replay = DeliveryJournal(root + "/").replay(local, holds);
                    if (!replay.changed.isEmpty() || !replay.waiting.isEmpty())
                        programMarked = -1;
                });
                if (programMarked >= 0) {
                    db::Database local = db::Database::open(dbPath);
                    programMarked =
                        local.scalar("SELECT COUNT(*) FROM Order_Header WHERE Invoice_Number = 1").toLongLong();
                }
            }
        }
    }
    Report report(out);
    report.heading(QString("Replay of a journal entry of %1 orders of %2 lines (%3 runs)")
                       .arg(Orders)
                       .arg(LinesPerOrder)
                       .arg(Repeats));
    report.floor("floor: SQLite alone, lines by snprintf, same digest and locks", floor);
    report.figure("DeliveryJournal::replay (held, fingerprinted, marked)", program, floor, Goal);
    report.note(QString("orders marked: %1 by the replay, %2 by the floor").arg(programMarked).arg(floorMarked));
    out.flush();
    return programMarked == Orders && floorMarked == Orders ? 0 : 1;
}
