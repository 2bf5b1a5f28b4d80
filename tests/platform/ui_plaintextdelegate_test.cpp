// The plain text delegate paints a list's rows as the styled delegate paints them, pixel for
// pixel: plain and selected rows, the current row with the focus, a disabled list, texts too
// wide for the row, and a row the model gives an icon (left to the styled delegate).
#include "platform/ui/plaintextdelegate.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

struct Case {
    const char *name;
    int width;
    bool focus;
    bool enabled;
    bool bold;
};

QImage picture(QListView &view, QAbstractItemDelegate *delegate)
{
    view.setItemDelegate(delegate);
    QApplication::processEvents();
    return view.viewport()->grab().toImage();
}

TEST(PlainTextDelegate, PaintsWhatTheStyledDelegatePaints)
{
    QStandardItemModel model;
    for (const char *text :
         {"1001 : ACME MARKET", "1011 : O'BRIEN'S DELI", "", "1012 : ZED GAS & GROCERY OF THE NORTH END",
          "2 : Wayne's Qty/Price Check", "1013 : WITH AN ICON"})
        model.appendRow(new QStandardItem(QString::fromUtf8(text)));
    QPixmap icon(12, 12);
    icon.fill(Qt::red);
    model.item(5)->setIcon(QIcon(icon));

    const Case cases[] = {
        {"wide", 288, false, true, false},
        {"narrow, texts elided", 130, false, true, false},
        {"focus on the current row", 288, true, true, false},
        {"focus, narrow", 110, true, true, true},
        {"disabled", 288, false, false, false},
        {"bold font", 200, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QListView view;
        QFont font("DejaVu Sans", 9);
        font.setBold(c.bold);
        view.setFont(font);
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(c.width, 150);
        view.setEnabled(c.enabled);
        view.setCurrentIndex(model.index(1, 0));
        view.show();
        if (c.focus) {
            QApplication::setActiveWindow(&view);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            view.setFocus();
            ASSERT_TRUE(view.hasFocus());
        }
        QStyledItemDelegate styled;
        PlainTextDelegate plain;
        const QImage expected = picture(view, &styled);
        const QImage drawn = picture(view, &plain);
        ASSERT_EQ(drawn.size(), expected.size());
        EXPECT_TRUE(drawn == expected);
        view.setItemDelegate(nullptr);
    }
}

} // namespace
