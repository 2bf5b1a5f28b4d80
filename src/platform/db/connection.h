#pragma once

#include "platform/db/database.h"
#include "platform/db/fielddef.h"
#include "platform/db/schemareader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <vector>

// SQLite's handles, declared here so that its C API stays inside the db layer's sources.
struct sqlite3;
struct sqlite3_stmt;

namespace tarvonel::db {

// What a connection's files held at one moment, cheap to take: rows read under one stamp are still
// what the files hold while the stamp stays the same. It changes when this connection writes,
// rolls back or attaches a file, and when any connection commits to one of the files.
struct DataStamp {
    quint64 generation = 0;
    std::vector<quint32> changeCounters; // each file's change counter, in schema order
    bool usable = false;                 // false where a file's commits cannot be seen this way (WAL)

    bool operator==(const DataStamp &other) const = default;
};

// What a statement's result columns are: names, where they come from, declared types.
struct ColumnInfo {
    QStringList names;
    QHash<QString, int> byName; // lower-case name -> the first column of that name
    QStringList originTables;
    QStringList originNames;
    QStringList declaredTypes;
    int prepare = 0; // the statement's re-prepare count when they were read
};

// A prepared statement kept for reuse with what was learnt about its columns.
struct CachedStatement {
    sqlite3_stmt *stmt = nullptr;
    std::vector<char> kinds;                   // Statement's column kinds, filled as they are first needed
    int kindsPrepare = 0;                      // the statement's re-prepare count when they were learnt
    std::shared_ptr<const ColumnInfo> columns; // read when first asked for
};

// The open sqlite3 handle of one database file, shared by the Database and its recordsets:
// its mode, the transaction depth, the prepared statements kept for reuse and the table
// definitions read so far.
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

    // The most statements kept for reuse; past it the one used longest ago is finalized.
    static constexpr int MaxKeptStatements = 256;

    // A kept statement for this text (stmt nullptr when there is none); the caller owns it until
    // it gives it back.
    CachedStatement takeCached(const QString &sql);
    // Gives a statement back (reset and unbound) for reuse; finalizes it when one is already kept.
    void giveBack(const QString &sql, CachedStatement statement);
    int keptStatements() const { return int(m_cache.size()); }

    // The stamp of the files as they are now. Reads each file's header without a lock: a commit
    // that has finished is always seen; one still being written may not be, and is seen next time.
    DataStamp dataStamp() const;
    // Something may have changed what the files hold (this connection wrote or rolled back).
    void changed() { ++generation; }

    // The fields of a table as SchemaReader reads them, kept until the schema of any file changes.
    const QList<FieldDef> &tableFields(const QString &table);
    // Whether a table of that name (in that file, or in any when the schema is empty) is an ordinary
    // table with row ids, kept the same way.
    bool isRowidTable(const QString &table, const QString &schema);
    // The indexes of a table as SchemaReader reads them, kept the same way.
    const QList<SchemaReader::Index> &tableIndexes(const QString &table);

    sqlite3 *handle = nullptr;
    QString path;
    Database::Mode mode = Database::Mode::Shared;
    int transactionDepth = 0;
    // An inner scope rolled back: the outermost scope cannot commit any more.
    bool transactionDoomed = false;

    quint64 generation = 0;

    // A ReadScope's read transaction is open on this connection.
    bool readScopeOpen = false;
    // Ends the open read transaction of a ReadScope, if any.
    void endReadScope();

private:
    // Every file's schema version, read with one statement each.
    std::vector<qint64> schemaVersions();
    // Drops the table definitions read so far when a schema has changed since.
    void checkSchemas();

    // The kept statements, and their texts from the one given back last to the one given back first.
    struct Kept {
        CachedStatement statement;
        std::list<QString>::iterator use;
    };
    QHash<QString, Kept> m_cache;
    std::list<QString> m_uses;
    QHash<QString, QList<FieldDef>> m_fields; // lower-case table name -> fields
    QHash<QString, QList<SchemaReader::Index>> m_indexes;
    QHash<QString, bool> m_rowidTables;   // lower-case "schema.table" -> is a table with row ids
    std::vector<qint64> m_fieldsVersions; // the schema versions they were read under
};

} // namespace tarvonel::db
