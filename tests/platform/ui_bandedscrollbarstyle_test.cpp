// A scroll bar drawn in bands shows what the style draws in one piece, pixel for pixel, wherever
// its slider stands and whether it is enabled or not.
#include "platform/ui/bandedscrollbarstyle.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

QImage picture(bool banded, int value, bool enabled, int height)
{
    QScrollBar bar(Qt::Vertical);
    if (banded)
        BandedScrollBarStyle::install(bar);
    bar.resize(16, height);
    bar.setRange(0, 185);
    bar.setPageStep(9);
    bar.setValue(value);
    bar.setEnabled(enabled);
    return bar.grab().toImage();
}

TEST(BandedScrollBarStyle, DrawsWhatTheStyleDraws)
{
    for (int height : {40, 168, 400})
        for (int value : {0, 90, 185})
            for (bool enabled : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "height " << height << ", value " << value << (enabled ? "" : ", disabled"));
                const QImage whole = picture(false, value, enabled, height);
                const QImage banded = picture(true, value, enabled, height);
                ASSERT_EQ(banded.size(), whole.size());
                EXPECT_TRUE(banded == whole);
            }
}

} // namespace
