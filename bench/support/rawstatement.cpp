/*
 * Wraps one prepared statement. step advances it and ends the process on any error, and readRow
 * touches each column of the current row. readAll steps to the end, reading every row, then resets
 * the statement so it can run again.
 */
#include "support/rawstatement.h"

#include <cstdio>
#include <cstdlib>

namespace tarvonel::bench {

RawStatement::RawStatement(sqlite3 *db, const char *sql)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

RawStatement::~RawStatement()
{
    // The statement is finalized only when the wrapper is destroyed.
    sqlite3_finalize(m_stmt);
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_sql(m_stmt), sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        std::exit(1);
    }
    return false;
}

void RawStatement::reset()
{
    sqlite3_reset(m_stmt);
}

void RawStatement::readRow()
{
    // Values are summed into a volatile sink so the column reads cannot be optimized away; NULL
    // columns are skipped.
    volatile long long sink = 0;
    for (int i = 0, n = sqlite3_column_count(m_stmt); i < n; ++i) {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            sink = sink + sqlite3_column_int64(m_stmt, i);
            break;
        case SQLITE_FLOAT:
            sink = sink + (long long)sqlite3_column_double(m_stmt, i);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            // For text and blobs only the byte count is read, which still makes SQLite produce the
            // value.
            sink = sink + sqlite3_column_bytes(m_stmt, i);
            break;
        default:
            break;
        }
    }
}

int RawStatement::readAll()
{
    int rows = 0;
    while (step()) {
        ++rows;
        readRow();
    }
    // Reset after the last row so the next readAll starts over; the bindings are left as they are.
    reset();
    return rows;
}

} // namespace tarvonel::bench
