#include "orders/windows/ordergridview.h"

#include <QScrollBar>
#include <algorithm>

namespace tarvonel {

void OrderGridView::rowsChangedFrom(int row)
{
    m_firstChangedRow = m_firstChangedRow < 0 ? row : std::min(m_firstChangedRow, row);
}

void OrderGridView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    if (!parent.isValid())
        rowsChangedFrom(start);
    QTableView::rowsInserted(parent, start, end);
}

void OrderGridView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    if (!parent.isValid())
        rowsChangedFrom(start);
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void OrderGridView::reset()
{
    m_wholeGrid = true;
    QTableView::reset();
}

void OrderGridView::setModel(QAbstractItemModel *model)
{
    m_wholeGrid = true;
    QTableView::setModel(model);
}

void OrderGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // A scroll within the layout below moves no pixels (the grid does not repaint then): the
    // whole grid is painted after it.
    if (m_laying)
        m_scrolled = true;
}

void OrderGridView::doItemsLayout()
{
    const int first = m_firstChangedRow;
    const bool whole = m_wholeGrid || first < 0;
    m_firstChangedRow = -1;
    m_wholeGrid = false;
    QWidget *port = viewport();
    // Rows scrolled since the last layout are painted whole as well.
    const bool scrolled = verticalScrollBar()->value() != m_laidOutAt;
    if (whole || scrolled || !port->updatesEnabled()) {
        QTableView::doItemsLayout();
        m_laidOutAt = verticalScrollBar()->value();
        return;
    }
    // The layout without its repaint of the whole grid, then the rows from the first one changed
    // down; the whole grid when the layout scrolled it.
    m_laying = true;
    m_scrolled = false;
    port->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTableView::doItemsLayout();
    port->setAttribute(Qt::WA_UpdatesDisabled, false);
    m_laying = false;
    m_laidOutAt = verticalScrollBar()->value();
    if (m_scrolled) {
        port->update();
        return;
    }
    // The bottom of the row before the first one changed: what lies above it is as it was.
    int top = 0;
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (first > 0 && first - 1 < rows)
        top = std::max(0, rowViewportPosition(first - 1) + rowHeight(first - 1));
    if (top < port->height())
        port->update(0, top, port->width(), port->height() - top);
}

} // namespace tarvonel
