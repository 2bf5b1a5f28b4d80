// bench_orders [folder]: the speed of the order screen on a large installation (50,000 items,
// 2,000 customers, 2,000 stored orders, the last with 200 lines), each figure beside a floor
// measured in the same run on the same file with SQLite alone. The installation is built in
// `folder` (which must not hold one) or in a temporary folder that is removed afterwards.
#include "orders/categorytables.h"
#include "orders/itemfinder.h"
#include "orders/lineadder.h"
#include "orders/orderlistmodel.h"
#include "orders/orderrecallquery.h"
#include "orders/windows/frmorderentry.h"
#include "orders/windows/orderlookup.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int LinesPerRun = 60;     // lines added in each measured run
constexpr int Repeats = 30;         // repeats of the reads
constexpr qint32 FloorOrder = 999999;

QTextStream out(stdout);

template <typename T>
T *child(QObject &parent, const char *name)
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

// SQLite alone: one prepared item SELECT (every column read) and one INSERT of a line, in a transaction.
Timings floorLine(const QString &path, const QList<qint64> &items)
{
    RawSqlite raw(path);
    RawStatement item(raw.handle(), "SELECT * FROM Inventory WHERE Item_Number = ?");
    RawStatement insert(raw.handle(),
                        "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Description, Size, Pack, "
                        "Quantity_Ordered, Quantity_Shipped, Price, Cost, Sales_Category) VALUES (?, ?, ?, ?, ?, ?, 1, 1, "
                        "?, ?, ?)");
    Timings timings;
    int line = 0;
    for (qint64 number : items) {
        timings.measure([&] {
            raw.exec("BEGIN");
            sqlite3_bind_int64(item.get(), 1, number);
            item.readAll();
            sqlite3_stmt *s = insert.get();
            sqlite3_bind_int64(s, 1, FloorOrder);
            sqlite3_bind_int64(s, 2, ++line);
            sqlite3_bind_int64(s, 3, number);
            sqlite3_bind_text(s, 4, "FLOOR", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 5, "EA", -1, SQLITE_STATIC);
            sqlite3_bind_int64(s, 6, 12);
            sqlite3_bind_double(s, 7, 9.99);
            sqlite3_bind_double(s, 8, 7.5);
            sqlite3_bind_int64(s, 9, 5);
            insert.step();
            insert.reset();
            raw.exec("COMMIT");
        });
    }
    raw.exec(QByteArray("DELETE FROM Order_Detail WHERE Order_Number = " + QByteArray::number(FloorOrder)).constData());
    return timings;
}

// SQLite alone: what the screen shows of an order, each statement prepared and every column read.
Timings floorOpen(const QString &path, qint32 order, const QString &linesSql)
{
    RawSqlite raw(path);
    Timings timings;
    const QByteArray lines = linesSql.toUtf8();
    for (int i = 0; i < Repeats; ++i) {
        timings.measure([&] {
            RawStatement header(raw.handle(), "SELECT * FROM Order_Header WHERE Order_Number = ?");
            sqlite3_bind_int64(header.get(), 1, order);
            header.step();
            const qint64 customerNumber = sqlite3_column_int64(header.get(), 1);
            header.reset();
            header.readAll();
            RawStatement customer(raw.handle(), "SELECT * FROM Customer WHERE C_Number = ?");
            sqlite3_bind_int64(customer.get(), 1, customerNumber);
            customer.readAll();
            RawStatement detail(raw.handle(), lines.constData());
            sqlite3_bind_int64(detail.get(), 1, order);
            detail.readAll();
        });
    }
    return timings;
}

// SQLite alone: the recall list's statement prepared and every column of every row read.
Timings floorRecall(const QString &path, const QString &sql)
{
    RawSqlite raw(path);
    Timings timings;
    const QByteArray text = sql.toUtf8();
    for (int i = 0; i < Repeats; ++i)
        timings.measure([&] { RawStatement(raw.handle(), text.constData()).readAll(); });
    return timings;
}

qint64 linesOf(db::Database &db, qint32 order)
{
    return db.scalar("SELECT count(*) FROM Order_Detail WHERE Order_Number = ?", {order}).toLongLong();
}

class OrderBench {
public:
    OrderBench(const BenchInstallation &installation, BenchServices &services, frmOrderEntry &screen)
        : m_installation(installation), m_services(services), m_screen(screen)
    {
        m_itemBox = child<QLineEdit>(screen, "OInput");
        m_quantityBox = child<QLineEdit>(screen, "OInputQ");
        m_ok = child<QPushButton>(screen, "Command5");
    }

