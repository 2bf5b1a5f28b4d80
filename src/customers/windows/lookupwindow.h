#pragma once

#include <QString>
#include <initializer_list>

class QAbstractItemModel;
class QAction;
class QDialog;
class QMenuBar;
class QTableView;
class QWidget;

namespace tarvonel {

class Prompts;

// The parts the customer's look-up windows share: read-only grids with row selectors and the
// File menu item that returns to the window below.
namespace LookupWindow {

// A read-only grid over the model, named name: rows selected whole (several at once when
// multiSelect), row selectors shown (rowSelectors) or not, the vertical scroll bar always there,
// the columns as wide as the twips given.
QTableView *grid(QWidget *parent, const QString &name, QAbstractItemModel &model,
                 std::initializer_list<int> columnTwips, bool rowSelectors = true, bool multiSelect = true);
// The grid's width with its row selectors, scroll bar and frame, in pixels.
int gridWidth(const QTableView &grid);

// The "&File" menu with one item that closes the window; returns the item.
QAction *addReturnMenu(QMenuBar &menuBar, QDialog &window, Prompts &prompts, const QString &caption,
                       const QString &name);

} // namespace LookupWindow
} // namespace tarvonel
