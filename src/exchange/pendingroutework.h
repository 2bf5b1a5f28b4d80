#pragma once

namespace tarvonel {

namespace db {
class Database;
}

// Tells whether the local data database holds route work that only the route upload may take:
// an invoiced order (Invoice_Number above 1), an invoice the upload still sends, an order whose
// invoice was re-opened, or a field payment. Only route-sales mode makes such rows, so their presence means a route day
// is open.
class PendingRouteWork {
public:
    static bool found(db::Database &local);
};

} // namespace tarvonel
