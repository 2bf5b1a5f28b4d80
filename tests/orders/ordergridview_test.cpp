// The order screen's grid after lines are stored or deleted: it repaints the rows from the first
// one changed down, and what it shows is what it would paint afresh.
#include "lineentryfixture.h"
#include "orders/orderlinesmodel.h"

#include <QAction>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::LineEntryFixture;

namespace {

// The region of a widget painted while it is watched.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget &widget) { widget.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

class OrderGridViewTest : public LineEntryFixture {
protected:
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The grid as the window holds it on screen, beside the grid painted afresh.
    static void expectShownAsPainted(OrderEntryWindow &screen, const char *step)
    {
        settle();
        auto *grid = test::child<QTableView>(screen, "DBGrid1");
        const QRect area(grid->mapTo(&screen, QPoint(0, 0)), grid->size());
        const QImage shown =
            screen.screen()->grabWindow(screen.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage fresh = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), fresh.size()) << step;
        EXPECT_TRUE(shown == fresh) << step;
    }
};

TEST_F(OrderGridViewTest, ALineStoredBelowTheRowsInViewRepaintsNoneOfThem)
{
    auto screen = screenWithOrder();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    auto *grid = test::child<QTableView>(*screen, "DBGrid1");
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(add(*screen, 13, 1));
    settle();
    ASSERT_GT(grid->rowAt(grid->viewport()->height() - 1), 0);
    ASSERT_LT(grid->rowAt(grid->viewport()->height() - 1), 14) << "the last rows are below the view";

    PaintedRegion painted(*grid->viewport());
    ASSERT_TRUE(add(*screen, 1001, 2));
    settle();
    EXPECT_EQ(grid->model()->rowCount(), 16);
    EXPECT_TRUE(painted.region.isEmpty()) << painted.region.boundingRect().height();

    // Scrolled to the bottom, lines stored in view show where the grid paints them.
    grid->scrollToBottom();
    settle();
    expectShownAsPainted(*screen, "before the adds at the bottom");
    for (const qint64 item : {1002, 1005}) {
        ASSERT_TRUE(add(*screen, item, 1));
        expectShownAsPainted(*screen, "an add at the bottom");
    }
    // A line deleted elsewhere while scrolled: the rows under it move up.
    local().execute("DELETE FROM Order_Detail WHERE Order_Number = ? AND Line_Number = 16",
                    {screen->order().currentOrder()});
    screen->order().lineWritten(16);
    expectShownAsPainted(*screen, "a line deleted at the bottom");
}

TEST_F(OrderGridViewTest, TheGridShowsWhatItWouldPaintAfresh)
{
    auto screen = screenWithOrder();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    expectShownAsPainted(*screen, "empty");
    for (const qint64 item : {13, 1001, 1002})
        ASSERT_TRUE(add(*screen, item, 1));
    expectShownAsPainted(*screen, "lines added at the end");

    // By category: a line of a lower category goes in between.
    test::child<QAction>(*screen, "mnuSortCat")->trigger();
    expectShownAsPainted(*screen, "sorted by category");
    ASSERT_TRUE(add(*screen, 1005, 2));
    expectShownAsPainted(*screen, "a line added in between");

    // A line deleted elsewhere: the rows under it move up.
    const qint32 order = screen->order().currentOrder();
    local().execute("DELETE FROM Order_Detail WHERE Order_Number = ? AND Line_Number = 2", {order});
    screen->order().lineWritten(2);
    expectShownAsPainted(*screen, "a line deleted");
    EXPECT_EQ(screen->linesModel().rowCount(), 3);

    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(add(*screen, 13, 1));
    expectShownAsPainted(*screen, "more lines than the grid shows");
    test::child<QAction>(*screen, "mnuSortLine")->trigger();
    expectShownAsPainted(*screen, "sorted by line again");
}

} // namespace
