// The order screen draws its texts without a shaping pass and still in the fonts it was designed
// with: the grid, the header captions, the input line and the menus.
#include "orderscreenfixture.h"
#include "platform/ui/designlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::OrderScreenFixture;

namespace {

TEST_F(OrderScreenFixture, TextsSkipShapingAndKeepTheirDesignFonts)
{
    auto screen = openScreen();
    const struct {
        QWidget *widget;
        QFont design;
    } controls[] = {
        {screen->findChild<QTableView *>("DBGrid1"), DesignLayout::font("MS Sans Serif", 8.25, false)},
        {screen->findChild<QLineEdit *>("OInput"), DesignLayout::font("MS Sans Serif", 9.75)},
        {screen->findChild<QLabel *>("CLabel(0)"), DesignLayout::font("MS Sans Serif", 9.75)},
        {screen->findChild<QMenuBar *>(), screen->font()},
    };
    for (const auto &c : controls) {
        ASSERT_NE(c.widget, nullptr);
        SCOPED_TRACE(c.widget->objectName().toStdString());
        const QFont font = c.widget->font();
        EXPECT_TRUE(font.styleStrategy() & QFont::PreferNoShaping);
        EXPECT_EQ(font.family(), c.design.family());
        EXPECT_EQ(font.pointSizeF(), c.design.pointSizeF());
        EXPECT_EQ(font.bold(), c.design.bold());
    }
}

} // namespace
