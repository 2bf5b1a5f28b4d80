/*
 * Reads every Price_Classes row in class order and turns each into one display line.
 */
#include "customers/priceclasslist.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

QStringList PriceClassList::read(db::Database &db)
{
    QStringList entries;
    db::Recordset rows = db.openRecordset(
        QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"), {}, true);
    for (; !rows.eof(); rows.moveNext())
        entries << conv::zeroPad(rows.value(QStringLiteral("Price_Class")), 3) + QStringLiteral(": ") +
                       conv::toText(rows.value(QStringLiteral("Class_Desc")));
    return entries;
}

} // namespace tarvonel
