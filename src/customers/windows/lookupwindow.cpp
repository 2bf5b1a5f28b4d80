/*
 * Helpers shared by the look-up dialogs. grid() builds a read-only, row-selecting table over a
 * model the caller supplies, with sizes given in twips. gridWidth() measures the pixel width such
 * a grid needs. addReturnMenu() adds a File menu item that closes its dialog. The grid only points
 * at the model, so the model must outlive the grid.
 */
#include "customers/windows/lookupwindow.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableView>

namespace tarvonel::LookupWindow {

QTableView *grid(QWidget *parent, const QString &name, QAbstractItemModel &model,
                 std::initializer_list<int> columnTwips, bool rowSelectors, bool multiSelect)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    grid->setModel(&model);
    grid->horizontalHeader()->setFont(DesignLayout::controlFont());
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setDefaultSectionSize(DesignLayout::px(270));
    // The 240-twip row-selector width must match the 240 that gridWidth adds.
    if (rowSelectors)
        grid->verticalHeader()->setFixedWidth(DesignLayout::px(240));
    else
        grid->verticalHeader()->hide();
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    int column = 0;
    // Widths go to columns 0, 1, 2… in the order given; any columns beyond the list keep their
    // default width.
    for (int twips : columnTwips)
        grid->setColumnWidth(column++, DesignLayout::px(twips));
    return grid;
}

int gridWidth(const QTableView &grid)
{
    // Counts the frame on both sides of the grid.
    int width = 2 * grid.frameWidth();
    if (!grid.verticalHeader()->isHidden())
        width += DesignLayout::px(240);
    // A grid with its bar turned off, as in the sales window, adds no scroll bar width.
    if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid.verticalScrollBar()->sizeHint().width();
    // Only visible columns count, so hiding a column narrows the result.
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            width += grid.columnWidth(c);
    return width;
}

QAction *addReturnMenu(QMenuBar &menuBar, QDialog &window, Prompts &prompts, const QString &caption,
                       const QString &name)
{
    QMenu *file = menuBar.addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *item = file->addAction(caption);
    item->setObjectName(name);
    QDialog *target = &window;
    // Closing with Accepted makes the menu item behave like an Exit button, not like Esc.
    connectGuarded(item, &QAction::triggered, target, prompts, [target] { target->done(QDialog::Accepted); });
    return item;
}

} // namespace tarvonel::LookupWindow
