/*
 * Draws a scroll bar taller than one band piece by piece: for each band, the base style draws the
 * whole bar into an image that covers only that band's rows, and the image is copied onto the real
 * painter. Other controls, and bars no taller than one band, go straight to the base style.
 * install() gives a bar its own instance, parented to the bar so that it is deleted with it.
 */
#include "platform/ui/bandedscrollbarstyle.h"

#include "platform/ui/paintbands.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComplex>

namespace tarvonel {

void BandedScrollBarStyle::install(QScrollBar &bar)
{
    auto *style = new BandedScrollBarStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                              QPainter *painter, const QWidget *widget) const
{
    const QRect &area = option->rect;
    if (control != CC_ScrollBar || area.height() <= PaintBandRows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Each band is drawn whole into a picture of its rows and copied in.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    for (int top = area.top(); top <= area.bottom(); top += PaintBandRows) {
        const QRect band(area.left(), top, area.width(), qMin(PaintBandRows, area.bottom() - top + 1));
        QImage picture((QSizeF(band.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter bandPainter(&picture);
        bandPainter.setRenderHints(painter->renderHints());
        bandPainter.setFont(painter->font());
        bandPainter.setPen(painter->pen());
        bandPainter.setBrush(painter->brush());
        // Shifting by the band's top-left lets the base style draw the full bar in widget
        // coordinates while only this band's rows fall inside the image.
        bandPainter.translate(-band.topLeft());
        QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        bandPainter.end();
        painter->drawImage(band.topLeft(), picture);
    }
}

} // namespace tarvonel
