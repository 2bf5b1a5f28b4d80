#pragma once

#include "exchange/sourcedatabase.h"

#include <QStringList>

namespace tarvonel {

namespace db {
class Database;
}

// The column lists of the update's copies of Inventory and Customer, read from the local
// tables in their stored order: Inventory up to its first NACS or NACS_ID field, with
// SpecialTaxUnits added when the source has it; Customer up to C_StoreID, and up to
// C_SalesTaxSelect unless the source has it. Names compare exactly.
struct UpdateFieldLists {
    static constexpr int Slots = 120; // names a list can hold

    QStringList inventoryFields;
    QStringList customerFields;

    // Reads both lists from the local database. More than 120 names is error 9.
    static UpdateFieldLists load(const db::Database &local, const SourceColumns &source);
};

} // namespace tarvonel
