// bench_productlist [folder]: the speed of the product list on a large installation (50,000
// items): opening it, searching, changing the sort and jumping about the list, each figure
// beside a floor measured in the same run on the same file: for a query, the list's own key
// statement and its first block of rows read with SQLite alone; for a jump, a plain table view
// painting the same texts from memory. The installation is built in `folder` (which must not
// hold one) or in a temporary folder that is removed afterwards.
#include "customers/productlistmodel.h"
#include "customers/windows/productlistwindow.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "support/benchinstallation.h"
#include "support/benchservices.h"
#include "support/rawsqlite.h"
#include "support/rawstatement.h"
#include "support/report.h"
#include "support/timings.h"
#include "support/windowbenchmain.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTextStream>
#include <vector>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int Repeats = 20;
constexpr int ScrollJumps = 200;
// Goals, as ratios to the floor of the same run. A query's floor holds only SQLite's share; the
// window adds its widgets, the model's reset and a painted page on top, which for the opening
// (a new window with its lists of classes and categories) is more than for a search.
constexpr double OpenGoal = 3.0;
constexpr double QueryGoal = 2.0;
constexpr double JumpGoal = 2.0;

QTextStream out(stdout);

template <typename T> T *child(QObject &parent, const char *name)
{
    return childOrExit<T>(parent, name, out);
}

// SQLite alone, what a query of the list needs before it can paint: the list's key statement
// read to the end and the first block of rows read by their row ids, both prepared once.
class QueryFloor {
public:
    QueryFloor(RawSqlite &raw, const ProductListModel::Selection &selection)
        : m_keySql(ProductListModel::keySql(selection, m_params).toUtf8())
        , m_keys(raw.handle(), m_keySql.constData())
        , m_rowSql(blockSql())
        , m_block(raw.handle(), m_rowSql.constData())
    {
    }

    Timings measure(int repeats)
    {
        Timings timings;
        std::vector<qint64> keys;
        for (int i = 0; i < repeats; ++i) {
            timings.measure([&] {
                keys.clear();
                bindParams();
                while (m_keys.step())
                    keys.push_back(sqlite3_column_int64(m_keys.get(), 0));
                m_keys.reset();
                for (int k = 0; k < LazyRowsModel::BlockSize; ++k)
                    sqlite3_bind_int64(m_block.get(), k + 1, k < int(keys.size()) ? keys[size_t(k)] : -1);
                m_block.readAll();
            });
        }
        m_rows = int(keys.size());
        return timings;
    }
    int rows() const { return m_rows; }

    // The row statement of the list with a "?" for each row of a block.
    static QByteArray blockSql()
    {
        QStringList marks;
        for (int i = 0; i < LazyRowsModel::BlockSize; ++i)
            marks << QStringLiteral("?");
        return ProductListModel::rowSql().arg(marks.join(QStringLiteral(", "))).toUtf8();
    }

private:
    void bindParams()
    {
        for (int i = 0; i < m_params.size(); ++i) {
            const QVariant &value = m_params.at(i);
            if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(m_keys.get(), i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(m_keys.get(), i + 1, value.toLongLong());
            }
        }
    }

    QVariantList m_params;
    QByteArray m_keySql;
    RawStatement m_keys;
    QByteArray m_rowSql;
    RawStatement m_block;
    int m_rows = 0;
};

// Every text of the list held in memory: the model of the plain view a jump is compared with.
class TextsModel : public QAbstractTableModel {
public:
    explicit TextsModel(const QAbstractItemModel &from)
    {
        m_columns = from.columnCount();
        for (int c = 0; c < m_columns; ++c)
            m_headings << from.headerData(c, Qt::Horizontal).toString();
        m_rows.reserve(size_t(from.rowCount()));
        for (int r = 0; r < from.rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < m_columns; ++c)
                texts << from.index(r, c).data().toString();
            m_rows.push_back(texts);
        }
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows[size_t(index.row())].at(index.column())) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(m_headings.value(section))
                                                                        : QVariant();
    }

private:
    int m_columns = 0;
    QStringList m_headings;
    std::vector<QStringList> m_rows;
};

