// bench_productlist [folder]: the speed of the product list on a large installation (50,000
// items): opening it, searching, changing the sort and scrolling, each figure beside a floor
// measured in the same run on the same file with SQLite alone. The installation is built in
// `folder` (which must not hold one) or in a temporary folder that is removed afterwards.
#include "customers/windows/q_invmaint.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "support/benchinstallation.h"
#include "support/benchservices.h"
#include "support/rawsqlite.h"
#include "support/rawstatement.h"
#include "support/report.h"
#include "support/timings.h"
#include "support/windowbenchmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int Repeats = 20;
constexpr int ScrollJumps = 200;

QTextStream out(stdout);

template <typename T>
T *child(QObject &parent, const char *name)
{
    return childOrExit<T>(parent, name, out);
}

const char *const Ranges = " WHERE Price_Class >= 1 AND Price_Class <= 999 AND Sales_Category >= 1 AND Sales_Category <= 12";

// SQLite alone: one statement prepared and every column of every row read.
Timings floorStatement(const QString &path, const QByteArray &sql, int repeats = Repeats)
{
    RawSqlite raw(path);
    Timings timings;
    for (int i = 0; i < repeats; ++i)
        timings.measure([&] { RawStatement(raw.handle(), sql.constData()).readAll(); });
    return timings;
}

// SQLite alone: a block of 64 rows read by their row ids, at random places.
Timings floorBlock(const QString &path, qint64 rows)
{
    RawSqlite raw(path);
    QByteArray marks;
    for (int i = 0; i < LazyRowsModel::BlockSize; ++i)
        marks += i ? ", ?" : "?";
    const QByteArray sql = "SELECT * FROM Inventory WHERE rowid IN (" + marks + ")";
    QRandomGenerator random(7);
    Timings timings;
    for (int jump = 0; jump < ScrollJumps; ++jump) {
        const qint64 first = 1 + random.bounded(int(rows - LazyRowsModel::BlockSize));
        timings.measure([&] {
            RawStatement block(raw.handle(), sql.constData());
            for (int i = 0; i < LazyRowsModel::BlockSize; ++i)
                sqlite3_bind_int64(block.get(), i + 1, first + i);
            block.readAll();
        });
    }
    return timings;
}

