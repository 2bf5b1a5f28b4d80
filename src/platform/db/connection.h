#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QString>
#include <sqlite3.h>

namespace tarvonel::db {

// The open sqlite3 handle of one database file, shared by the Database and its recordsets:
// its mode, the transaction depth and the prepared statements kept for reuse.
struct Connection {
    Connection(sqlite3 *db, QString path, Database::Mode mode);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Finalizes the kept statements and closes the file (an open transaction is rolled back).
    void close();
    bool isOpen() const { return handle != nullptr; }
    // The handle, or error 3420 when the database was closed.
    sqlite3 *checkedHandle() const;

    // A kept statement for this text, or nullptr; the caller owns it until it gives it back.
    sqlite3_stmt *takeCached(const QString &sql);
    // Gives a statement back (reset and unbound) for reuse; finalizes it when one is already kept.
    void giveBack(const QString &sql, sqlite3_stmt *stmt);

    sqlite3 *handle = nullptr;
    QString path;
    Database::Mode mode = Database::Mode::Shared;
    int transactionDepth = 0;
    // An inner scope rolled back: the outermost scope cannot commit any more.
    bool transactionDoomed = false;

private:
    QHash<QString, sqlite3_stmt *> m_cache;
};

} // namespace tarvonel::db