    // New Order for the first active customer of the route, through the customer lookup.
    void newOrder()
    {
        db::Database &db = m_screen.orderContext().myDb;
        const QString customer =
            db.scalar("SELECT C_Number FROM Customer WHERE NOT C_Inactive ORDER BY C_Number").toString();
        m_services.windows.on("OrderLookup", [customer](QDialog &dialog) {
            auto &lookup = static_cast<OrderLookup &>(dialog);
            if (lookup.aLookup) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
                QApplication::sendEvent(&lookup, &press);
            }
            child<QLineEdit>(lookup, "Text1")->setText(customer);
            child<QPushButton>(lookup, "Command1")->click();
            return int(QDialog::Accepted);
        });
        child<QAction>(m_screen, "mnuNew")->trigger();
        if (m_screen.currentOrder == 0) {
            out << "New Order did not open an order\n";
            std::exit(1);
        }
    }

    // What Order Recall sets when an order is chosen: its number and its customer's.
    void choose(qint32 order)
    {
        m_screen.currentOrder = order;
        m_screen.currentCustomer = qint32(m_screen.orderContext()
                                              .myDb.scalar("SELECT C_Number FROM Order_Header WHERE Order_Number = ?", {order})
                                              .toLongLong());
    }

    // Recalls a stored order onto the screen, as Order Recall does once an order is chosen.
    void recall(qint32 order)
    {
        m_screen.clearOrderScreen();
        choose(order);
        m_screen.recallOrderSetup();
        if (m_screen.currentOrder != order) {
            out << "order " << order << " did not open: " << m_services.prompts.shown.join(QStringLiteral("; ")) << "\n";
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

    // Each item typed on the input line, OK, quantity 1, OK; the screen repainted. `painting` gets
    // the repaint's share of each.
    Timings addOnScreen(const QList<qint64> &items, Timings &painting)
    {
        Timings timings;
        for (qint64 item : items) {
            timings.measure([&] {
                m_itemBox->setText(QString::number(item));
                m_ok->click();
                m_quantityBox->setText(QStringLiteral("1"));
                m_ok->click();
                painting.measure([&] { repaint(); });
            });
        }
        return timings;
    }

    // The item found as the input line finds it, then added by the line adder.
    Timings addThroughCore(const QList<qint64> &items)
    {
        OrderContext &context = m_screen.orderContext();
        LineAdder adder(context, m_screen.order(), m_screen.orderPricing(), m_services.prompts);
        Timings timings;
        for (qint64 item : items) {
            timings.measure([&] {
                ItemFinder finder(context.myDb, context.itemSource, m_services.state);
                if (finder.getItem(QString::number(item)) != ItemFinder::Result::Found)
                    return;
                m_screen.dChar.clear();
                m_screen.dChar2.clear();
                LineAdder::Request request;
                request.quantity = 1;
                adder.addNewItem(request);
            });
        }
        return timings;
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

    Timings recallList()
    {
        db::Database &db = m_screen.orderContext().myDb;
        const QString sql = OrderRecallQuery::sql(OrderRecallQuery::Filter::NotTransmitted,
                                                  OrderRecallQuery::Sort::ByOrderNumber, m_services.state.routeMode());
        Timings timings;
        for (int i = 0; i < Repeats; ++i) {
            OrderListModel model(db);
            timings.measure([&] { model.setQuery(sql); });
        }
        return timings;
    }

    // Lines added to the long order are taken away again, so each run starts from its 200 lines.
    void trimLongOrder()
    {
        m_screen.clearOrderScreen();
        m_screen.orderContext().myDb.execute("DELETE FROM Order_Detail WHERE Order_Number = ? AND Line_Number > ?",
                                            {m_installation.longOrder(), m_installation.scale().lastOrderLines});
    }

private:
    const BenchInstallation &m_installation;
    BenchServices &m_services;
    frmOrderEntry &m_screen;
    QLineEdit *m_itemBox = nullptr;
    QLineEdit *m_quantityBox = nullptr;
    QPushButton *m_ok = nullptr;
};

int run(const QString &root)
{
    Report report(out);
    BenchServices services;
    BenchInstallation installation(root, BenchInstallation::Scale());
    {
        QElapsedTimer timer;
        timer.start();
        installation.build(services.prompts);
        installation.configure(services.state);
        report.heading(QStringLiteral("Installation in %1 built in %2 s").arg(root).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    }
    const QString path = installation.sample().localDatabasePath();
    const qint32 longOrder = installation.longOrder();
    {
        db::Database db = db::Database::open(path);
        report.note(QStringLiteral("items %1, customers %2, orders %3, lines of order %4: %5")
                        .arg(db.scalar("SELECT count(*) FROM Inventory").toLongLong())
                        .arg(db.scalar("SELECT count(*) FROM Customer").toLongLong())
                        .arg(db.scalar("SELECT count(*) FROM Order_Header").toLongLong())
                        .arg(longOrder)
                        .arg(linesOf(db, longOrder)));
    }

    CategoryTables tables;
    frmOrderEntry screen(services.context(), tables);
    Timings load;
    load.measure([&] { screen.load(); });
    screen.order().counterPause = std::chrono::milliseconds(0);
    screen.show();
    OrderBench bench(installation, services, screen);
    bench.repaint();
    services.prompts.shown.clear();

    const QList<qint64> items = typedItems(screen.orderContext().myDb, tables, LinesPerRun * 5);
    auto batch = [&items](int n) { return items.mid(n * LinesPerRun, LinesPerRun); };

    report.heading(QStringLiteral("Floors (SQLite alone, same file, same settings)"));
    const Timings lineFloor = floorLine(path, batch(4));
    report.floor(QStringLiteral("item SELECT + line INSERT in a transaction"), lineFloor);
    const Timings openFloor = floorOpen(path, longOrder, OrderContext::orderDetailSql(true));
    report.floor(QStringLiteral("header, customer and 200 lines read"), openFloor);
    const QString recallSql = OrderRecallQuery::sql(OrderRecallQuery::Filter::NotTransmitted,
                                                    OrderRecallQuery::Sort::ByOrderNumber, services.state.routeMode());
    const Timings recallFloor = floorRecall(path, recallSql);
    report.floor(QStringLiteral("recall list statement read"), recallFloor);

    report.heading(QStringLiteral("Order screen (offscreen window, repaint included)"));
    // Each figure is followed by the share of the window's repaint in it.
    bench.newOrder();
    Timings painting;
    const Timings screenNew = bench.addOnScreen(batch(0), painting);
    report.figure(QStringLiteral("line added, new order (0 to 60 lines)"), screenNew, lineFloor);
    report.figure(QStringLiteral("  of which the repaint"), painting, lineFloor);
    const qint32 newOrder = screen.currentOrder;

    bench.recall(longOrder);
    painting = Timings();
    const Timings opening = bench.open(longOrder, painting);
    report.figure(QStringLiteral("opening the 200-line order"), opening, openFloor);
    report.figure(QStringLiteral("  of which the repaint"), painting, openFloor);
    painting = Timings();
    const Timings screenLong = bench.addOnScreen(batch(1), painting);
    report.figure(QStringLiteral("line added, 200-line order (200 to 260 lines)"), screenLong, lineFloor);
    report.figure(QStringLiteral("  of which the repaint"), painting, lineFloor);
    // The runs are 200 lines apart.
    report.note(QStringLiteral("added per 100 lines already on the order: %1 ms (cpu %2 ms)")
                    .arg((screenLong.median() - screenNew.median()) / 2.0, 0, 'f', 3)
                    .arg((screenLong.cpuMedian() - screenNew.cpuMedian()) / 2.0, 0, 'f', 3));
    report.note(QStringLiteral("memory with the order screen open on the long order: %1").arg(residentMemory()));
    const int screenBoxes = int(services.prompts.shown.size());

    report.heading(QStringLiteral("Core objects (item lookup and line adder, no window)"));
    bench.trimLongOrder();
    bench.newOrder();
    const Timings coreNew = bench.addThroughCore(batch(2));
    report.figure(QStringLiteral("line added, new order (0 to 60 lines)"), coreNew, lineFloor);
    const qint32 coreOrder = screen.currentOrder;
    bench.trimLongOrder();
    bench.recall(longOrder);
    const Timings coreLong = bench.addThroughCore(batch(3));
    report.figure(QStringLiteral("line added, 200-line order (200 to 260 lines)"), coreLong, lineFloor);

    report.heading(QStringLiteral("Recall list"));
    const Timings recall = bench.recallList();
    report.figure(QStringLiteral("recall list of the stored orders (not sent)"), recall, recallFloor);

    report.heading(QStringLiteral("Checks"));
    db::Database &db = screen.orderContext().myDb;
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
    screen.clearOrderScreen();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return windowBenchMain(argc, argv, QStringLiteral("bench_orders"), out, run);
}
