/*
 * Paints the group box through the style once per horizontal band, clipping each call to that
 * band's rows.
 */
#include "platform/ui/bandedgroupbox.h"

#include "platform/ui/paintbands.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace tarvonel {

void BandedGroupBox::paintEvent(QPaintEvent *)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter painter(this);
    for (int top = 0; top < height(); top += PaintBandRows) {
        // The last band gets only the rows left: a 250-row box in 100-row bands is clipped to 100,
        // 100 and 50.
        painter.setClipRect(0, top, width(), qMin(PaintBandRows, height() - top));
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    }
}

} // namespace tarvonel
