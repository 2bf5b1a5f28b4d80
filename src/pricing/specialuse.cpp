/*
 * Carries out SpecialUse::apply with one bound UPDATE that subtracts the quantity from the row's
 * Units_Limit.
 */
#include "pricing/specialuse.h"

#include "platform/db/database.h"

namespace tarvonel {

void SpecialUse::apply(db::Database &db) const
{
    db.execute("UPDATE Inventory_Specials SET Units_Limit = Units_Limit - ? WHERE rowid = ?", {quantity, rowId});
}

} // namespace tarvonel
