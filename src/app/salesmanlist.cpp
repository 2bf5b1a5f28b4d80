/*
 * Loads every Salesman row in S_Number order as a number plus "number : description" text. It also
 * picks the list position of the current salesperson.
 */
#include "app/salesmanlist.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

QList<SalesmanList::Entry> SalesmanList::load(const QString &localDatabasePath)
{
    db::Database local = db::Database::open(localDatabasePath, db::Database::Mode::ReadOnly);
    db::Recordset rs = local.openRecordset("SELECT * FROM Salesman ORDER BY S_Number", {}, true);
    QList<Entry> entries;
    for (; !rs.eof(); rs.moveNext()) {
        Entry e;
        e.number = qint32(conv::toLong(rs.value("S_Number")));
        e.text = conv::toText(rs.value("S_Number")) + " : " + conv::toText(rs.value("S_Desc"));
        entries.append(e);
    }
    return entries;
}

int SalesmanList::preselect(const QList<Entry> &entries, qint32 salesmanNumber)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].number == salesmanNumber)
            return i;
    }
    // For example, number 7 with entries [3, 5] gives 0, the first entry; an empty list gives -1.
    return entries.isEmpty() ? -1 : 0;
}

} // namespace tarvonel
