#pragma once

#include <QtGlobal>

namespace tarvonel {

namespace db {
class Database;
}

// The invoice state of stored orders: the status a recalled order has, re-opening an invoiced
// order (its header back to not invoiced and its Invoices rows superseded, in one transaction),
// and the piece count shown for a recalled order.
class InvoicedOrders {
public:
    // The order's Invoice_Number; 0 when it is empty or the order has no header.
    static qint64 status(db::Database &db, qint64 order);
    // Header Invoice_Number := 0; every Invoices row of the order: Invoice_ChangedTo := -1 and
    // its amounts (sales, cost, retail, taxes, deposit, discount, stamp taxes, total) := 0. Cartons,
    // sticks and stamp counts are kept.
    static void reopen(db::Database &db, qint64 order);
    // Shipped quantity of the order's lines with a quantity of 0 or more whose delivery code is
    // neither "D" nor "M"; 0 without such lines.
    static double getPieces(db::Database &db, qint64 order);
};

} // namespace tarvonel
