#pragma once

#include <QList>
#include <QString>

namespace tarvonel {

namespace db {
class Database;
}
class SendHolds;

// The send status of the local orders: whether any is still stored, marking orders
// transmitted, the clean-up before a dial-up or FTP send, purging transmitted orders and
// deleting single orders. Each order's lines and header go in one transaction.
class TransmittedOrders {
public:
    explicit TransmittedOrders(db::Database &local) : m_local(local) {}

    // Whether Order_Header holds any row at all: an order (sent or not), an invoice or a field
    // payment. In route-sales mode each of them still waits for the route upload, and the data
    // and program updates refuse to run while one is there.
    bool anyPending() const;

    // updateStatus: sets the status of the given orders (those written to the file) to 1, each
    // under its hold, in one transaction; an order that another copy holds is left unsent and
    // returned.
    QList<qint64> markSent(const QList<qint64> &orderNumbers, SendHolds &holds);
    // purgeFiles: deletes the earlier order files (*.rmt) in the data folder (but one that
    // another copy's send holds) and the unsent
    // orders that have no lines; field payments (Wand_Order) and orders that another copy holds
    // (a new order before its first line) are kept. Each step goes on past a failure of its own;
    // the orders go in a few transactions of many orders each.
    void purgeBeforeSend(const QString &dataPath, SendHolds &holds);
    // Purge Transmitted Orders: deletes every order of status 1 with its lines, each under its
    // hold, in a few transactions of many orders; returns the count of orders deleted. An order
    // that another copy holds (recalled to look at it) is kept, and so is one that another copy
    // set back to unsent after the list was read: its lines go only with a transmitted header.
    int purgeTransmitted(SendHolds &holds);
    // Deletes one order, its lines and then its header, whatever its status, under its hold.
    // False, with nothing deleted, when another copy holds the order.
    bool deleteOrder(qint64 orderNumber, SendHolds &holds);

private:
    db::Database &m_local;
};

} // namespace tarvonel
