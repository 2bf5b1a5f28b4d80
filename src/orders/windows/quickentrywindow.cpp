/*
 * Constructs the plain quick-entry grid, named Ord_Input, keeping its rows in the temporary
 * database.
 */
#include "orders/windows/quickentrywindow.h"

namespace tarvonel {

QuickEntryWindow::QuickEntryWindow(UiContext &context, OrderEntryWindow &orderEntry, const QuickEntryCriteria &criteria,
                                   QWidget *parent)
    : QuickEntryGrid("Ord_Input", context, orderEntry, QuickEntryTable::Place::TempDatabase, criteria, parent)
{
}

} // namespace tarvonel
