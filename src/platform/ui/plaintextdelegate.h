#pragma once

#include <QStyledItemDelegate>

namespace tarvonel {

// Paints a row of plain text as the styled delegate does, pixel for pixel, but lays its text out
// once instead of three times (the style measures the text, tries it for eliding, then lays it
// out again to draw it). A row with an icon, a check box or wrapped text is left to the styled
// delegate.
class PlainTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace tarvonel
