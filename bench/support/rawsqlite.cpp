/*
 * Opens an existing database for reading and writing through the C API. Any failure to open it or
 * to run SQL prints the message and ends the process with status 1.
 */
#include "support/rawsqlite.h"

#include <cstdio>
#include <cstdlib>

namespace tarvonel::bench {

RawSqlite::RawSqlite(const QString &path)
{
    // There is no create flag, so a missing file fails here.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), sqlite3_errmsg(m_db));
        std::exit(1);
    }
    // A 1000 ms busy wait and the rollback journal are set right after opening, before any
    // statement runs.
    sqlite3_busy_timeout(m_db, 1000);
    exec("PRAGMA journal_mode = DELETE");
}

RawSqlite::~RawSqlite()
{
    sqlite3_close_v2(m_db);
}

void RawSqlite::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, message ? message : "error");
        std::exit(1);
    }
}

} // namespace tarvonel::bench
