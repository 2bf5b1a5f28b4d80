/*
 * Builds a line's promotion list from the open-promotion rows: either one disabled "N/A" entry, or
 * "None" followed by the matching promotions. Entries, numbers and texts stay parallel by index.
 */
#include "orders/promotionchoice.h"

#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

PromotionChoice PromotionChoice::build(db::Recordset &openPromos, qint32 promoCode, qint32 salesCategory,
                                       qint64 promoNumber)
{
    PromotionChoice choice;
    // promoCode 3 gives "N/A" even when promotions are open.
    const bool none = openPromos.recordCount() == 0 || promoCode == 3;
    if (none) {
        choice.entries << QStringLiteral("N/A");
        choice.numbers << 0;
        choice.texts << QString();
        choice.enabled = false;
        return choice;
    }
    choice.entries << QStringLiteral("None");
    choice.numbers << 0;
    choice.texts << QString();
    // The cursor is rewound first, so its earlier position does not matter, and it is left at eof.
    for (openPromos.moveFirst(); !openPromos.eof(); openPromos.moveNext()) {
        if (conv::toLong(openPromos.value(QStringLiteral("Promo_Category"))) != salesCategory)
            continue;
        const QVariant number = openPromos.value(QStringLiteral("Item_Number"));
        const QString text = conv::toText(openPromos.value(QStringLiteral("OpenPromotion")));
        choice.entries << conv::zeroPad(number, 6) + QStringLiteral(": ") + text;
        choice.numbers << conv::toLong(number);
        choice.texts << text;
        // A promoNumber of 0 never selects, leaving "None" at index 0; if a number appears twice,
        // the later row wins.
        if (promoNumber != 0 && conv::toLong(number) == promoNumber)
            choice.selected = int(choice.entries.size()) - 1;
    }
    return choice;
}

} // namespace tarvonel
