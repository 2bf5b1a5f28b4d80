#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class QTableView;

namespace tarvonel {

// Draws the cells of the order screen's grid. A cell whose text fits its column (nearly every
// cell) is drawn directly: its selection colour and its text, aligned as the model says, just
// where the style would put them. Any other cell (a text to be cut off, the current cell with
// its focus frame, a cell being edited) is left to the style's own item drawing. Editing is the
// standard delegate's.
// Each cell also draws the grid's lines on its right and at its bottom, where the view would
// draw them across the whole grid: a line as tall as the grid is handed to the painter's helper
// threads, whose start costs more than the line.
class OrderGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Makes this the view's delegate and leaves the lines to it (the view keeps their room).
    void install(QTableView &view);
    // The width a column of the view needs to show text whole: the text in the view's font, the
    // style's margins on either side and the column's line.
    static int columnWidthFor(const QTableView &view, const QString &text);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // A cell's text laid out once: the grid shows the same few texts again on every repaint.
    const QStaticText *laidOut(const QString &text, const QFont &font) const;
    static constexpr int MaxLaidOut = 4096;
    mutable QHash<QString, QStaticText> m_laidOut; // in m_laidOutFont
    mutable QFont m_laidOutFont;
    mutable int m_lineHeight = 0; // a line of text in m_laidOutFont, as the style measures it

    // The style's colour of the lines, for the palette it was asked with.
    mutable QColor m_lineColor;
    mutable qint64 m_lineColorPalette = 0;
};

} // namespace tarvonel
