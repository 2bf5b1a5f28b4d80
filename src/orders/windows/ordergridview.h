#pragma once

#include <QTableView>

namespace tarvonel {

// The order screen's grid of lines. When rows were only inserted or removed since its last
// layout (a line stored, a line deleted), it lays the rows out and repaints them from the first
// row that changed down, rather than the whole grid: a line added below the rows in view
// repaints none of them. Anything else (a new query, a scroll) lays out and repaints the whole
// grid, as the table view does.
class OrderGridView : public QTableView {
public:
    using QTableView::QTableView;

    void doItemsLayout() override;
    void reset() override;
    void setModel(QAbstractItemModel *model) override;

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Rows from this one on are new, gone or moved since the last layout; -1: none.
    void rowsChangedFrom(int row);

    int m_firstChangedRow = -1;
    bool m_wholeGrid = true; // the next layout repaints the whole grid
    bool m_laying = false;   // within a layout whose repaint is held back
    bool m_scrolled = false; // that layout scrolled the rows
    int m_laidOutAt = -1;    // where the rows were scrolled to at the last layout
};

} // namespace tarvonel
