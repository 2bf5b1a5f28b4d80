#include "orders/orderheaderchanges.h"

#include "platform/apperror.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

using conv::toText;

QString OrderHeaderChanges::message() const
{
    return toText(conv::nzText(m_header.value(QStringLiteral("Message"))));
}

QString OrderHeaderChanges::truck() const
{
    return toText(conv::nzText(m_header.value(QStringLiteral("C_Truck"))));
}

QString OrderHeaderChanges::stop() const
{
    return QString::number(conv::toLong(m_header.value(QStringLiteral("C_Stop"))));
}

void OrderHeaderChanges::ensureEditing()
{
    if (!m_header.editing())
        m_header.edit();
}

void OrderHeaderChanges::setMessage(const QString &text)
{
    ensureEditing();
    m_header.setValue(QStringLiteral("Message"), text.trimmed());
}

void OrderHeaderChanges::setTruckStop(const QString &truck, const QString &stop)
{
    ensureEditing();
    m_header.setValue(QStringLiteral("C_Truck"), truck.trimmed());
    const std::optional<qint16> number = stopNumber(stop);
    if (!number)
        throw AppError(AppError::TypeMismatch, InvalidStopText);
    m_header.setValue(QStringLiteral("C_Stop"), *number);
}

void OrderHeaderChanges::commit()
{
    ensureEditing();
    try {
        m_header.update();
    } catch (...) {
        ensureEditing();
        throw;
    }
    m_header.edit();
}

const QString OrderHeaderChanges::InvalidStopText = QStringLiteral("Invalid Data:  Stop");

std::optional<qint16> OrderHeaderChanges::stopNumber(const QString &text)
{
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
