/*
 * Runs the writes on stored orders that change several rows, using the database passed to the
 * constructor. deleteOrder and setNotTransmitted each open a db::Transaction before their
 * statements and call commit only after the last one has run. deleteLine and contains are single
 * statements that turn the database's answer into a bool.
 */
#include "orders/storedorders.h"

#include "platform/db/database.h"

namespace tarvonel {

void StoredOrders::deleteOrder(qint32 orderNumber, bool routeMode)
{
    // commit is reached only after every execute has returned. If one of them throws, the
    // transaction object goes out of scope without commit having been called.
    db::Transaction transaction(m_db);
    if (routeMode)
        m_db.execute(QStringLiteral("UPDATE Invoices SET Invoice_ChangedTo = 0, Invoice_Deleted = 1 "
                                    "WHERE Invoice_Order_Number = ?"),
                     {orderNumber});
    // Detail rows are removed before the header row they belong to. In route mode the invoice
    // update above runs first.
    m_db.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = ?"), {orderNumber});
    m_db.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ?"), {orderNumber});
    transaction.commit();
}

bool StoredOrders::deleteLine(qint32 orderNumber, qint32 lineNumber)
{
    // The count that execute returns is compared with zero. A line number the order lacks deletes
    // nothing, so the method returns false.
    return m_db.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?"),
                        {orderNumber, lineNumber}) > 0;
}

bool StoredOrders::contains(qint32 orderNumber)
{
    // When the order has no header row, the scalar comes back invalid and the method returns
    // false.
    return m_db.scalar(QStringLiteral("SELECT 1 FROM Order_Header WHERE Order_Number = ?"), {orderNumber}).isValid();
}

QString StoredOrders::goneText(qint32 orderNumber)
{
    return QStringLiteral("Order %1 is no longer stored on this computer: another copy of the program uploaded or "
                          "deleted it after the list of orders was shown. Nothing was changed.")
        .arg(orderNumber);
}

void StoredOrders::setNotTransmitted(const QList<qint32> &orderNumbers)
{
    db::Transaction transaction(m_db);
    // Each order gets its own UPDATE inside the one transaction. An empty list runs no statement
    // but still commits.
    for (const qint32 order : orderNumbers)
        m_db.execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 0 WHERE Order_Number = ?"), {order});
    transaction.commit();
}

} // namespace tarvonel