void paint(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

// Jumps to the same random rows, the view's page painted each time.
Timings jumps(QTableView &view, int rows)
{
    QRandomGenerator random(11);
    Timings timings;
    for (int jump = 0; jump < ScrollJumps; ++jump) {
        const int row = random.bounded(rows);
        timings.measure([&] {
            view.scrollTo(view.model()->index(row, 0), QAbstractItemView::PositionAtTop);
            paint(view);
        });
    }
    return timings;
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
        services.prompts.shown.clear(); // the upgrade's own boxes
        report.heading(
            QStringLiteral("Installation in %1 built in %2 s").arg(root).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    }
    const QString path = installation.sample().localDatabasePath();
    QString search;
    {
        db::Database db = db::Database::open(path);
        // The first word of the most common description start: a search that finds many rows.
        search = db.scalar("SELECT substr(Description, 1, 6) AS s FROM Inventory GROUP BY s ORDER BY count(*) DESC "
                           "LIMIT 1")
                     .toString();
        report.note(QStringLiteral("items %1; search text \"%2\"")
                        .arg(db.scalar("SELECT count(*) FROM Inventory").toLongLong())
                        .arg(search));
    }
    report.note(QStringLiteral("goals: opening <= %1x its floor, search, clearing and sort <= %2x theirs, a jump <= "
                               "%3x a plain table view's")
                    .arg(OpenGoal)
                    .arg(QueryGoal)
                    .arg(JumpGoal));

    report.heading(QStringLiteral("Floors (SQLite alone, same file, statements prepared once: the list's key "
                                  "statement read and its first block of 64 rows)"));
    RawSqlite raw(path);
    ProductListModel::Selection bySequence;
    ProductListModel::Selection searched;
    searched.search = search;
    ProductListModel::Selection alphabetic;
    alphabetic.bySequence = false;
    QueryFloor listFloor(raw, bySequence);
    const Timings keysFloor = listFloor.measure(Repeats);
    report.floor(QStringLiteral("row ids by sort number + first block"), keysFloor);
    QueryFloor searchQuery(raw, searched);
    const Timings searchFloor = searchQuery.measure(Repeats);
    report.floor(QStringLiteral("row ids of the search + first block"), searchFloor);
    QueryFloor alphaQuery(raw, alphabetic);
    const Timings alphaFloor = alphaQuery.measure(Repeats);
    report.floor(QStringLiteral("row ids by description + first block"), alphaFloor);
    report.note(QStringLiteral("rows: list %1, search %2").arg(listFloor.rows()).arg(searchQuery.rows()));

    report.heading(QStringLiteral("Product list (offscreen window, painted)"));
    Timings opening;
    std::unique_ptr<ProductListWindow> list;
    for (int i = 0; i < Repeats; ++i) {
        list.reset();
        opening.measure([&] {
            list = std::make_unique<ProductListWindow>(services.context());
            list->show();
            paint(*list);
        });
    }
    report.figure(QStringLiteral("opening the list"), opening, keysFloor, OpenGoal);

    Timings painting;
    for (int i = 0; i < ScrollJumps; ++i)
        painting.measure([&] { paint(*list); });
    report.note(QStringLiteral("the open list repainted, nothing changed: %1 ms").arg(painting.median(), 0, 'f', 3));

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
    report.figure(QStringLiteral("search typed and GO"), searching, searchFloor, QueryGoal);
    report.figure(QStringLiteral("search cleared and GO (every item again)"), clearing, keysFloor, QueryGoal);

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
    report.figure(QStringLiteral("sort changed to alphabetic"), sorting, alphaFloor, QueryGoal);

    // The plain view: the grid's size, font, column widths and row height, every text in memory.
    auto *grid = child<QTableView>(*list, "DBGrid1");
    const int rows = list->model().rowCount();
    TextsModel texts(list->model());
    QTableView plain;
    plain.setModel(&texts);
    plain.setFont(grid->font());
    plain.horizontalHeader()->setFont(grid->horizontalHeader()->font());
    plain.verticalHeader()->setVisible(grid->verticalHeader()->isVisible());
    plain.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < texts.columnCount(); ++c)
        plain.setColumnWidth(c, grid->columnWidth(c));
    plain.resize(grid->size());
    plain.show();
    paint(plain);

    const Timings plainJumps = jumps(plain, rows);
    report.floor(QStringLiteral("jump in a plain table view, texts in memory"), plainJumps);
    const Timings listJumps = jumps(*grid, rows);
    report.figure(QStringLiteral("jump to a random place, page painted"), listJumps, plainJumps, JumpGoal);
    plain.hide();

    report.heading(QStringLiteral("Checks"));
    report.note(QStringLiteral("rows listed %1, blocks read since the last query %2 (kept at most %3)")
                    .arg(rows)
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
