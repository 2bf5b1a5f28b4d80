// bench_orders [folder]: the speed of the order screen on a large installation (50,000 items,
// 2,000 customers, 2,000 stored orders, the last with 200 lines), each figure beside a floor
// measured in the same run on the same file with SQLite alone. The installation is built in
// `folder` (which must not hold one) or in a temporary folder that is removed afterwards, and
// copied to a memory file system (/dev/shm) where the line adds are measured again without the
// disk's flushes.
#include "orders/categorytables.h"
#include "orders/itemfinder.h"
#include "orders/lineadder.h"
#include "orders/orderlistmodel.h"
#include "orders/orderrecallquery.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/orderlookup.h"
#include "orders/windows/orderrecall.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/benchinstallation.h"
#include "support/benchservices.h"
#include "support/rawsqlite.h"
#include "support/rawstatement.h"
#include "support/report.h"
#include "support/timings.h"
#include "support/windowbenchmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <optional>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int LinesPerRun = 60; // lines added in each measured run
constexpr int Repeats = 30;     // repeats of the reads
constexpr qint32 FloorOrder = 999999;
constexpr int SmallCatalogue = 5000; // items of the copy the order screen's opening is compared with
// Goals, as ratios to the floor of the same run.
constexpr double LineGoal = 3.0;
constexpr double OpenGoal = 3.0;
constexpr double RecallGoal = 2.0;
// The opening at the full catalogue against the small one: it must not grow with the items.
constexpr double CatalogueGoal = 1.25;

QTextStream out(stdout);

template <typename T> T *child(QObject &parent, const char *name)
{
    return childOrExit<T>(parent, name, out);
}

// Items a salesperson types by number: active, neither kits nor promotion items nor the category
// items whose descriptions are typed, in a fixed random order.
QList<qint64> typedItems(db::Database &db, const CategoryTables &tables, int count)
{
    QList<qint64> all;
    db::Recordset rows = db.openRecordset(
        "SELECT Item_Number FROM Inventory WHERE NOT i_inactive AND Cig_Promo_Code = 0 ORDER BY Item_Number", {}, true);
    for (; !rows.eof(); rows.moveNext())
        if (!tables.isCategoryItem(rows.value(0).toLongLong()))
            all << rows.value(0).toLongLong();
    QRandomGenerator random(20240611);
    QList<qint64> chosen;
    for (int i = 0; i < count; ++i)
        chosen << all.at(random.bounded(int(all.size())));
    return chosen;
}

// SQLite alone, the least a line add does: the item's row read (every column) and the line
// inserted, in a transaction of its own, each statement prepared once. Its lines go to an order
// of their own, removed at the end.
class LineFloor {
public:
    explicit LineFloor(const QString &path)
        : m_raw(path)
        , m_begin(m_raw.handle(), "BEGIN")
        , m_commit(m_raw.handle(), "COMMIT")
        , m_item(m_raw.handle(), "SELECT * FROM Inventory WHERE Item_Number = ?")
        , m_insert(m_raw.handle(),
                   "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Description, Size, Pack, "
                   "Quantity_Ordered, Quantity_Shipped, Price, Cost, Sales_Category) VALUES (?, ?, ?, ?, ?, ?, 1, 1, "
                   "?, ?, ?)")
    {
    }
    ~LineFloor()
    {
        m_raw.exec(
            QByteArray("DELETE FROM Order_Detail WHERE Order_Number = " + QByteArray::number(FloorOrder)).constData());
    }

    void add(qint64 number)
    {
        m_begin.step();
        m_begin.reset();
        sqlite3_bind_int64(m_item.get(), 1, number);
        m_item.readAll();
        sqlite3_stmt *s = m_insert.get();
        sqlite3_bind_int64(s, 1, FloorOrder);
        sqlite3_bind_int64(s, 2, ++m_line);
        sqlite3_bind_int64(s, 3, number);
        sqlite3_bind_text(s, 4, "FLOOR", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 5, "EA", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 6, 12);
        sqlite3_bind_double(s, 7, 9.99);
        sqlite3_bind_double(s, 8, 7.5);
        sqlite3_bind_int64(s, 9, 5);
        m_insert.step();
        m_insert.reset();
        m_commit.step();
        m_commit.reset();
    }

