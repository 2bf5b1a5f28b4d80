#pragma once

#include <sqlite3.h>

namespace tarvonel::bench {

// A statement prepared straight through the SQLite C API; finalized when destroyed.
class RawStatement {
public:
    RawStatement(sqlite3 *db, const char *sql);
    ~RawStatement();
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    // Steps through every row, reading each column as a program reads its values; returns the rows.
    int readAll();
    // Reads each column of the row the statement stands on.
    void readRow();
    // Steps once; aborts the benchmark on an error. True while a row is available.
    bool step();
    void reset();

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace tarvonel::bench
