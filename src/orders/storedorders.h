#pragma once

#include <QList>
#include <QtGlobal>

namespace tarvonel {

namespace db {
class Database;
}

// Writes to stored orders as a whole: deleting an order with its lines, deleting one line, and
// setting orders back to "not transmitted" (Invoice_Number 0) so that they are sent again. Each
// operation that touches several rows runs in one transaction.
class StoredOrders {
public:
    explicit StoredOrders(db::Database &db) : m_db(db) {}

    // Deletes the order's lines and header; in route-sales mode its invoices are first marked
    // deleted and current (they stay for the route upload to skip). All or nothing.
    void deleteOrder(qint32 orderNumber, bool routeMode);
    // Deletes one line; the other lines keep their numbers. False when the order has no such line.
    bool deleteLine(qint32 orderNumber, qint32 lineNumber);
    // Sets the status of the orders to 0 ("not transmitted"), all or none.
    void setNotTransmitted(const QList<qint32> &orderNumbers);

private:
    db::Database &m_db;
};

} // namespace tarvonel
