#include "exchange/transmittedorders.h"

#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>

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

namespace {

// The orders that one transaction of a purge deletes: a purge of thousands of orders commits a
// few times instead of once per order, and each commit comes soon enough that a write of another
// copy of the program waits for it well inside its busy wait.
constexpr qint64 PurgeBatch = 500;

QList<qint64> orderNumbers(db::Database &local, const QString &sql)
{
    QList<qint64> numbers;
    db::Recordset rs = local.openRecordset(sql, {}, true);
    for (; !rs.eof(); rs.moveNext())
        numbers << rs.value(0).toLongLong();
    return numbers;
}

// Runs `remove` on each order in batches, each batch in one transaction under the holds of its
// orders, taken before the transaction begins and let go after it ends. An order that another
// copy holds is left out (it joins holds.leftOpen()).
void removeInBatches(db::Database &local, const QList<qint64> &orders, SendHolds &holds,
                     const std::function<void(qint64)> &remove)
{
    const qint64 batch = std::clamp<qint64>(SendHolds::room(), 1, PurgeBatch);
    for (qsizetype first = 0; first < orders.size(); first += batch) {
        QList<qint64> held;
        for (qint64 order : orders.mid(first, batch)) {
            if (holds.take(order))
                held << order;
        }
        {
            db::Transaction transaction(local);
            for (qint64 order : held)
                remove(order);
            transaction.commit();
        }
        for (qint64 order : held)
            holds.release(order);
    }
}

} // namespace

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
        const QList<qint64> empty = orderNumbers(
            m_local, QStringLiteral("SELECT Order_Number FROM Order_Header h WHERE Invoice_Number <> 1 "
                                    "AND COALESCE(Wand_Order, 0) = 0 AND NOT EXISTS "
                                    "(SELECT 1 FROM Order_Detail d WHERE d.Order_Number = h.Order_Number)"));
        // An order that another copy holds is a new one, its lines still to come. One that is
        // held here is deleted only when it is still an unsent order without lines.
        removeInBatches(m_local, empty, holds, [this](qint64 order) {
            m_local.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ? AND Invoice_Number <> 1 "
                                           "AND COALESCE(Wand_Order, 0) = 0 AND NOT EXISTS "
                                           "(SELECT 1 FROM Order_Detail WHERE Order_Number = ?)"),
                            {order, order});
        });
    } catch (const AppError &) {
        // The clean-up reports nothing and goes on.
    }
}

int TransmittedOrders::purgeTransmitted(SendHolds &holds)
{
    const QList<qint64> orders =
        orderNumbers(m_local, QStringLiteral("SELECT Order_Number FROM Order_Header WHERE Invoice_Number = 1 "
                                             "ORDER BY Order_Number"));
    int purged = 0;
    removeInBatches(m_local, orders, holds, [&](qint64 order) {
        // Another copy may have set the order back to unsent, or deleted it, since the list was
        // read: its lines go only together with a header that is still transmitted.
        m_local.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = ? AND EXISTS "
                                       "(SELECT 1 FROM Order_Header WHERE Order_Number = ? AND Invoice_Number = 1)"),
                        {order, order});
        if (m_local.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ? AND Invoice_Number = 1"),
                            {order}) > 0)
            ++purged;
    });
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
