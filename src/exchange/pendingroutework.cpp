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
    if (!local.hasTable(QStringLiteral("Invoices")))
        return false;
    // An invoice still to upload, or a stored order whose invoice was re-opened: it was delivered
    // from the truck and must be invoiced again, never sent to the office as an order.
    return local
        .scalar(QStringLiteral(
            "SELECT 1 FROM Invoices i WHERE i.Invoice_Deleted = 0 AND (i.Invoice_ChangedTo = 0 OR EXISTS "
            "(SELECT 1 FROM Order_Header h WHERE h.Order_Number = i.Invoice_Order_Number)) LIMIT 1"))
        .isValid();
}

} // namespace tarvonel
