/*
 * Builds the column lists that the update copies for Inventory and Customer. It walks each local
 * table's fields in stored order up to a stop field and throws AppError SubscriptOutOfRange when a
 * list would go past Slots names.
 */
#include "exchange/updatefieldlists.h"

#include "platform/apperror.h"
#include "platform/db/database.h"

namespace tarvonel {

namespace {

void addSlot(QStringList &list, const QString &name, const QString &table)
{
    // The check comes before the append, so a list holds at most 120 names and the 121st throws.
    if (list.size() >= UpdateFieldLists::Slots)
        throw AppError(AppError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                       QStringLiteral("%1: more than %2 fields to copy").arg(table).arg(UpdateFieldLists::Slots));
    list << name;
}

} // namespace

UpdateFieldLists UpdateFieldLists::load(const db::Database &local, const SourceColumns &source)
{
    UpdateFieldLists lists;
    const QString inventory = QStringLiteral("Inventory");
    for (const db::FieldDef &f : local.fields(inventory)) {
        // A break, not a skip: every field after the stop is left out as well.
        if (f.name == QLatin1String("NACS") || f.name == QLatin1String("NACS_ID"))
            break;
        addSlot(lists.inventoryFields, f.name, inventory);
    }
    // A local table that keeps the field before its stop already lists it: a column named
    // twice would make the copy fail.
    const QString specialTaxUnits = QStringLiteral("SpecialTaxUnits");
    if (source.hasSpecialTaxUnits && !lists.inventoryFields.contains(specialTaxUnits, Qt::CaseInsensitive))
        addSlot(lists.inventoryFields, specialTaxUnits, inventory);

    const QString customer = QStringLiteral("Customer");
    for (const db::FieldDef &f : local.fields(customer)) {
        if (f.name == QLatin1String("C_StoreID"))
            break;
        // When the source lacks C_SalesTaxSelect, the walk stops there, which drops that field and
        // every later one.
        if (f.name == QLatin1String("C_SalesTaxSelect") && !source.hasSalesTaxSelect)
            break;
        addSlot(lists.customerFields, f.name, customer);
    }
    return lists;
}

} // namespace tarvonel
