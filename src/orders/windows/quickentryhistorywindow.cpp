#include "orders/windows/quickentryhistorywindow.h"

namespace tarvonel {

QuickEntryHistoryWindow::QuickEntryHistoryWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent)
    : QuickEntryGrid("Ord_InputH", context, orderEntry, QuickEntryTable::Place::LocalDatabase, parent)
{
}

} // namespace tarvonel
