#pragma once

#include "platform/db/fielddef.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace tarvonel::db {

class Recordset;
struct Connection;

// An open SQLite database file: SQL with bound parameters, recordsets, transactions,
// attached files and table definitions. Moves, never copies; closes when destroyed.
//
// Which way to read and write:
// - execute() and scalar(): one statement run once, or one value read (a count, a highest number).
// - Statement (statement.h): many rows read from first to last or one statement run many times
//   with new values; Reuse::Yes keeps it prepared on the connection for the next call. The fastest
//   way, for loops over many rows (the order file, the route upload, the grids' reads).
// - NamedColumns (namedcolumns.h): a Statement read by field name, for rows whose fields are
//   named by a list (a host table that may lack some of them).
// - Recordset (openRecordset, openSnapshot, openTable): a cursor moved by the user of a window, or
//   rows edited and added field by field, find and seek; holds row ids, not rows.
class Database {
public:
    enum class Mode { Shared, Exclusive, ReadOnly };

    // Opens an existing file; a missing file is error 3024 and nothing is created. A file that is
    // not a database (or is empty) is 3049; a file locked by another connection is 3260; a file
    // that cannot be written is 3051 unless the mode is ReadOnly. Exclusive holds a lock on the
    // file until it is closed, so that any other connection gets 3260.
    static Database open(const QString &path, Mode mode = Mode::Shared);
    // Creates a new empty database file (sample installation, fixtures); the program itself never does.
    // An existing file is error 3204.
    static Database create(const QString &path);

    Database();
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    ~Database();

    bool isOpen() const;
    void close();
    QString path() const;

    // Runs one statement; every value is bound to a "?" in order. Returns the rows changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs several statements of trusted SQL text with no parameters (schema scripts).
    void executeScript(const QString &sql);
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    qint64 lastInsertRowId() const;

    // A recordset over a SELECT. A plain one-table SELECT (no join, grouping or DISTINCT)
    // gives an updatable recordset that holds only row ids; anything else is a read-only snapshot.
    Recordset openRecordset(const QString &sql, const QVariantList &params = {}, bool readOnly = false);
    // A read-only recordset of a query's rows as they stand now, all read in one statement: for the
    // few rows of one order or one customer read from first to last, never for a large table.
    Recordset openSnapshot(const QString &sql, const QVariantList &params = {});
    // A table-type recordset over all rows of a table in stored order (for Seek on an index).
    Recordset openTable(const QString &table);

    // Transactions nest: inner scopes join the outermost (see Transaction). A rollback at any
    // depth undoes the whole transaction at once; what the outer scopes do afterwards is undone
    // too when they end, and the outermost commit() then throws instead of reporting success.
    // commit() or rollback() with no transaction is error 3034. An exclusive transaction takes the
    // write lock of every attached file at once (3260 when another connection holds one of them);
    // an inner scope joins the outermost whatever it asks for. The default transaction of a
    // writable file takes its write lock at once too (BEGIN IMMEDIATE), waiting the busy timeout
    // for another writer; only a read-only file's transactions are deferred.
    enum class Begin { Deferred, Exclusive };
    void beginTransaction(Begin begin = Begin::Deferred);
    void commit();
    void rollback();
    bool inTransaction() const;

    // Another file under an alias, so one statement reads both; the path is bound, never pasted.
    // A missing file is 3024 and is not created; the alias must be a valid identifier.
    void attach(const QString &path, const QString &alias);
    // The same, read-only: nothing can be written into the attached file through this database.
    void attachReadOnly(const QString &path, const QString &alias);
    void detach(const QString &alias);

    // Table definitions. hasTable/hasField compare names exactly, letter case included; the other
    // calls find a table, field or index without regard to case (an unknown one is 3265).
    // Text fields are declared COLLATE NOCASE. Indexes are single-field and named within their table.
    QStringList tableNames() const;
    bool hasTable(const QString &table) const;
    QList<FieldDef> fields(const QString &table) const;
    bool hasField(const QString &table, const QString &field) const;
    void createTable(const QString &table, const QList<FieldDef> &fields);
    void dropTable(const QString &table);
    void addField(const QString &table, const FieldDef &field);
    void deleteField(const QString &table, const QString &field);
    QList<IndexDef> indexes(const QString &table) const;
    // Every field of the table's unique indexes (several-field keys included), each once.
    QStringList uniqueKeyFields(const QString &table) const;
    void createIndex(const QString &table, const IndexDef &index);
    void deleteIndex(const QString &table, const QString &index);

    // Quotes an identifier after checking it holds no quote; throws 3075 otherwise.
    static QString quoteIdentifier(const QString &name);

    // A wildcard pattern as typed or stored as an SQLite LIKE pattern: `*` becomes `%`, `?`
    // becomes `_`, `[c]` is the character c taken literally, and a literal `%`, `_` or `\` is
    // escaped with `\`. `#` and character lists are taken literally. Bind the result and write the
    // condition as `field LIKE ? ESCAPE '\'` (SQLite's LIKE ignores the case of ASCII letters).
    static QString likePattern(const QString &wildcardPattern);
    // Text to be matched literally inside a LIKE pattern (escapes `%`, `_` and `\` with `\`):
    // `likeLiteral(typed) + "%"` with `ESCAPE '\'` is "starts with the typed text".
    static QString likeLiteral(const QString &text);

    std::shared_ptr<Connection> connection() const { return m_conn; }

    // Ends the shared read of an open ReadScope on this connection; its later reads lock as usual.
    void endReads();

private:
    explicit Database(std::shared_ptr<Connection> conn);
    std::shared_ptr<Connection> m_conn;
};

// A transaction scope: rolls back unless commit() was called. Scopes nest by joining the outermost.
class Transaction {
public:
    explicit Transaction(Database &db, Database::Begin begin = Database::Begin::Deferred);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// A scope of reads: the statements that read while it lives share one read transaction, so the
// file is locked once for all of them (not once per statement) and they see one state of it.
// Anything else (a statement that writes, a transaction begun, a file attached) ends the shared
// read first and runs as it would without the scope; so does a scope opened inside a transaction.
// While the shared read is open no other connection can write the file: keep a scope to reads that
// run straight through, and end it (Database::endReads) before anything waits on the salesperson.
class ReadScope {
public:
    explicit ReadScope(Database &db);
    ~ReadScope();
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

private:
    std::shared_ptr<Connection> m_conn;
    bool m_began = false;
};

} // namespace tarvonel::db
