/*
 * Turns the number field's text, trimmed, into a whole number, or Null for queries.
 */
#include "customers/customernumber.h"

namespace tarvonel::CustomerNumber {

QVariant parameter(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant();
}

} // namespace tarvonel::CustomerNumber
