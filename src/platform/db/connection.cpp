#include "platform/db/connection.h"

#include "platform/apperror.h"

namespace tarvonel::db {

Connection::Connection(sqlite3 *db, QString path_, Database::Mode mode_)
    : handle(db), path(std::move(path_)), mode(mode_)
{
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
    if (handle) {
        // close_v2 defers the close until a statement still in use is finalized.
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    transactionDepth = 0;
    transactionDoomed = false;
}

sqlite3 *Connection::checkedHandle() const
{
    if (!handle)
        throw AppError(3420, "Object invalid or no longer set: the database is closed.", path);
    return handle;
}

sqlite3_stmt *Connection::takeCached(const QString &sql)
{
    return m_cache.take(sql);
}

void Connection::giveBack(const QString &sql, sqlite3_stmt *stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A small bound: recordsets reuse a handful of texts each; one-off statements are not worth keeping.
    if (!handle || m_cache.contains(sql) || m_cache.size() >= 64)
        sqlite3_finalize(stmt);
    else
        m_cache.insert(sql, stmt);
}

} // namespace tarvonel::db
