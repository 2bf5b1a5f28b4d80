/*
 * Draws a label's text so that, when the whole text does not fit, only the part before the last
 * separator is elided; paintEvent draws what shownText() returns.
 */
#include "platform/ui/kepttaillabel.h"

#include <QPainter>
#include <QStyle>

namespace tarvonel {

KeptTailLabel::KeptTailLabel(const QString &separator, QWidget *parent) : QLabel(parent), m_separator(separator)
{
}

QString KeptTailLabel::shownText() const
{
    const QString whole = text();
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width() - 2 * margin();
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    const qsizetype at = whole.lastIndexOf(m_separator);
    if (at < 0)
        return metrics.elidedText(whole, Qt::ElideRight, width);
    const QString tail = whole.mid(at);
    // The head gets the width the tail leaves: in a 200-pixel label, a 60-pixel tail leaves 140
    // pixels for the elided head.
    return metrics.elidedText(whole.left(at), Qt::ElideRight, width - metrics.horizontalAdvance(tail)) + tail;
}

void KeptTailLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
}

} // namespace tarvonel
