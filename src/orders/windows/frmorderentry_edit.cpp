// The order screen's handlers for changing and deleting lines, the order message, subtotals, recall and status.
#include "orders/windows/frmorderentry.h"

namespace tarvonel {

void frmOrderEntry::wireOrderEditing()
{
}

} // namespace tarvonel
