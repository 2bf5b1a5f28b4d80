/*
 * Manages the quick-entry scratch table through one database connection. The constructor opens the
 * local data database and, when the table lives in the scratch file, attaches that file;
 * qualifiedName then prefixes every statement with the schema that holds the table. setupTemp
 * empties the table, reLoad fills it from Inventory, and the typed-row queries read and clear what
 * was entered in Qty2. The static helpers split a typed entry into quantity and code letters,
 * decide whether a unit entry is refused, and build an item's vendor line.
 */
#include "orders/quickentrytable.h"

#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

namespace {

const QString TempAlias = QStringLiteral("tmp");
// The INSERT fills these columns by position from SourceColumns, so both lists must keep the same
// order and count of 11. The last two slots put Unit_Upcharge into Inventory_Counted and
// Unit_Price into Qty.
const QString TableColumns =
    QStringLiteral("Item_Number, Upc_Number, Description, Pack, Size, CaseCount, Sequence, Inventory_Onhand, "
                   "Vendor_ItemNumberAlpha, Inventory_Counted, Qty");
const QString SourceColumns = QStringLiteral(
    "Inventory.Item_Number, Inventory.Upc_Number, Inventory.Description, Inventory.Pack, Inventory.Size, "
    "Inventory.CaseCount, Inventory.Sequence, Inventory.Inventory_Onhand, Inventory.Vendor_ItemNumberAlpha, "
    "Inventory.Unit_Upcharge, Inventory.Unit_Price");
const QString CodeLetters = QStringLiteral("DMPTCUFNO");

} // namespace

QuickEntryTable::QuickEntryTable(const QString &localDatabasePath, Place place, const QString &tempDatabasePath)
    : m_db(db::Database::open(localDatabasePath))
    , m_place(place)
{
    if (place == Place::TempDatabase)
        m_db.attach(tempDatabasePath, TempAlias);
}

QString QuickEntryTable::qualifiedName() const
{
    // For example, this gives "tmp.Inventory_Tmp" with the scratch file attached and
    // "main.Inventory_Tmp" otherwise. reLoad always reads main.Inventory, so the source rows are
    // the same in either place.
    return (m_place == Place::TempDatabase ? TempAlias : QStringLiteral("main")) + QLatin1Char('.') + TableName;
}

void QuickEntryTable::setupTemp()
{
    m_db.execute(QStringLiteral("DELETE FROM ") + qualifiedName());
}

int QuickEntryTable::reLoad(const QuickEntryCriteria &criteria, bool alphabetic)
{
    QVariantList params;
    // whereClause gathers its bound values into params. The same list is then handed to execute
    // with the finished statement, so the values follow the placeholders in order.
    const QString where = criteria.whereClause(params);
    const QString order =
        alphabetic ? QStringLiteral(" ORDER BY Inventory.Description") : QStringLiteral(" ORDER BY Inventory.Sequence");
    QString select;
    if (criteria.historyCustomer) {
        // An item bought several times is listed once.
        select = QStringLiteral("SELECT DISTINCT ") + SourceColumns +
                 QStringLiteral(" FROM main.Inventory AS Inventory INNER JOIN main.Item_Tracking AS Item_Tracking "
                                "ON Inventory.Item_Number = Item_Tracking.Item_Number");
    } else {
        select = QStringLiteral("SELECT ") + SourceColumns + QStringLiteral(" FROM main.Inventory AS Inventory");
    }
    return m_db.execute(
        QStringLiteral("INSERT INTO %1 (%2) ").arg(qualifiedName(), TableColumns) + select + where + order, params);
}

QList<QuickEntryTable::TypedRow> QuickEntryTable::typedRows()
{
    QList<TypedRow> rows;
    // The test Qty2 <> '' also skips NULL, so a row cleared by clearTyped drops out of this list
    // and out of hasTypedRows. Sorting by rowid after Description keeps rows with equal
    // descriptions in a stable order.
    db::Recordset typed =
        m_db.openRecordset(QStringLiteral("SELECT rowid, Item_Number, Qty2, Description FROM %1 WHERE Qty2 <> '' "
                                          "ORDER BY Description, rowid")
                               .arg(qualifiedName()),
                           {}, true);
    for (; !typed.eof(); typed.moveNext())
        rows.append({typed.value(0).toLongLong(), conv::toLong(typed.value(1)), conv::toText(typed.value(2)),
                     conv::toText(typed.value(3))});
    return rows;
}

bool QuickEntryTable::hasTypedRows()
{
    // LIMIT 1 stops at the first match, and a null result is read as "no typed row".
    return !m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Qty2 <> '' LIMIT 1").arg(qualifiedName())).isNull();
}

void QuickEntryTable::clearTyped(qint64 rowId)
{
    m_db.execute(QStringLiteral("UPDATE %1 SET Qty2 = NULL WHERE rowid = ?").arg(qualifiedName()), {rowId});
}

QString QuickEntryTable::vendorLine(db::Database &db, const QVariant &itemNumber)
{
    db::Recordset row = db.openRecordset(
        QStringLiteral("SELECT Inventory.Item_Number, Vendor.Primary_Vendor, Vendor.V_Description, "
                       "Inventory.Vendor_ItemNumberAlpha FROM Inventory INNER JOIN Vendor "
                       "ON Inventory.Primary_Vendor = Vendor.Primary_Vendor WHERE Inventory.Item_Number = ?"),
        {itemNumber}, true);
    if (row.eof())
        return QStringLiteral("Vendor:  N/A");
    // Example: vendor description "X" with item code "A12" gives "Vendor:  X  | A12". A code of
    // blanks only is left off, while a kept code is appended untrimmed.
    QString text = QStringLiteral("Vendor:  ") + conv::toText(row.value(2));
    const QVariant alpha = row.value(3);
    if (!alpha.isNull() && !alpha.toString().trimmed().isEmpty())
        text += QStringLiteral("  | ") + alpha.toString();
    return text;
}

QuickEntryTable::Entry QuickEntryTable::splitEntry(const QString &typed)
{
    Entry entry;
    entry.dChar = typed.right(1).toUpper();
    entry.dChar2 = typed.right(2).toUpper();
    QString quantity;
    // Example: "12ut" gives quantity "12", dChar "U" and dChar2 "T". "5c" gives "5", "C" and "5C".
    // "7" matches no letter, so it keeps "7" with both codes empty.
    if (entry.dChar2 == QLatin1String("UT")) {
        quantity = typed.left(typed.size() - 2);
        entry.dChar = QStringLiteral("U");
        entry.dChar2 = QStringLiteral("T");
    } else if (!entry.dChar.isEmpty() && CodeLetters.contains(entry.dChar)) {
        quantity = typed.left(typed.size() - 1);
    } else {
        entry.dChar.clear();
        entry.dChar2.clear();
        quantity = typed;
    }
    entry.numeric = conv::isNumeric(quantity);
    entry.quantity = entry.numeric ? conv::toDouble(quantity) : 0.0;
    return entry;
}

bool QuickEntryTable::unitEntryRefused(bool unitVerify, const QString &typed, const QVariant &counted,
                                       const QVariant &unitPrice)
{
    // Only the last character is checked, so "12UT" ends in T and is never refused here. "5u" is
    // refused when counted and unitPrice both convert to 0.
    if (!unitVerify || typed.right(1).toUpper() != QLatin1String("U"))
        return false;
    return conv::toDouble(counted) == 0 && conv::toDouble(unitPrice) == 0;
}

} // namespace tarvonel
