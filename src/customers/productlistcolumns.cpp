/*
 * Reads the column mask from the first Settings row and combines it with point-of-sale mode and
 * cost permission into one show flag per column.
 */
#include "customers/productlistcolumns.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

QString ProductListColumns::maskOf(const QVariant &text06)
{
    const QString text = conv::toText(text06);
    // A Text06 of 21 characters or fewer gives "00", which is too short for visible to act on.
    return text.size() > 21 ? text.mid(21) : QStringLiteral("00");
}

QString ProductListColumns::readMask(db::Database &db)
{
    db::Recordset settings =
        db.openRecordset(QStringLiteral("SELECT Text06 FROM Settings ORDER BY rowid LIMIT 1"), {}, true);
    return maskOf(settings.eof() ? QVariant() : settings.value(0));
}

ProductListColumns::Visible ProductListColumns::visible(const QString &mask, bool posMode, bool viewCost)
{
    Visible shown;
    shown.fill(true);
    // Point-of-sale mode ignores the mask; the cost rule below still applies.
    if (posMode) {
        for (int c = Price1; c < Count; ++c)
            shown[c] = false;
    } else if (mask.size() > 11) {
        // Only the first Count (12) characters are read, and the size check above keeps mask.at in
        // range.
        for (int c = 0; c < Count; ++c)
            if (mask.at(c) == QLatin1Char('0'))
                shown[c] = false;
    }
    if (!viewCost)
        shown[BaseCost] = shown[NetCost] = false;
    return shown;
}

} // namespace tarvonel
