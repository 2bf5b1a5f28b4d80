/*
 * Paints a plain one-line item row with a single text layout instead of handing it to the style.
 * paint sends every other kind of row to QStyledItemDelegate unchanged. For the rows it keeps, it
 * draws the style's panel, sets the pen from the palette group, and draws the focus frame.
 * drawLine places and elides the text. layOutLine is the one place a QTextLayout is laid out.
 */
#include "platform/ui/plaintextdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace tarvonel {

namespace {

// Lays the text out on one line of the given width, keeping its glyphs for the drawing.
void layOutLine(QTextLayout &layout, int width)
{
    // The cache keeps the shaped glyphs from this layout pass, so draw() does not shape the text
    // again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal height = 0;
    // paint sends text with a line separator to the styled delegate and the wrap mode is manual,
    // so this loop normally makes exactly one line; the loop still closes any line the layout
    // offers.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
}

// The row's one line of text in the row less its margins, placed by the row's alignment and
// elided when it is wider, in the painter's pen.
void drawLine(QPainter &painter, const QStyleOptionViewItem &option, int margin)
{
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    // Horizontal alignment is left to the text option: the line is as wide as textRect, so a
    // right-aligned row is placed at the right edge by the layout itself.
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));

    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layOutLine(layout, textRect.width());
    // Only the top of this rectangle is used: it centres the line's height vertically (or applies
    // top/bottom alignment) within textRect, while x stays at textRect's left because the line
    // already carries the horizontal alignment.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    const QPointF position(textRect.x(), placed.top());
    // When the text fits, the layout already made is drawn, so the common case lays the text out
    // once; only wider text pays for a second layout of the elided string.
    if (layout.lineAt(0).naturalTextWidth() <= textRect.width()) {
        layout.draw(&painter, position);
        return;
    }
    QTextLayout elided(QFontMetrics(option.font).elidedText(option.text, option.textElideMode, textRect.width()),
                       option.font);
    elided.setTextOption(textOption);
    layOutLine(elided, textRect.width());
    elided.draw(&painter, position);
}

} // namespace

void PlainTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A copy is filled from the model so the original option can still go to the styled delegate
    // untouched.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const auto others =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    // The style highlights the whole row, and the text is one line.
    if (opt.features & others || (opt.state & QStyle::State_Editing) || !opt.showDecorationSelected ||
        opt.text.contains(QChar::LineSeparator)) {
        // The original option is passed, since QStyledItemDelegate::paint calls initStyleOption
        // again itself.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    // Clipping keeps the panel, text and focus frame from spilling into neighbouring cells.
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (!opt.text.isEmpty()) {
        // An enabled row in a window that is not active uses the Inactive group, so a selection in
        // a background window is drawn in the inactive colours.
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(
            opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The margin on each side is the style's focus-frame margin plus one pixel.
        drawLine(*painter, opt, style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption base part (rect, state, palette, direction, font metrics) is
        // copied into the focus option; the item-specific fields do not exist there.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace tarvonel
