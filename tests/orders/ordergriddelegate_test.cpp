// The order grid's own cell drawing shows what the style's item drawing and the view's grid lines
// show, pixel for pixel: selected and plain rows, numbers to the right, texts to the left, a text
// cut off, the current cell, a disabled grid.
#include "orders/windows/ordergriddelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

// Five rows of six columns, owned by `parent`. Columns 2 and 5 are aligned left and all others
// right, each vertically centred.
QStandardItemModel *gridModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 6, parent);
    // Rows cover a negative quantity, an amount in parentheses, a text too long for its column, an
    // empty row, accented letters and a two-digit line number.
    const QList<QStringList> rows{
        {"1", "20011", "MARLBORO KS BOX", "10", "$52.75", "Yes"},
        {"2", "30007", "BIG RED GUM", "-2", "($1,234.50)", "No"},
        {"3", "40012", "A DESCRIPTION FAR TOO LONG FOR ITS COLUMN TO HOLD", "1", "#####", ""},
        {"4", "", "", "", "", ""},
        {"12", "987654", "ÉCLAIR CAFÉ", "1.5", "$0.99", "Yes"},
    };
    for (const QStringList &texts : rows) {
        QList<QStandardItem *> items;
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QStandardItem(texts[column]);
            const bool number = column != 2 && column != 5;
            item->setData(int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter), Qt::TextAlignmentRole);
            items << item;
        }
        model->appendRow(items);
    }
    return model;
}

// Builds the same window with the same geometry on every call, so two pictures differ only by the
// delegate. A null delegate leaves the view's own drawing.
QImage picture(OrderGridDelegate *delegate, bool enabled, bool focused, int selectedRow, int rowHeight,
               const char *styleSheet)
{
    // The window lives on the stack and takes the view and model with it when the function
    // returns.
    QWidget window;
    window.resize(520, 160);
    auto *view = new QTableView(&window);
    view->setGeometry(5, 5, 510, 150);
    view->setModel(gridModel(view));
    view->verticalHeader()->hide();
    // 0 keeps the style's own row height.
    if (rowHeight > 0)
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int column : {0, 1, 3})
        view->setColumnWidth(column, 55);
    view->setColumnWidth(2, 150);
    view->setColumnWidth(4, 80);
    if (delegate)
        delegate->install(*view);
    if (selectedRow >= 0)
        view->selectRow(selectedRow);
    view->setEnabled(enabled);
    view->setStyleSheet(styleSheet);
    window.show();
    window.activateWindow();
    if (focused)
        view->setFocus();
    // Pending show, focus and paint events run before the grab, or the picture could miss them.
    QApplication::processEvents();
    return window.grab().toImage();
}

TEST(OrderGridDelegate, DrawsEveryCellAsTheStyleDoes)
{
    // One drawing situation, with a label that failure messages carry.
    struct Case {
        const char *what;
        bool enabled;
        bool focused;
        int selectedRow;
        int rowHeight; // 0: the style's
        const char *styleSheet = "";
    };
    const Case cases[]{
        {"nothing selected", true, false, -1, 0},
        {"a row selected", true, false, 1, 0},
        {"the row with the long text selected, grid focused", true, true, 2, 0},
        {"grid disabled", false, false, 0, 0},
        {"rows of one line, as on the order screen", true, false, 2, 17},
        {"white as on the order screen", true, false, 1, 17, "QTableView { background-color: white; }"},
        {"cyan while it has the focus", true, true, 3, 17, "QTableView { background-color: cyan; }"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is drawn once with the standard drawing and once with the delegate.
        const QImage standard = picture(nullptr, c.enabled, c.focused, c.selectedRow, c.rowHeight, c.styleSheet);
        OrderGridDelegate own;
        const QImage drawn = picture(&own, c.enabled, c.focused, c.selectedRow, c.rowHeight, c.styleSheet);
        // The pixel loop below reads both images with the first one's size, so the sizes must
        // agree.
        ASSERT_EQ(standard.size(), drawn.size());
        int differing = 0;
        // Counts every pixel that differs; even one fails the case.
        for (int y = 0; y < standard.height(); ++y)
            for (int x = 0; x < standard.width(); ++x)
                differing += standard.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
