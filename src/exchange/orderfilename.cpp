#include "exchange/orderfilename.h"

#include <QDateTime>
#include <QStringList>

namespace tarvonel {

QString OrderFileName::nextSecond(const QString &fileName)
{
    QStringList parts = fileName.split('.');
    if (parts.size() != 5 || parts[2].size() != 8 || parts[3].size() != 6)
        return {};
    const QDate date = QDate::fromString(parts[2], QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(parts[3], QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return {};
    // Counted on the clock face, not in the local time zone: no name is skipped or met twice.
    QDateTime at(date, time, Qt::UTC);
    at = at.addSecs(1);
    parts[2] = at.toString(QStringLiteral("yyyyMMdd"));
    parts[3] = at.toString(QStringLiteral("HHmmss"));
    return parts.join('.');
}

} // namespace tarvonel