    // True for every other batch, starting with the first: the batches whose floor goes first.
    bool goesFirst() { return m_batches++ % 2 == 0; }

private:
    RawSqlite m_raw;
    RawStatement m_begin;
    RawStatement m_commit;
    RawStatement m_item;
    RawStatement m_insert;
    int m_line = 0;
    int m_batches = 0;
};

// Untimed floor adds before each timed batch of the floor's.
constexpr int FloorWarmUp = 5;

// Line adds measured add by add beside the floor: the program's and the floor's times, the
// program's repaint share, and the lines the order held before each add.
struct AddRun {
    Timings program;
    Timings floor;
    Timings painting;
    std::vector<double> linesBefore;

    void append(const AddRun &other)
    {
        for (size_t i = 0; i < other.program.samples().size(); ++i) {
            program.add(other.program.samples()[i], other.program.cpuSamples()[i]);
            floor.add(other.floor.samples()[i], other.floor.cpuSamples()[i]);
            linesBefore.push_back(other.linesBefore[i]);
        }
    }
};

// The floor's adds of a batch of items, timed one by one but run back to back, as the program's
// own adds run: warm. The floor has a connection of its own, and a write on one connection makes
// the other drop its page cache at its next statement, so adds taking turns one by one would
// start every add of both with a cold cache, which the program, alone on its file, never sees. A
// few untimed adds fill the floor's caches first. The floor's batch goes before the program's on
// every other batch and after it on the others (`FloorBeside`), so that both see the same disk.
class FloorBeside {
public:
    FloorBeside(AddRun &run, LineFloor &floor, const QList<qint64> &items)
        : m_run(run)
        , m_floor(floor)
        , m_items(items)
        , m_first(floor.goesFirst())
    {
        if (m_first)
            measure();
    }
    // The floor's batch after the program's adds, where it did not go first.
    void finish()
    {
        if (!m_first)
            measure();
    }

private:
    void measure()
    {
        for (int i = 0; i < FloorWarmUp; ++i)
            m_floor.add(m_items.at(i % m_items.size()));
        for (qint64 item : m_items)
            m_run.floor.measure([&] { m_floor.add(item); });
    }

    AddRun &m_run;
    LineFloor &m_floor;
    const QList<qint64> &m_items;
    bool m_first;
};

// One add of the program's, timed.
template <typename Work> void measureAdd(AddRun &run, int linesBefore, Work &&work)
{
    run.program.measure(work);
    run.linesBefore.push_back(linesBefore);
}

// SQLite alone: what the screen shows of an order, every column read, the statements prepared once.
Timings floorOpen(const QString &path, qint32 order, const QString &linesSql)
{
    RawSqlite raw(path);
    const QByteArray lines = linesSql.toUtf8();
    RawStatement header(raw.handle(), "SELECT C_Number, * FROM Order_Header WHERE Order_Number = ?");
    RawStatement customer(raw.handle(), "SELECT * FROM Customer WHERE C_Number = ?");
    RawStatement detail(raw.handle(), lines.constData());
    Timings timings;
    for (int i = 0; i < Repeats; ++i) {
        timings.measure([&] {
            sqlite3_bind_int64(header.get(), 1, order);
            header.step();
            header.readRow();
            const qint64 customerNumber = sqlite3_column_int64(header.get(), 0);
            header.reset();
            sqlite3_bind_int64(customer.get(), 1, customerNumber);
            customer.readAll();
            sqlite3_bind_int64(detail.get(), 1, order);
            detail.readAll();
        });
    }
    return timings;
}

// SQLite alone: the recall list's statement, prepared once, every column of every row read.
Timings floorRecall(const QString &path, const QString &sql)
{
    RawSqlite raw(path);
    const QByteArray text = sql.toUtf8();
    RawStatement statement(raw.handle(), text.constData());
    Timings timings;
    for (int i = 0; i < Repeats; ++i)
        timings.measure([&] { statement.readAll(); });
    return timings;
}

