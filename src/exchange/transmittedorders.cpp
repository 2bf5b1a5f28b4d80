#include "exchange/transmittedorders.h"

#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>

namespace tarvonel {

bool TransmittedOrders::anyPending() const
{
    return !m_local.scalar(QStringLiteral("SELECT 1 FROM Order_Header LIMIT 1")).isNull();
}

QList<qint64> TransmittedOrders::markSent(const QList<qint64> &orderNumbers, SendHolds &holds)
{
    QList<qint64> leftUnmarked;
    db::Transaction transaction(m_local);
    for (qint64 order : orderNumbers) {
        if (!holds.take(order)) {
            leftUnmarked.append(order);
            continue;
        }
        m_local.execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 1 "
                                       "WHERE Order_Number = ? AND Invoice_Number <> 1"),
                        {order});
    }
    transaction.commit();
    return leftUnmarked;
}

void TransmittedOrders::purgeBeforeSend(const QString &dataPath, SendHolds &holds)
{
    // Earlier order files; none found is no failure. A file another copy's send still holds
    // waits for its transfer.
    const QDir folder(dataPath);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".rmt"), Qt::CaseInsensitive) && !SendHolds::fileHeld(folder.filePath(name)))
            QFile::remove(folder.filePath(name));
    }
    try {
        const QList<QVariant> empty = [&] {
            QList<QVariant> numbers;
            db::Recordset rs = m_local.openRecordset(
                QStringLiteral("SELECT Order_Number FROM Order_Header h WHERE Invoice_Number <> 1 "
                               "AND COALESCE(Wand_Order, 0) = 0 AND NOT EXISTS "
                               "(SELECT 1 FROM Order_Detail d WHERE d.Order_Number = h.Order_Number)"),
                {}, true);
            for (; !rs.eof(); rs.moveNext())
                numbers << rs.value(0);
            return numbers;
        }();
        for (const QVariant &order : empty) {
            const qint64 number = order.toLongLong();
            try {
                if (!holds.take(number))
                    continue; // open in another copy, its lines still to come
                // Deleted only when still without lines now that it is held here.
                m_local.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ? AND NOT EXISTS "
                                               "(SELECT 1 FROM Order_Detail WHERE Order_Number = ?)"),
                                {number, number});
            } catch (const AppError &) {
                // The clean-up reports nothing and goes on.
            }
            holds.release(number);
        }
    } catch (const AppError &) {
    }
}

int TransmittedOrders::purgeTransmitted(SendHolds &holds)
{
    QList<qint64> orders;
    {
        db::Recordset rs = m_local.openRecordset(
            QStringLiteral("SELECT Order_Number FROM Order_Header WHERE Invoice_Number = 1"), {}, true);
        for (; !rs.eof(); rs.moveNext())
            orders << rs.value(0).toLongLong();
    }
    int purged = 0;
    for (qint64 order : orders) {
        if (!holds.take(order))
            continue;
        db::Transaction transaction(m_local);
        m_local.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = ?"), {order});
        m_local.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ? AND Invoice_Number = 1"),
                        {order});
        transaction.commit();
        holds.release(order);
        ++purged;
    }
    return purged;
}

bool TransmittedOrders::deleteOrder(qint64 orderNumber, SendHolds &holds)
{
    if (!holds.take(orderNumber))
        return false;
    db::Transaction transaction(m_local);
    m_local.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = ?"), {orderNumber});
    m_local.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ?"), {orderNumber});
    transaction.commit();
    holds.release(orderNumber);
    return true;
}

} // namespace tarvonel
