// The order screen's handlers for quick-entry grids, input screens, deal sheets and the scanner import.
#include "orders/windows/frmorderentry.h"

namespace tarvonel {

void frmOrderEntry::wireFastEntry()
{
}

} // namespace tarvonel
