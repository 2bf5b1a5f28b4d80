#pragma once

#include <QString>
#include <QStringList>

namespace tarvonel {

namespace db {
class Database;
}

// The optional columns an update's source database may have.
struct SourceColumns {
    bool hasSalesTaxSelect = false;  // Customer.C_SalesTaxSelect
    bool hasSpecialTaxUnits = false; // Inventory.SpecialTaxUnits
};

// Reads the source of an update from the host (the host database or a downloaded update
// database) as untrusted input: opened read-only with trusted_schema off, and only real
// tables are read: a view or trigger that bears a table's name is refused.
namespace SourceDatabase {

// Opens the file read-only. Errors as Database::open (3024 missing, 3049 no database, ...).
db::Database open(const QString &path);
// Attaches the file read-only to db under alias and switches trusted_schema off on db.
void attach(db::Database &db, const QString &path, const QString &alias);

// The columns of table `table` of the schema `alias` ("main" for a source opened by open()),
// in stored order. A missing table is 3078; a name that is not a table there is refused (3078).
QStringList columns(db::Database &db, const QString &alias, const QString &table);

// The probe of the optional columns: exact names, letter case included.
SourceColumns probe(const QString &path);

} // namespace SourceDatabase
} // namespace tarvonel
