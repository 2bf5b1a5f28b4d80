#pragma once

#include <QtGlobal>

namespace tarvonel {

namespace db {
class Database;
}

// The remaining units of a limited special that a stored line takes: which Inventory_Specials
// row and by how much. Pricing only reports it; the caller applies it in the transaction that
// stores the line, so a line that is not stored takes nothing.
struct SpecialUse {
    qint64 rowId = 0; // the row id of the Inventory_Specials row
    qint64 itemNumber = 0;
    double quantity = 0; // Units_Limit goes down by this (up for a credit)

    // Lowers Units_Limit of the row by the quantity (also for an unlimited special, whose
    // Units_Limit is not read). A row that is gone by now is left alone.
    void apply(db::Database &db) const;
};

} // namespace tarvonel
