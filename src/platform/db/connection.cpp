/*
 * Wraps one SQLite handle with a bounded cache of prepared statements, per-table schema caches and
 * a stamp of the files' state. Statements are borrowed with takeCached and handed back with
 * giveBack, which resets them and evicts the one used longest ago once the cache is full. The
 * field, index and rowid-table lookups are keyed by lower-cased name and are dropped whenever the
 * schema_version list of the attached schemas changes. dataStamp reads each file's commit counter
 * from its header, and changed() is called on close and on every rollback.
 */
#include "platform/db/connection.h"

#include "platform/apperror.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

namespace tarvonel::db {

Connection::Connection(sqlite3 *db, QString path_, Database::Mode mode_)
    : handle(db)
    , path(std::move(path_))
    , mode(mode_)
{
    // The hook holds this pointer, so close removes it before the handle goes away.
    if (handle) {
        // Every rollback, however it comes (a statement, a failed commit, SQLite on its own),
        // may take back rows that were read.
        sqlite3_rollback_hook(
            handle, [](void *conn) { static_cast<Connection *>(conn)->changed(); }, this);
    }
}

Connection::~Connection()
{
    close();
}

void Connection::endReadScope()
{
    if (!readScopeOpen)
        return;
    readScopeOpen = false;
    // Only reads ran in it: committing ends it and cannot lose anything.
    if (handle && !sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

void Connection::close()
{
    // All kept statements are finalized before the handle is closed, and the schema caches are
    // dropped along with them.
    readScopeOpen = false;
    for (const Kept &kept : std::as_const(m_cache))
        sqlite3_finalize(kept.statement.stmt);
    m_cache.clear();
    m_uses.clear();
    m_fields.clear();
    m_indexes.clear();
    m_rowidTables.clear();
    if (handle) {
        // Removed first, because close_v2 may leave the handle alive after this object is gone.
        sqlite3_rollback_hook(handle, nullptr, nullptr);
        // close_v2 defers the close until a statement still in use is finalized.
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    // The transaction state is reset and changed() is signalled, since rows read before the close
    // no longer stand.
    transactionDepth = 0;
    transactionDoomed = false;
    changed();
}

sqlite3 *Connection::checkedHandle() const
{
    if (!handle)
        throw AppError(AppError::ObjectClosed, "Object invalid or no longer set: the database is closed.", path);
    return handle;
}

CachedStatement Connection::takeCached(const QString &sql)
{
    // Returns an empty statement when none is kept for this text, which includes the time while
    // another user holds it; a statement taken out is removed from both the cache and the use
    // order.
    auto found = m_cache.find(sql);
    if (found == m_cache.end())
        return {};
    CachedStatement statement = std::move(found->statement);
    m_uses.erase(found->use);
    m_cache.erase(found);
    return statement;
}

void Connection::giveBack(const QString &sql, CachedStatement statement)
{
    // Reset and cleared so that the next user starts from the first row with no stale parameters
    // bound.
    sqlite3_reset(statement.stmt);
    sqlite3_clear_bindings(statement.stmt);
    // A closed connection keeps nothing, and the cache holds only one statement per text, so a
    // second copy handed back is finalized.
    if (!handle || m_cache.contains(sql)) {
        sqlite3_finalize(statement.stmt);
        return;
    }
    // Bounded: the statement used longest ago makes room (a one-off text soon leaves again).
    if (m_cache.size() >= MaxKeptStatements) {
        // The back of m_uses is the text used longest ago.
        auto oldest = m_cache.find(m_uses.back());
        sqlite3_finalize(oldest->statement.stmt);
        m_cache.erase(oldest);
        m_uses.pop_back();
    }
    m_uses.push_front(sql);
    // The stored position lets takeCached drop the text from the use order without searching for
    // it.
    m_cache.insert(sql, Kept{std::move(statement), m_uses.begin()});
}

DataStamp Connection::dataStamp() const
{
    DataStamp stamp;
    stamp.generation = generation;
    stamp.usable = handle != nullptr;
    // The schemas are walked by index (main, temp and any attached) until sqlite3_db_name returns
    // null.
    for (int i = 0; handle; ++i) {
        const char *schema = sqlite3_db_name(handle, i);
        if (!schema)
            break;
        sqlite3_file *file = nullptr;
        if (sqlite3_file_control(handle, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
            !file->pMethods) {
            stamp.changeCounters.push_back(0); // no file (yet): only this connection writes there
            continue;
        }
        // The header: bytes 18 and 19 are 2 in WAL mode; 24 to 27 count the commits (big-endian).
        unsigned char header[28] = {};
        // The header is read straight from the file through its VFS methods, not through SQL.
        const int rc = file->pMethods->xRead(file, header, sizeof header, 0);
        if (rc == SQLITE_IOERR_SHORT_READ) {
            stamp.changeCounters.push_back(0); // an empty file
            continue;
        }
        // In WAL mode a commit need not change the counter, so the stamp is marked unusable and
        // the walk stops.
        if (rc != SQLITE_OK || header[18] == 2 || header[19] == 2) {
            stamp.usable = false;
            break;
        }
        // For example, counter bytes 00 00 01 02 give 258.
        stamp.changeCounters.push_back(quint32(header[24]) << 24 | quint32(header[25]) << 16 |
                                       quint32(header[26]) << 8 | quint32(header[27]));
    }
    return stamp;
}

std::vector<qint64> Connection::schemaVersions()
{
    std::vector<qint64> versions;
    for (int i = 0; handle; ++i) {
        const char *schema = sqlite3_db_name(handle, i);
        if (!schema)
            break;
        Statement st(*this, "PRAGMA " + Database::quoteIdentifier(QString::fromUtf8(schema)) + ".schema_version", {},
                     Statement::Reuse::Yes);
        versions.push_back(st.step() ? st.value(0).toLongLong() : -1);
    }
    return versions;
}

void Connection::checkSchemas()
{
    const std::vector<qint64> versions = schemaVersions();
    // The whole list is compared, so attaching or detaching a database also clears the caches.
    if (versions != m_fieldsVersions) {
        m_fields.clear();
        m_indexes.clear();
        m_rowidTables.clear();
        m_fieldsVersions = versions;
    }
}

const QList<SchemaReader::Index> &Connection::tableIndexes(const QString &table)
{
    checkSchemas();
    // The key is lower-cased, so "Orders" and "orders" share one entry.
    const QString key = table.toLower();
    auto found = m_indexes.find(key);
    if (found == m_indexes.end())
        found = m_indexes.insert(key, SchemaReader(*this).indexes(table));
    // The reference points into the cache, which the next schema change clears.
    return *found;
}

bool Connection::isRowidTable(const QString &table, const QString &schema)
{
    checkSchemas();
    // The schema is part of the key; an empty schema matches a table of that name in any schema.
    const QString key = schema.toLower() + QLatin1Char('.') + table.toLower();
    auto found = m_rowidTables.constFind(key);
    if (found != m_rowidTables.constEnd())
        return *found;
    Statement st(*this,
                 "SELECT count(*) FROM pragma_table_list WHERE name = ? COLLATE NOCASE AND type = 'table' "
                 "AND wr = 0 AND (? = '' OR schema = ? COLLATE NOCASE)",
                 {table, schema, schema}, Statement::Reuse::Yes);
    // wr = 0 counts only tables with a rowid, and a false answer is cached too.
    const bool rowid = st.step() && st.value(0).toInt() > 0;
    m_rowidTables.insert(key, rowid);
    return rowid;
}

const QList<FieldDef> &Connection::tableFields(const QString &table)
{
    checkSchemas();
    const QString key = table.toLower();
    auto found = m_fields.find(key);
    if (found == m_fields.end())
        found = m_fields.insert(key, SchemaReader(*this).fields(table));
    return *found;
}

} // namespace tarvonel::db
