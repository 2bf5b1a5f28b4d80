#pragma once

#include <QString>
#include <sqlite3.h>

namespace tarvonel::bench {

// A database file opened straight through the SQLite C API, with the settings the program's own
// connections use (rollback journal, the same busy wait): what floors are measured on.
class RawSqlite {
public:
    explicit RawSqlite(const QString &path);
    ~RawSqlite();
    RawSqlite(const RawSqlite &) = delete;
    RawSqlite &operator=(const RawSqlite &) = delete;

    sqlite3 *handle() const { return m_db; }
    // Runs trusted SQL text; aborts the benchmark on an error.
    void exec(const char *sql);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace tarvonel::bench
