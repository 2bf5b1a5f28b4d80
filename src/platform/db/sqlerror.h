#pragma once

#include <QString>
#include <sqlite3.h>

namespace tarvonel::db {

// Turns an SQLite result code into the program's error: 3260 locked, 3022 duplicate key,
// 3027 read-only, 3049 not a database, 3078 no such table, ... with SQLite's message
// and the statement or file it concerns.
[[noreturn]] void throwSqliteError(sqlite3 *db, int rc, const QString &context);

} // namespace tarvonel::db
