/*
 * Builds Ord_InputH, the same QuickEntryGrid as Ord_Input except that its table sits in the local
 * database.
 */
#include "orders/windows/ord_inputh.h"

namespace tarvonel {

Ord_InputH::Ord_InputH(UiContext &context, frmOrderEntry &orderEntry, QWidget *parent)
    : QuickEntryGrid("Ord_InputH", context, orderEntry, QuickEntryTable::Place::LocalDatabase, parent)
{
}

} // namespace tarvonel
