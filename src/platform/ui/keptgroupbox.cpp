/*
 * Caches rendered group box frames. paintEvent looks up the current look in m_pictures, draws a
 * new pixmap through the style only when no entry matches, and keeps the list most recently used
 * first, capped at KeptLooks. The chosen pixmap is then copied onto the widget band by band.
 */
#include "platform/ui/keptgroupbox.h"

#include "platform/ui/paintbands.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace tarvonel {

void KeptGroupBox::paintEvent(QPaintEvent *)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const Look look{size(), devicePixelRatioF(), option.state, option.text, palette().cacheKey(), font().key(),
                    style()};
    qsizetype kept = 0;
    // Linear search; kept ends up equal to size() when no kept picture matches.
    while (kept < m_pictures.size() && !(m_pictures[kept].first == look))
        ++kept;
    if (kept == m_pictures.size()) {
        QPixmap picture((QSizeF(size()) * look.pixelRatio).toSize());
        picture.setDevicePixelRatio(look.pixelRatio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // As a painter on the widget itself starts: the widget's font, text colour and direction.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.setLayoutDirection(layoutDirection());
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        painter.end();
        m_pictures.prepend({look, picture});
        // On a miss the new picture goes first and the least recently used one is dropped, so a
        // fifth look evicts the oldest of four.
        if (m_pictures.size() > KeptLooks)
            m_pictures.removeLast();
    } else if (kept > 0) {
        m_pictures.move(kept, 0);
    }
    // Copied in bands, so that the copy stays on the painting thread.
    const QPixmap &picture = m_pictures.first().second;
    QPainter painter(this);
    for (int top = 0; top < height(); top += PaintBandRows) {
        const int rows = qMin(PaintBandRows, height() - top);
        // The source rectangle is in the pixmap's device pixels: at ratio 2, a band starting at
        // widget row 100 reads from pixmap row 200.
        painter.drawPixmap(QRectF(0, top, width(), rows), picture,
                           QRectF(0, top * look.pixelRatio, width() * look.pixelRatio, rows * look.pixelRatio));
    }
}

} // namespace tarvonel