void paint(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

int run(const QString &root)
{
    Report report(out);
    BenchServices services;
    BenchInstallation::Scale scale;
    scale.customers = 200;
    scale.orders = 10;
    BenchInstallation installation(root, scale);
    {
        QElapsedTimer timer;
        timer.start();
        installation.build(services.prompts);
        installation.configure(services.state);
        services.prompts.shown.clear();   // the upgrade's own boxes
        report.heading(QStringLiteral("Installation in %1 built in %2 s").arg(root).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    }
    const QString path = installation.sample().localDatabasePath();
    qint64 items = 0;
    QString search;
    {
        db::Database db = db::Database::open(path);
        items = db.scalar("SELECT count(*) FROM Inventory").toLongLong();
        // The first word of the most common description start: a search that finds many rows.
        search = db.scalar("SELECT substr(Description, 1, 6) AS s FROM Inventory GROUP BY s ORDER BY count(*) DESC "
                           "LIMIT 1")
                     .toString();
        report.note(QStringLiteral("items %1; search text \"%2\" finds %3")
                        .arg(items)
                        .arg(search)
                        .arg(db.scalar("SELECT count(*) FROM Inventory WHERE Description LIKE ?", {search + "%"})
                                 .toLongLong()));
    }

    report.heading(QStringLiteral("Floors (SQLite alone, same file, same settings)"));
    const Timings wholeFloor =
        floorStatement(path, QByteArray("SELECT * FROM Inventory") + Ranges + " ORDER BY Sequence");
    report.floor(QStringLiteral("whole list read, every column, by sort number"), wholeFloor);
    const Timings keysFloor =
        floorStatement(path, QByteArray("SELECT rowid FROM Inventory") + Ranges + " ORDER BY Sequence, rowid");
    report.floor(QStringLiteral("row ids of the list, by sort number"), keysFloor);
    const Timings alphaFloor =
        floorStatement(path, QByteArray("SELECT rowid FROM Inventory") + Ranges + " ORDER BY Description, rowid");
    report.floor(QStringLiteral("row ids of the list, by description"), alphaFloor);
    const Timings searchFloor = floorStatement(
        path, QByteArray("SELECT rowid FROM Inventory") + Ranges + " AND Description LIKE '" + search.toUtf8() +
                  "%' ESCAPE '\\' ORDER BY Sequence, rowid");
    report.floor(QStringLiteral("row ids of the search, by sort number"), searchFloor);
    const Timings blockFloor = floorBlock(path, items);
    report.floor(QStringLiteral("64 rows read by row id"), blockFloor);

    report.heading(QStringLiteral("Product list (offscreen window, painted)"));
    Timings opening;
    std::unique_ptr<Q_InvMaint> list;
    for (int i = 0; i < Repeats; ++i) {
        list.reset();
        opening.measure([&] {
            list = std::make_unique<Q_InvMaint>(services.context());
            list->show();
            paint(*list);
        });
    }
    report.figure(QStringLiteral("opening the list on every item"), opening, wholeFloor);
    report.figure(QStringLiteral("opening the list, against its row ids alone"), opening, keysFloor);

    Timings painting;
    for (int i = 0; i < ScrollJumps; ++i)
        painting.measure([&] { paint(*list); });
    report.floor(QStringLiteral("the open list repainted, nothing changed"), painting);

    auto *box = child<QLineEdit>(*list, "Text1");
    auto *go = child<QPushButton>(*list, "Command2");
    Timings searching;
    Timings clearing;
    for (int i = 0; i < Repeats; ++i) {
        box->setText(search);
        searching.measure([&] {
            go->click();
            paint(*list);
        });
        box->clear();
        clearing.measure([&] {
            go->click();
            paint(*list);
        });
    }
    report.figure(QStringLiteral("search typed and GO"), searching, searchFloor);
    report.figure(QStringLiteral("search typed and GO, against a repaint alone"), searching, painting);
    report.figure(QStringLiteral("search cleared and GO (every item again)"), clearing, keysFloor);

    auto *alpha = child<QRadioButton>(*list, "optAlpha");
    auto *number = child<QRadioButton>(*list, "optNumber");
    Timings sorting;
    for (int i = 0; i < Repeats; ++i) {
        sorting.measure([&] {
            alpha->click();
            paint(*list);
        });
        number->click();
    }
    report.figure(QStringLiteral("sort changed to alphabetic"), sorting, alphaFloor);

    auto *grid = child<QTableView>(*list, "DBGrid1");
    QRandomGenerator random(11);
    Timings scrolling;
    for (int jump = 0; jump < ScrollJumps; ++jump) {
        const int row = random.bounded(list->model().rowCount());
        scrolling.measure([&] {
            grid->scrollTo(list->model().index(row, 0), QAbstractItemView::PositionAtTop);
            paint(*list);
        });
    }
    report.figure(QStringLiteral("jump to a random place, page painted"), scrolling, blockFloor);
    report.figure(QStringLiteral("jump to a random place, against a repaint alone"), scrolling, painting);

    report.heading(QStringLiteral("Checks"));
    report.note(QStringLiteral("rows listed %1, blocks read since the last query %2 (kept at most %3)")
                    .arg(list->model().rowCount())
                    .arg(list->model().blocksRead())
                    .arg(LazyRowsModel::BlocksKept));
    report.note(QStringLiteral("memory with the list open: %1").arg(residentMemory()));
    if (!services.prompts.shown.isEmpty())
        report.note(QStringLiteral("boxes shown: ") + services.prompts.shown.join(QStringLiteral("; ")));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return windowBenchMain(argc, argv, QStringLiteral("bench_productlist"), out, run);
}
