#include "orders/windows/ordergriddelegate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QTableView>
#include <cmath>

namespace tarvonel {

void OrderGridDelegate::install(QTableView &view)
{
    view.setItemDelegate(this);
    view.setGridStyle(Qt::NoPen);
}

void OrderGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    paintCell(painter, option, index);
    const auto *view = qobject_cast<const QTableView *>(option.widget);
    if (!view || !view->showGrid())
        return;
    // The lines the view leaves room for on the cell's right and at its bottom, in its colour.
    const QRect &cell = option.rect;
    if (m_lineColorPalette != option.palette.cacheKey()) {
        m_lineColor = QColor::fromRgba(QRgb(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
        m_lineColorPalette = option.palette.cacheKey();
    }
    painter->fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + 1, 1), m_lineColor);
    painter->fillRect(QRect(cell.right() + 1, cell.top(), 1, cell.height()), m_lineColor);
}

int OrderGridDelegate::columnWidthFor(const QTableView &view, const QString &text)
{
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return int(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(text))) + 2 * margin + 1;
}

void OrderGridDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : nullptr;
    if (!style || (option.state & (QStyle::State_HasFocus | QStyle::State_Editing))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // The style's text area: the cell less its margins on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    // A text broken over lines or too wide for its column is cut off or broken as the style does it.
    const bool broken = text.contains(QLatin1Char('\n'));
    const QStaticText *laidOut = text.isEmpty() || broken ? nullptr : this->laidOut(text, option.font);
    const qreal width = laidOut ? laidOut->size().width() : 0;
    if (broken || width > textRect.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The colours the style takes: the view's state picks the group.
    QPalette::ColorGroup group =
        (view ? view->isEnabled() : bool(option.state & QStyle::State_Enabled)) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    if (text.isEmpty())
        return;

    // One line placed as the style places it: the line's whole height centred (or put to the top
    // or bottom) in the cell, the text aligned across the text area.
    const QVariant alignmentValue = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment alignment = QStyle::visualAlignment(
        option.direction, alignmentValue.isValid() ? Qt::Alignment(alignmentValue.toInt()) : option.displayAlignment);
    const QRect line = QStyle::alignedRect(option.direction, alignment & Qt::AlignVertical_Mask,
                                           QSize(textRect.width(), m_lineHeight), textRect);
    qreal x = textRect.x();
    if (alignment & Qt::AlignRight)
        x += textRect.width() - width;
    else if (alignment & Qt::AlignHCenter)
        x += (textRect.width() - width) / 2;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(x, line.y()), *laidOut);
    painter->restore();
}

const QStaticText *OrderGridDelegate::laidOut(const QString &text, const QFont &font) const
{
    if (m_lineHeight == 0 || font != m_laidOutFont || m_laidOut.size() >= MaxLaidOut) {
        m_laidOut.clear();
        m_laidOutFont = font;
        const QFontMetricsF metrics(font);
        m_lineHeight = int(std::ceil(metrics.ascent() + metrics.descent()));
    }
    auto found = m_laidOut.find(text);
    if (found == m_laidOut.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = m_laidOut.insert(text, laid);
    }
    return &*found;
}

} // namespace tarvonel
