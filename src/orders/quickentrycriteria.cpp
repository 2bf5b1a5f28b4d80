/*
 * Holds the quick-entry selection and turns it into a WHERE clause with positional parameters;
 * each term's "?" matches the value appended to params in the same order, so terms and values must
 * be added together.
 */
#include "orders/quickentrycriteria.h"

#include <QStringList>

namespace tarvonel {

QuickEntryCriteria QuickEntryCriteria::selection(qint32 classLow, qint32 classHigh, qint32 catLow, qint32 catHigh,
                                                 qint32 vendor)
{
    QuickEntryCriteria c;
    c.classLow = classLow;
    c.classHigh = classHigh;
    c.catLow = catLow;
    c.catHigh = catHigh;
    c.vendor = vendor;
    return c;
}

QuickEntryCriteria QuickEntryCriteria::historyOnly()
{
    // historyCustomer stays unset here; unless the caller sets it, whereClause adds no customer
    // term.
    return QuickEntryCriteria{};
}

QString QuickEntryCriteria::whereClause(QVariantList &params) const
{
    QStringList terms;
    if (classLow) {
        terms << QStringLiteral("Inventory.Price_Class >= ?");
        params << *classLow;
    }
    if (classHigh) {
        terms << QStringLiteral("Inventory.Price_Class <= ?");
        params << *classHigh;
    }
    // The category range is always added, so the clause is never a bare " WHERE ".
    terms << QStringLiteral("Inventory.Sales_Category >= ?") << QStringLiteral("Inventory.Sales_Category <= ?");
    params << catLow << catHigh;
    if (vendor != -1) {
        terms << QStringLiteral("Inventory.Primary_Vendor = ?");
        params << vendor;
    }
    // This term names Item_Tracking, so the query using the clause must join that table.
    if (historyCustomer) {
        terms << QStringLiteral("Item_Tracking.C_Number = ?");
        params << *historyCustomer;
    }
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

} // namespace tarvonel
