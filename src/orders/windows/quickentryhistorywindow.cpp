/*
 * Constructs the quick-entry grid with history, named Ord_InputH, keeping its rows in the local
 * data database.
 */
#include "orders/windows/quickentryhistorywindow.h"

namespace tarvonel {

QuickEntryHistoryWindow::QuickEntryHistoryWindow(UiContext &context, OrderEntryWindow &orderEntry,
                                                 const QuickEntryCriteria &criteria, QWidget *parent)
    : QuickEntryGrid("Ord_InputH", context, orderEntry, QuickEntryTable::Place::LocalDatabase, criteria, parent)
{
}

} // namespace tarvonel
