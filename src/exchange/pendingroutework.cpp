#include "exchange/pendingroutework.h"

#include "platform/db/database.h"

namespace tarvonel {

bool PendingRouteWork::found(db::Database &local)
{
    if (local.scalar(QStringLiteral("SELECT 1 FROM Order_Header WHERE Wand_Order <> 0 OR Invoice_Number > 1 LIMIT 1"))
            .isValid())
        return true;
    // A customer added in the field that the host has not yet been given a number for: its
    // orders may not be invoiced yet, but a refill would drop the customer.
    if (local.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE C_Number > 9000000 AND c_retailcode = 0 LIMIT 1"))
            .isValid())
        return true;
    // A data folder that never saw route-sales mode may have no Invoices table.
    return local.hasTable(QStringLiteral("Invoices")) &&
           local
               .scalar(
                   QStringLiteral("SELECT 1 FROM Invoices WHERE Invoice_ChangedTo = 0 AND Invoice_Deleted = 0 LIMIT 1"))
               .isValid();
}

} // namespace tarvonel