// The order screen opened as the main menu opens it (the window built and loaded), and closed.
Timings screenOpening(const BenchInstallation &installation)
{
    BenchServices services;
    installation.configure(services.state);
    Timings timings;
    for (int i = 0; i < Repeats; ++i) {
        CategoryTables tables;
        std::optional<OrderEntryWindow> screen;
        timings.measure([&] {
            screen.emplace(services.context(), tables);
            screen->load();
        });
    }
    return timings;
}

// The order screen's opening on the full catalogue beside its opening on a copy cut down to a
// small one: the items are not read when the screen opens.
void reportCatalogueSizes(Report &report, const BenchInstallation &full)
{
    QTemporaryDir folder(memoryFolder() + QStringLiteral("/bench_orders-small-XXXXXX"));
    const BenchInstallation small = full.copyTo(folder.path());
    qint64 items = 0;
    qint64 smallItems = 0;
    {
        db::Database db = db::Database::open(small.sample().localDatabasePath());
        items = db.scalar("SELECT count(*) FROM Inventory").toLongLong();
        db.execute("DELETE FROM Inventory WHERE rowid NOT IN (SELECT rowid FROM Inventory ORDER BY rowid LIMIT ?)",
                   {SmallCatalogue});
        smallItems = db.scalar("SELECT count(*) FROM Inventory").toLongLong();
    }
    report.heading(QStringLiteral("Opening the order screen (window built and loaded) at two catalogue sizes, %1")
                       .arg(folder.path()));
    const Timings smallOpening = screenOpening(small);
    report.floor(QStringLiteral("opening with %1 items").arg(smallItems), smallOpening);
    report.figure(QStringLiteral("opening with %1 items").arg(items), screenOpening(full), smallOpening, CatalogueGoal);
}

qint64 linesOf(db::Database &db, qint32 order)
{
    return db.scalar("SELECT count(*) FROM Order_Detail WHERE Order_Number = ?", {order}).toLongLong();
}

class OrderBench {
public:
    OrderBench(const BenchInstallation &installation, BenchServices &services, OrderEntryWindow &screen)
        : m_installation(installation)
        , m_services(services)
        , m_screen(screen)
    {
        m_itemBox = child<QLineEdit>(screen, "OInput");
        m_quantityBox = child<QLineEdit>(screen, "OInputQ");
        m_ok = child<QPushButton>(screen, "Command5");
    }

