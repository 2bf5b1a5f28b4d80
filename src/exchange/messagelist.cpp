/*
 * Builds message texts from lists: names cut to the first MaxNamed plus a count of the rest, and
 * non-empty notes joined as paragraphs.
 */
#include "exchange/messagelist.h"

namespace tarvonel {

QString MessageList::text(const QStringList &names)
{
    // Twelve names give the first ten, then " and 2 more".
    QString text = names.mid(0, MaxNamed).join(QStringLiteral(", "));
    if (names.size() > MaxNamed)
        text += QStringLiteral(" and %1 more").arg(names.size() - MaxNamed);
    return text;
}

QString MessageList::paragraphs(const QStringList &texts)
{
    QStringList shown;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            shown << text;
    }
    return shown.join(QStringLiteral("\r\n\r\n"));
}

} // namespace tarvonel
