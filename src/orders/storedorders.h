#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tarvonel {

namespace db {
class Database;
}

// Writes to stored orders as a whole: deleting an order with its lines, deleting one line, and
// setting orders back to "not transmitted" (Invoice_Number 0) so that they are sent again. Each
// operation that touches several rows runs in one transaction. Also tells whether an order is
// still stored, for a recall that comes after another copy uploaded or deleted it.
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

    // Whether the order's header is still in the database.
    bool contains(qint32 orderNumber);
    // The message of a recall whose order another copy of the program took away meanwhile.
    static QString goneText(qint32 orderNumber);

private:
    db::Database &m_db;
};

} // namespace tarvonel
