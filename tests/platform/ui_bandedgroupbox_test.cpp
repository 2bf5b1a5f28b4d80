// A group box drawn in bands looks as the style draws it in one piece, within a level of
// rounding (a band's clip rounds the frame's blending differently): tall and short, with and
// without a title, enabled or not.
#include "platform/ui/bandedgroupbox.h"
#include "support/picturedifference.h"

#include <QImage>
#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::largestDifference;

namespace {

QImage picture(QGroupBox &box, const QString &title, const QSize &size, bool enabled)
{
    QWidget window;
    window.resize(size + QSize(20, 20));
    box.setParent(&window);
    box.setTitle(title);
    box.setGeometry(QRect(QPoint(5, 5), size));
    QFont font("DejaVu Sans", 8);
    font.setBold(true);
    box.setFont(font); // not the application's
    box.setEnabled(enabled);
    new QLabel("Order Number:", &box);
    const QImage image = window.grab().toImage();
    box.setParent(nullptr);
    return image;
}

TEST(BandedGroupBox, LooksAsTheStyleDrawsIt)
{
    for (const QString &title : {QString(), QStringLiteral("Order Information")})
        for (const QSize size : {QSize(256, 156), QSize(288, 44), QSize(300, 400)})
            for (bool enabled : {true, false}) {
                SCOPED_TRACE(testing::Message() << "title '" << title.toStdString() << "', " << size.width() << "x"
                                                << size.height() << (enabled ? "" : ", disabled"));
                QGroupBox whole;
                BandedGroupBox banded;
                const QImage expected = picture(whole, title, size, enabled);
                const QImage drawn = picture(banded, title, size, enabled);
                ASSERT_EQ(drawn.size(), expected.size());
                EXPECT_LE(largestDifference(drawn, expected), 1);
            }
}

} // namespace
