/*
 * Splits a typed quantity on its trailing code letters, checking the two-letter unit codes before
 * single letters.
 */
#include "orders/quantityentry.h"

namespace tarvonel {

bool QuantityEntry::isCodeLetter(const QString &letter)
{
    static const QString Codes = QStringLiteral("DMPTCUFNO");
    return letter.size() == 1 && Codes.contains(letter);
}

QuantityEntry QuantityEntry::split(const QString &typed)
{
    QuantityEntry entry;
    const QString q = typed.trimmed();
    const QString last = q.right(1).toUpper();
    const QString lastTwo = q.size() >= 2 ? q.right(2).toUpper() : QString();

    // Tested first because otherwise "3UT" ends in T and would become delivery code T with
    // quantity "3U".
    if (lastTwo == QLatin1String("UT") || lastTwo == QLatin1String("UD")) {
        entry.quantity = q.left(q.size() - 2);
        entry.dChar = QStringLiteral("U");
        entry.dChar2 = lastTwo.right(1);
    } else if (isCodeLetter(last)) {
        entry.quantity = q.left(q.size() - 1);
        entry.dChar = last;
        entry.dChar2 = lastTwo;
    } else {
        // The untrimmed text is kept when no code letter ends it.
        entry.quantity = typed;
    }
    return entry;
}

} // namespace tarvonel
