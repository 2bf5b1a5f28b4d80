// The order screen's handlers for the input line, the item lookup and adding a priced line.
#include "orders/windows/frmorderentry.h"

namespace tarvonel {

void frmOrderEntry::wireLineEntry()
{
}

} // namespace tarvonel
