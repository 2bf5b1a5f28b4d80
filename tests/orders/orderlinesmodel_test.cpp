// The order grid's model and the running totals follow one stored line at a time: after each
// insert, edit, move and delete they show what reading every line again shows, in both sorts.
#include "lineentryfixture.h"
#include "orders/ordercontext.h"
#include "orders/orderlinesmodel.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::LineEntryFixture;
using test::OrderScreenFixture;

namespace {

// Every cell of a model, as stored.
QList<QVariantList> cells(const OrderLinesModel &model)
{
    QList<QVariantList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < model.columnCount(); ++column)
            values << model.index(row, column).data(Qt::EditRole);
        rows << values;
    }
    return rows;
}

class OrderLinesModelTest : public OrderScreenFixture {
protected:
    static QVariantMap line(int number, int category, const char *description, double quantity, double price)
    {
        return QVariantMap{{"Order_Number", 1001},         {"Line_Number", number},       {"Item_Number", 500 + number},
                           {"Sales_Category", category},   {"Description", description},  {"Price", price},
                           {"Quantity_Ordered", quantity}, {"Quantity_Shipped", quantity}};
    }

    // The model as a full read of the query shows it.
    QList<QVariantList> reread(db::Database &db, const QString &sql)
    {
        OrderLinesModel fresh(db);
        fresh.setQuery(sql, {1001});
        return cells(fresh);
    }
};

TEST_F(OrderLinesModelTest, OneLineAtATimeEqualsReadingEveryLine)
{
    for (const bool byLine : {true, false}) {
        SCOPED_TRACE(byLine ? "by line" : "by category and description");
        db::Database db = local();
        db.execute("DELETE FROM Order_Detail");
        test::insertRows(db, "Order_Detail", {line(1, 5, "MIDDLE", 2, 1.5), line(2, 1, "CIGS", 1, 60)});
        const QString sql = OrderContext::orderDetailSql(byLine);
        OrderLinesModel model(db);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setQuery(sql, {1001});

        struct Step {
            const char *what;
            QString sql;
            QVariantList params;
            int line;
        };
        const Step steps[] = {
            {"a line added",
             "INSERT INTO Order_Detail (Order_Number, Line_Number, Sales_Category, Description, "
             "Quantity_Ordered, Price) VALUES (1001, 3, 3, 'AAA FIRST', 4, 2.25)",
             {},
             3},
            {"another added",
             "INSERT INTO Order_Detail (Order_Number, Line_Number, Sales_Category, Description, "
             "Quantity_Ordered, Price) VALUES (1001, 4, 9, 'ZZZ LAST', 1, 0.5)",
             {},
             4},
            {"a quantity changed", "UPDATE Order_Detail SET Quantity_Ordered = 7 WHERE Line_Number = ?", {1}, 1},
            {"a line moved",
             "UPDATE Order_Detail SET Sales_Category = 0, Description = 'AAA' WHERE Line_Number = ?",
             {4},
             4},
            {"a line deleted", "DELETE FROM Order_Detail WHERE Line_Number = ?", {2}, 2},
            {"nothing changed", "UPDATE Order_Detail SET Price = Price WHERE Line_Number = ?", {3}, 3},
            {"a line that is not there", "DELETE FROM Order_Detail WHERE Line_Number = ?", {99}, 99},
            // Another line changed its place too: everything is read again.
            {"two lines moved",
             "UPDATE Order_Detail SET Sales_Category = 20 - Sales_Category, Line_Number = "
             "Line_Number + 10 WHERE Line_Number IN (1, 3)",
             {},
             11},
            {"the last line deleted", "DELETE FROM Order_Detail WHERE Order_Number = 1001", {}, 11},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            db.execute(step.sql, step.params);
            model.lineChanged(step.line);
            EXPECT_EQ(cells(model), reread(db, sql));
        }
    }
}

// Lines added, merged, changed in the grid and deleted on the screen: the grid and the running
// totals equal a fresh reading of the stored lines after each one.
class OrderScreenLineUpdates : public LineEntryFixture {
protected:
    void expectFresh(OrderEntryWindow &screen)
    {
        db::Database db = local();
        EXPECT_EQ(cells(screen.linesModel()), [&] {
            OrderLinesModel fresh(db);
            fresh.setQuery(screen.order().OrderDetail_SQL(), {screen.order().currentOrder()});
            return cells(fresh);
        }());
        const double count = screen.order().runningTotal();
        const Currency dollars = screen.order().runningTotalDollars();
        const QString shown = test::child<QLabel>(screen, "Label1(5)")->text();
        screen.order().getRunningTotal();
        EXPECT_EQ(screen.order().runningTotal(), count);
        EXPECT_EQ(screen.order().runningTotalDollars(), dollars);
        EXPECT_EQ(shown, screen.order().dollarsLabelText());
    }
};

TEST_F(OrderScreenLineUpdates, GridAndTotalsFollowEachStoredLine)
{
    t.state.options.allowCredits = true;
    auto screen = screenWithOrder();
    QAbstractItemModelTester tester(&screen->linesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_TRUE(add(*screen, 1001, 3));
    expectFresh(*screen);
    ASSERT_TRUE(add(*screen, 13, 1.5));
    expectFresh(*screen);
    ASSERT_TRUE(add(*screen, 1002, -1)); // a credit
    expectFresh(*screen);
    check(*screen, "mnuAddExisting", true);
    ASSERT_TRUE(add(*screen, 1001, 2)); // merged into line 1
    expectFresh(*screen);
    EXPECT_EQ(screen->linesModel().rowCount(), 3);
    check(*screen, "mnuAddExisting", false);

    // A quantity typed in the grid.
    check(*screen, "mnuEditQty", true);
    OrderLinesModel &model = screen->linesModel();
    ASSERT_TRUE(model.setData(model.index(1, OrderLinesModel::OrderedColumn), 4));
    QCoreApplication::processEvents();
    expectFresh(*screen);

    // The other sort: the grid is read again once, then follows each line.
    screen->order().setSortByLine(false);
    screen->setOrderDetail();
    ASSERT_TRUE(add(*screen, 1003, 1));
    expectFresh(*screen);
    EXPECT_TRUE(t.prompts.shown.empty());
}

} // namespace
