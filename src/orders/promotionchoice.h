#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvonel {

namespace db {
class Recordset;
}

// The promotion choice of an order line: the single entry "N/A" for a kit or when no promotion
// is open; otherwise "None" and the open promotions of the line's sales category, each as its
// number (six digits) and text, with the line's own promotion selected.
struct PromotionChoice {
    QStringList entries;
    QList<qint64> numbers; // the promotion number of each entry; 0 for "None" and "N/A"
    QStringList texts;     // the OpenPromotion text of each entry; "" for "None" and "N/A"
    int selected = 0;
    bool enabled = true;

    // openPromos: the Inventory_OpenPromo rows (Item_Number, Promo_Category, OpenPromotion), in
    // table order; its cursor is moved.
    static PromotionChoice build(db::Recordset &openPromos, qint32 promoCode, qint32 salesCategory, qint64 promoNumber);

    // True when the entry names an open promotion (not "None" or "N/A").
    bool isPromotion(int entry) const { return entry >= 0 && entry < numbers.size() && numbers[entry] != 0; }
};

} // namespace tarvonel
