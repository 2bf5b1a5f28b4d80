#include "exchange/orderfilename.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tarvonel {

QString OrderFileName::nextSecond(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^(.*\\.)(\\d{8})\\.(\\d{6})(\\.rmt)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return {};
    // Counted on the clock face, not in the local time zone: no name is skipped or met twice.
    const QDateTime when(QDate::fromString(m.captured(2), QStringLiteral("yyyyMMdd")),
                         QTime::fromString(m.captured(3), QStringLiteral("HHmmss")), Qt::UTC);
    if (!when.isValid())
        return {};
    const QDateTime next = when.addSecs(1);
    return m.captured(1) + next.toString(QStringLiteral("yyyyMMdd")) + '.' + next.toString(QStringLiteral("HHmmss")) +
           m.captured(4);
}

} // namespace tarvonel
