/*
 * Copies a SQLite database file to a new path by opening the source read-only and a sibling file
 * named after the target plus ".partial" read-write, then running the backup API from one handle
 * to the other. When the backup succeeds, the partial file is renamed onto the target. Handle owns
 * each connection, so every exit, normal or thrown, closes it. The catch block removes the partial
 * file before rethrowing, so a failed copy leaves nothing beside the target. Lock and open
 * failures become AppError permission errors against whichever path was involved.
 */
#include "platform/db/databasecopy.h"

#include "platform/apperror.h"
#include "platform/db/busywait.h"
#include "platform/db/sqlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace tarvonel::db {

namespace {

// Closes a handle when the copy ends, however it ends.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

[[noreturn]] void permissionDenied(const QString &path)
{
    throw AppError(AppError::PermissionDenied, "Permission denied", path);
}

void openHandle(Handle &handle, const QString &path, int flags)
{
    // SQLITE_OPEN_EXRESCODE makes the return code extended, so the checks below mask it to its
    // primary code with 0xff; whatever handle was set is closed by Handle's destructor.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle.db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM)
            permissionDenied(path);
        throwSqliteError(handle.db, rc, path);
    }
}

} // namespace

void copyDatabaseFile(const QString &source, const QString &target)
{
    const QString from = QFileInfo(source).absoluteFilePath();
    const QString to = QFileInfo(target).absoluteFilePath();
    const QFileInfo sourceInfo(from);
    if (!sourceInfo.isFile())
        throw AppError(AppError::FileNotFoundRuntime, "File not found", from);
    const QString folder = QFileInfo(to).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw AppError(AppError::PathNotFound, "Path not found", folder);

    // Any partial file left by an earlier failed copy is removed first, so the backup starts from
    // an empty destination.
    const QString partial = to + ".partial";
    QFile::remove(partial);
    try {
        Handle src;
        openHandle(src, from, SQLITE_OPEN_READONLY);
        sqlite3_busy_timeout(src.db, BusyWaitMs);
        Handle dst;
        openHandle(dst, partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);

        sqlite3_backup *backup = sqlite3_backup_init(dst.db, "main", src.db, "main");
        if (!backup)
            throwSqliteError(dst.db, sqlite3_errcode(dst.db), partial);
        int rc = SQLITE_OK;
        do {
            rc = sqlite3_backup_step(backup, -1); // the whole file under one read lock
        } while (rc == SQLITE_OK);
        sqlite3_backup_finish(backup);
        // A loop that ended on anything but SQLITE_DONE throws here; permissionDenied and
        // throwSqliteError do not return, so no case falls through into the next.
        switch (rc & 0xff) {
        case SQLITE_DONE:
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            permissionDenied(from); // the file is in use
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            permissionDenied(partial);
        default:
            throwSqliteError(nullptr, rc, from);
        }
        // dst is closed explicitly so that a failure to close is reported before the rename;
        // clearing db keeps the destructor from closing the same handle again.
        const int closed = sqlite3_close(dst.db);
        dst.db = nullptr;
        if (closed != SQLITE_OK)
            permissionDenied(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // rename() replaces an existing target in one step.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(partial);
        permissionDenied(to);
    }
}

} // namespace tarvonel::db