    // New Order for the first active customer of the route, through the customer lookup.
    void newOrder()
    {
        db::Database &db = m_screen.orderContext().myDb();
        const QString customer =
            db.scalar("SELECT C_Number FROM Customer WHERE NOT C_Inactive ORDER BY C_Number").toString();
        m_services.windows.on("OrderLookup", [customer](QDialog &dialog) {
            auto &lookup = static_cast<OrderLookup &>(dialog);
            if (lookup.aLookup()) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
                QApplication::sendEvent(&lookup, &press);
            }
            child<QLineEdit>(lookup, "Text1")->setText(customer);
            child<QPushButton>(lookup, "Command1")->click();
            return int(QDialog::Accepted);
        });
        child<QAction>(m_screen, "mnuNew")->trigger();
        if (m_screen.order().currentOrder() == 0) {
            out << "New Order did not open an order\n";
            std::exit(1);
        }
    }

    // What Order Recall sets when an order is chosen: its number and its customer's.
    void choose(qint32 order)
    {
        m_screen.order().openOrder(
            order, qint32(m_screen.orderContext()
                              .myDb()
                              .scalar("SELECT C_Number FROM Order_Header WHERE Order_Number = ?", {order})
                              .toLongLong()));
    }

    // Recalls a stored order onto the screen, as Order Recall does once an order is chosen.
    void recall(qint32 order)
    {
        m_screen.clearOrderScreen();
        choose(order);
        m_screen.recallOrderSetup();
        if (m_screen.order().currentOrder() != order) {
            out << "order " << order << " did not open: " << m_services.prompts.shown.join(QStringLiteral("; "))
                << "\n";
            std::exit(1);
        }
    }

    // The event loop runs as it does after the salesperson's keystroke: the window paints what
    // changed, and a layout the first pass posted (the grid's scroll bar) runs and paints in the
    // second. The screen is painted once, as on the laptop; no repaint is forced on top.
    void repaint()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Each item typed on the input line, OK, quantity 1, OK; the screen repainted; each add
    // beside the floor's.
    void addOnScreen(const QList<qint64> &items, LineFloor &floor, AddRun &run)
    {
        int lines = int(linesOf(m_screen.orderContext().myDb(), m_screen.order().currentOrder()));
        FloorBeside beside(run, floor, items);
        for (qint64 item : items) {
            measureAdd(run, lines++, [&] {
                m_itemBox->setText(QString::number(item));
                m_ok->click();
                m_quantityBox->setText(QStringLiteral("1"));
                m_ok->click();
                run.painting.measure([&] { repaint(); });
            });
        }
        beside.finish();
    }

    // The item found as the input line finds it, then added by the line adder; each add beside
    // the floor's.
    void addThroughCore(const QList<qint64> &items, LineFloor &floor, AddRun &run)
    {
        OrderContext &context = m_screen.orderContext();
        LineAdder adder(context, m_screen.order(), m_screen.orderPricing(), m_services.prompts);
        int lines = int(linesOf(context.myDb(), m_screen.order().currentOrder()));
        FloorBeside beside(run, floor, items);
        for (qint64 item : items) {
            measureAdd(run, lines++, [&] {
                ItemFinder finder(context.myDb(), context.itemSource(), m_services.state);
                if (finder.getItem(QString::number(item)) != ItemFinder::Result::Found)
                    return;
                LineAdder::Request request;
                request.itemNumber = item;
                request.quantity = 1;
                adder.addNewItem(request);
            });
        }
        beside.finish();
    }

    Timings open(qint32 order, Timings &painting)
    {
        Timings timings;
        for (int i = 0; i < Repeats; ++i) {
            m_screen.clearOrderScreen();
            repaint();
            choose(order);
            timings.measure([&] {
                m_screen.recallOrderSetup();
                painting.measure([&] { repaint(); });
            });
        }
        return timings;
    }

    // The recall window as the salesperson waits for it: built (its list read), shown and painted.
    Timings recallWindow()
    {
        Timings timings;
        std::optional<OrderRecall> window;
        for (int i = 0; i < Repeats; ++i) {
            timings.measure([&] {
                window.emplace(m_services.context(), m_screen.orderContext(), m_screen.order());
                window->show();
                repaint();
            });
            window.reset();
            repaint();
        }
        return timings;
    }

    // Lines added to the long order are taken away again, so each run starts from its 200 lines.
    void trimLongOrder()
    {
        m_screen.clearOrderScreen();
        m_screen.orderContext().myDb().execute("DELETE FROM Order_Detail WHERE Order_Number = ? AND Line_Number > ?",
                                               {m_installation.longOrder(), m_installation.scale().lastOrderLines});
    }

private:
    const BenchInstallation &m_installation;
    BenchServices &m_services;
    OrderEntryWindow &m_screen;
    QLineEdit *m_itemBox = nullptr;
    QLineEdit *m_quantityBox = nullptr;
    QPushButton *m_ok = nullptr;
};

void reportGrowth(Report &report, const AddRun &run)
{
    const LineFit program = LineFit::of(run.linesBefore, run.program.samples());
    const LineFit programCpu = LineFit::of(run.linesBefore, run.program.cpuSamples());
    const LineFit floor = LineFit::of(run.linesBefore, run.floor.samples());
    report.note(QStringLiteral("added per 100 lines already on the order (least squares over all %1 adds): "
                               "%2 ms (cpu %3 ms), floor %4 ms")
                    .arg(run.linesBefore.size())
                    .arg(program.slope * 100, 0, 'f', 3)
                    .arg(programCpu.slope * 100, 0, 'f', 3)
                    .arg(floor.slope * 100, 0, 'f', 3));
}

