/*
 * Keeps four change flags as decimal digits of one whole number; for example, location 10
 * zero-padded is "0010", and setting Size makes "0011", stored as 11.
 */
#include "orders/linechangeflags.h"

#include "platform/valueconversions.h"

namespace tarvonel {

qint64 LineChangeFlags::set(qint64 location, Flag flag)
{
    QString digits = conv::zeroPad(QVariant(location), 4);
    digits = digits.left(4);
    digits[int(flag)] = QLatin1Char('1');
    return digits.toLongLong();
}

bool LineChangeFlags::isSet(qint64 location, Flag flag)
{
    const QString digits = conv::zeroPad(QVariant(location), 4);
    return digits.size() > int(flag) && digits.at(int(flag)) == QLatin1Char('1');
}

} // namespace tarvonel
