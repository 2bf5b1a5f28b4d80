#include "orders/windows/quickentrywindow.h"

namespace tarvonel {

QuickEntryWindow::QuickEntryWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent)
    : QuickEntryGrid("Ord_Input", context, orderEntry, QuickEntryTable::Place::TempDatabase, parent)
{
}

} // namespace tarvonel
