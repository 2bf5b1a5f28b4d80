/*
 * Loads a customer's first cust_shipto row and writes back only the address fields whose text
 * changed. load keeps the row's rowid and its texts in fields() order. save compares the new texts
 * against those, updates by rowid inside a transaction, and after the commit adopts the new texts
 * as the loaded ones.
 */
#include "customers/billtoaddress.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

const QList<BillToAddress::Field> &BillToAddress::fields()
{
    // The list is built once. Its order fixes the index of each text in values() and in the texts
    // passed to save.
    static const QList<Field> list{{QStringLiteral("C_name"), 30},    {QStringLiteral("C_Coname"), 25},
                                   {QStringLiteral("C_Address"), 25}, {QStringLiteral("C_city"), 25},
                                   {QStringLiteral("C_state"), 2},    {QStringLiteral("C_zip"), 10}};
    return list;
}

bool BillToAddress::load(db::Database &db, const QVariant &customerNumber)
{
    // The state is reset first, so a customer with no row leaves found() false and no stale texts.
    m_rowId = -1;
    m_values.clear();
    QStringList names;
    for (const Field &f : fields())
        names << f.name;
    // The customer number is bound as a parameter. Ordering by rowid makes "first row" the oldest
    // stored one.
    db::Recordset row =
        db.openRecordset(QStringLiteral("SELECT rowid AS RowKey, %1 FROM cust_shipto WHERE c_number = ? "
                                        "ORDER BY rowid")
                             .arg(names.join(QStringLiteral(", "))),
                         {customerNumber}, true);
    if (row.eof())
        return false;
    // Column 0 is RowKey, the rowid that save later updates by.
    m_rowId = row.value(0).toLongLong();
    for (const Field &f : fields())
        m_values << conv::toText(row.value(f.name));
    return true;
}

int BillToAddress::save(db::Database &db, const QStringList &texts)
{
    if (!found())
        return 0;
    QStringList sets;
    QVariantList params;
    // The loop stops at the shorter of the two lists. Given three texts, only name, care-of name
    // and address are compared; the other fields are left unchanged.
    for (int i = 0; i < fields().size() && i < texts.size(); ++i) {
        if (texts[i] == m_values[i])
            continue;
        sets << db::Database::quoteIdentifier(fields()[i].name) + QStringLiteral(" = ?");
        // An emptied box clears the field: Null is stored, not empty text.
        params << (texts[i].isEmpty() ? QVariant() : QVariant(texts[i]));
    }
    // When nothing differs, no transaction is opened and 0 is returned.
    if (sets.isEmpty())
        return 0;
    params << m_rowId;
    db::Transaction transaction(db);
    const int changed = db.execute(
        QStringLiteral("UPDATE cust_shipto SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), params);
    // Exactly one row must change; 0 means the row is gone since load. The throw comes before
    // commit(), so m_values keep the loaded texts.
    if (changed != 1)
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("cust_shipto"));
    transaction.commit();
    // The loaded texts are updated only after the commit. Changing the name and the city returns
    // 2.
    for (int i = 0; i < fields().size() && i < texts.size(); ++i)
        m_values[i] = texts[i];
    return int(sets.size());
}

} // namespace tarvonel
