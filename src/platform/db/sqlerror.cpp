/*
 * Turns a failed SQLite call into a thrown AppError. The error number comes from the primary
 * result code, from the extended code for constraint failures, and, for a plain SQLITE_ERROR, from
 * the wording of SQLite's message. Most errors carry SQLite's message, along with the context that
 * names the statement or file.
 */
#include "platform/db/sqlerror.h"

#include "platform/apperror.h"

#include <sqlite3.h>

namespace tarvonel::db {

namespace {

// Classifies by the start or end of SQLite's English message. For example, "table t already
// exists" gives TableExists and "index i already exists" gives IndexExists. Any wording not listed
// falls back to Generic.
int numberForMessage(const QString &message)
{
    if (message.startsWith("no such table"))
        return AppError::TableNotFound;
    if (message.startsWith("table ") && message.endsWith("already exists"))
        return AppError::TableExists;
    if (message.startsWith("duplicate column name"))
        return AppError::FieldExists;
    if (message.startsWith("index ") && message.endsWith("already exists"))
        return AppError::IndexExists;
    if (message.startsWith("no such column"))
        return AppError::ItemNotFound;
    // contains() rather than startsWith(), because SQLite phrases it as 'near "X": syntax error'.
    if (message.contains("syntax error") || message.startsWith("incomplete input") ||
        message.startsWith("unrecognized token"))
        return AppError::SyntaxError;
    return AppError::Generic;
}

} // namespace

void throwSqliteError(sqlite3 *db, int rc, const QString &context)
{
    // The connection's message belongs to the last call; the code passed in is the one that failed.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Without a connection, the extended code is rc itself, so constraint kinds can be told apart
    // only if the caller passed an extended code.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // Masking with 0xff reduces an extended code to its primary one, so SQLITE_BUSY_SNAPSHOT lands
    // in the SQLITE_BUSY case and each family needs only one case.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw AppError(AppError::Locked,
                       "Could not use the database; it is currently locked by another user or program.", context);
    case SQLITE_CONSTRAINT:
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY ||
            extended == SQLITE_CONSTRAINT_ROWID)
            throw AppError(AppError::DuplicateKey,
                           "The change was not made because it would create a duplicate value in a unique index "
                           "or primary key (" +
                               message + ").",
                           context);
        if (extended == SQLITE_CONSTRAINT_NOTNULL)
            throw AppError(AppError::RequiredFieldNull, "A required field cannot be Null (" + message + ").", context);
        // Any other constraint kind, such as CHECK or FOREIGN KEY, is Generic and carries SQLite's
        // own text.
        throw AppError(AppError::Generic, message, context);
    case SQLITE_READONLY:
        throw AppError(AppError::ReadOnly, "Cannot update. The database or object is read-only.", context);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw AppError(AppError::NotADatabase, "The file is not a database or it is damaged.", context);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw AppError(AppError::CannotOpenFile,
                       "The file cannot be opened: it is in use or you lack permission (" + message + ").", context);
    case SQLITE_ERROR:
        // A plain SQLITE_ERROR covers many causes, so the message text chooses the number.
        throw AppError(numberForMessage(message), message, context);
    default:
        throw AppError(AppError::Generic, message, context);
    }
}

} // namespace tarvonel::db
