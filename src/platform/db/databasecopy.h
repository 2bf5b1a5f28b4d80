#pragma once

#include <QString>

namespace tarvonel::db {

// Copies a database file through SQLite's backup API, so the copy is consistent even while
// another connection has the file open. The copy is written under a temporary name in the
// target's folder and renamed when complete: the target never holds half a copy.
// Errors: the source is missing (53, "File not found"); the target's folder is missing (76,
// "Path not found"); the source is locked by another connection or a file cannot be written
// (70, "Permission denied"); anything else as the database engine reports it.
void copyDatabaseFile(const QString &source, const QString &target);

} // namespace tarvonel::db
