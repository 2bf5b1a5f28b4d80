/*
 * Keeps the salesperson's pending header edits in a HeaderEdit and shows each field from the edit
 * when it holds one, else from the open order's stored header row. The setters trim and check
 * their text. commit hands the edit to OpenOrder::storeHeaderEdit and empties it only after that
 * call returns, so a store that throws leaves the edits here for another try.
 */
#include "orders/orderheaderchanges.h"

#include "platform/apperror.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

using conv::toText;

QString OrderHeaderChanges::message() const
{
    if (m_edit.message)
        return *m_edit.message;
    return toText(conv::nzText(m_order.header().value(QStringLiteral("Message"))));
}

QString OrderHeaderChanges::truck() const
{
    if (m_edit.truck)
        return *m_edit.truck;
    return toText(conv::nzText(m_order.header().value(QStringLiteral("C_Truck"))));
}

QString OrderHeaderChanges::stop() const
{
    if (m_edit.stop)
        return QString::number(*m_edit.stop);
    return QString::number(conv::toLong(m_order.header().value(QStringLiteral("C_Stop"))));
}

void OrderHeaderChanges::setMessage(const QString &text)
{
    m_edit.message = text.trimmed();
}

void OrderHeaderChanges::setTruckStop(const QString &truck, const QString &stop)
{
    const std::optional<qint16> number = stopNumber(stop);
    // The stop is checked before either field is kept, so a bad stop leaves both truck and stop as
    // they were.
    if (!number)
        throw AppError(AppError::TypeMismatch, InvalidStopText);
    m_edit.truck = truck.trimmed();
    m_edit.stop = *number;
}

void OrderHeaderChanges::commit()
{
    m_order.storeHeaderEdit(m_edit);
    m_edit = {};
}

const QString OrderHeaderChanges::InvalidStopText = QStringLiteral("Invalid Data:  Stop");

std::optional<qint16> OrderHeaderChanges::stopNumber(const QString &text)
{
    // A blank box, even one of only spaces, is stop 0 rather than a refusal.
    if (text.trimmed().isEmpty())
        return 0;
    if (!conv::isNumeric(text))
        return std::nullopt;
    try {
        return conv::toInteger(text);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace tarvonel
