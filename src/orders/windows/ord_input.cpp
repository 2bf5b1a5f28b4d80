/*
 * Builds the plain quick-entry grid, a QuickEntryGrid named Ord_Input kept in the temp database.
 */
#include "orders/windows/ord_input.h"

namespace tarvonel {

Ord_Input::Ord_Input(UiContext &context, frmOrderEntry &orderEntry, QWidget *parent)
    : QuickEntryGrid("Ord_Input", context, orderEntry, QuickEntryTable::Place::TempDatabase, parent)
{
}

} // namespace tarvonel