// The order screen on one copy of the installation: lines added on a new order and on the
// 200-line order, on the screen and through the core objects, each beside the floor. On the
// disk copy (`withReads`) also the opening of the 200-line order and the recall window.
int measure(Report &report, const BenchInstallation &installation, const QString &medium, bool withReads)
{
    BenchServices services;
    installation.configure(services.state);
    const QString path = installation.sample().localDatabasePath();
    const qint32 longOrder = installation.longOrder();

    CategoryTables tables;
    OrderEntryWindow screen(services.context(), tables);
    Timings load;
    load.measure([&] { screen.load(); });
    screen.order().setCounterPause(std::chrono::milliseconds(0));
    screen.show();
    OrderBench bench(installation, services, screen);
    bench.repaint();
    services.prompts.shown.clear();

    const QList<qint64> items = typedItems(screen.orderContext().myDb(), tables, LinesPerRun * 4);
    auto batch = [&items](int n) { return items.mid(n * LinesPerRun, LinesPerRun); };
    LineFloor floor(path);

    report.heading(QStringLiteral("Line added on the order screen, %1 (offscreen window, repaint included; "
                                  "floor: item SELECT + line INSERT in a transaction, SQLite alone, add by add)")
                       .arg(medium));
    bench.newOrder();
    AddRun screenNew;
    bench.addOnScreen(batch(0), floor, screenNew);
    report.floor(QStringLiteral("floor beside the new order's adds"), screenNew.floor);
    report.figure(QStringLiteral("line added, new order (0 to 60 lines)"), screenNew.program, screenNew.floor,
                  LineGoal);
    report.figure(QStringLiteral("  of which the repaint"), screenNew.painting, screenNew.floor);
    const qint32 newOrder = screen.order().currentOrder();

    bench.recall(longOrder);
    AddRun screenLong;
    bench.addOnScreen(batch(1), floor, screenLong);
    report.floor(QStringLiteral("floor beside the long order's adds"), screenLong.floor);
    report.figure(QStringLiteral("line added, 200-line order (200 to 260 lines)"), screenLong.program, screenLong.floor,
                  LineGoal);
    report.figure(QStringLiteral("  of which the repaint"), screenLong.painting, screenLong.floor);
    AddRun screenAll;
    screenAll.append(screenNew);
    screenAll.append(screenLong);
    report.figure(QStringLiteral("every line added on the screen"), screenAll.program, screenAll.floor, LineGoal);
    reportGrowth(report, screenAll);
    report.note(QStringLiteral("memory with the order screen open on the long order: %1").arg(residentMemory()));
    const int screenBoxes = int(services.prompts.shown.size());

    report.heading(
        QStringLiteral("Line added through the core objects, %1 (item lookup and line adder, no window)").arg(medium));
    bench.trimLongOrder();
    bench.newOrder();
    AddRun coreNew;
    bench.addThroughCore(batch(2), floor, coreNew);
    report.figure(QStringLiteral("line added, new order (0 to 60 lines)"), coreNew.program, coreNew.floor, LineGoal);
    const qint32 coreOrder = screen.order().currentOrder();
    bench.trimLongOrder();
    bench.recall(longOrder);
    AddRun coreLong;
    bench.addThroughCore(batch(3), floor, coreLong);
    report.figure(QStringLiteral("line added, 200-line order (200 to 260 lines)"), coreLong.program, coreLong.floor,
                  LineGoal);
    AddRun coreAll;
    coreAll.append(coreNew);
    coreAll.append(coreLong);
    reportGrowth(report, coreAll);

    if (withReads) {
        report.heading(QStringLiteral("Opening an order and the recall window, %1").arg(medium));
        const Timings openFloor = floorOpen(path, longOrder, OrderContext::orderDetailSql(true));
        report.floor(QStringLiteral("header, customer and 200 lines read"), openFloor);
        bench.trimLongOrder();
        bench.recall(longOrder);
        Timings painting;
        const Timings opening = bench.open(longOrder, painting);
        report.figure(QStringLiteral("opening the 200-line order, painted"), opening, openFloor, OpenGoal);
        report.figure(QStringLiteral("  of which the repaint"), painting, openFloor);

        const QString recallSql =
            OrderRecallQuery::sql(OrderRecallQuery::Filter::NotTransmitted, OrderRecallQuery::Sort::ByOrderNumber,
                                  services.state.routeMode());
        const Timings recallFloor = floorRecall(path, recallSql);
        report.floor(QStringLiteral("recall list statement read"), recallFloor);
        bench.trimLongOrder();
        const Timings recall = bench.recallWindow();
        report.figure(QStringLiteral("recall window built, shown and painted"), recall, recallFloor, RecallGoal);
    }

    report.heading(QStringLiteral("Checks, %1").arg(medium));
    db::Database &db = screen.orderContext().myDb();
    report.note(QStringLiteral("lines stored: new order %1 (screen), %2 (core); long order %3")
                    .arg(linesOf(db, newOrder))
                    .arg(linesOf(db, coreOrder))
                    .arg(linesOf(db, longOrder)));
    report.note(QStringLiteral("order screen load: %1 ms").arg(load.median(), 0, 'f', 1));
    report.note(QStringLiteral("boxes shown while adding on the screen: %1, in all: %2")
                    .arg(screenBoxes)
                    .arg(services.prompts.shown.size()));
    for (const QString &box : std::as_const(services.prompts.shown).mid(0, 5))
        report.note(QStringLiteral("  ") + box);
    if (!services.windows.unexpected.isEmpty())
        report.note(QStringLiteral("windows not expected: ") + services.windows.unexpected.join(QStringLiteral(", ")));
    bench.trimLongOrder();
    return 0;
}

int run(const QString &root)
{
    Report report(out);
    BenchServices services;
    BenchInstallation installation(root, BenchInstallation::Scale());
    {
        QElapsedTimer timer;
        timer.start();
        installation.build(services.prompts);
        report.heading(
            QStringLiteral("Installation in %1 built in %2 s").arg(root).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    }
    {
        db::Database db = db::Database::open(installation.sample().localDatabasePath());
        report.note(QStringLiteral("items %1, customers %2, orders %3, lines of order %4: %5")
                        .arg(db.scalar("SELECT count(*) FROM Inventory").toLongLong())
                        .arg(db.scalar("SELECT count(*) FROM Customer").toLongLong())
                        .arg(db.scalar("SELECT count(*) FROM Order_Header").toLongLong())
                        .arg(installation.longOrder())
                        .arg(linesOf(db, installation.longOrder())));
    }
    QTemporaryDir memory(memoryFolder() + QStringLiteral("/bench_orders-XXXXXX"));
    if (!memory.isValid()) {
        out << "cannot make a folder under " << memoryFolder() << "\n";
        return 1;
    }
    const BenchInstallation inMemory = installation.copyTo(memory.path());
    report.note(QStringLiteral("goals: line added <= %1x floor (durable and cpu-only), opening the 200-line order "
                               "<= %2x, recall window <= %3x")
                    .arg(LineGoal)
                    .arg(OpenGoal)
                    .arg(RecallGoal));
    report.note(QStringLiteral("goal: the order screen opened with %1 items <= %2x its opening with %3")
                    .arg(BenchInstallation::Scale().items)
                    .arg(CatalogueGoal)
                    .arg(SmallCatalogue));

    reportCatalogueSizes(report, inMemory);
    if (measure(report, installation, QStringLiteral("durable (disk, every commit flushed)"), true) != 0)
        return 1;
    return measure(report, inMemory, QStringLiteral("cpu-only (copy in %1, no disk flushes)").arg(memory.path()),
                   false);
}

} // namespace

int main(int argc, char **argv)
{
    return windowBenchMain(argc, argv, QStringLiteral("bench_orders"), out, run);
}
