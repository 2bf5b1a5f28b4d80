#include "platform/db/database.h"

#include "platform/apperror.h"
#include "platform/db/busywait.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetimpl.h"
#include "platform/db/schemareader.h"
#include "platform/db/sqlerror.h"
#include "platform/db/statement.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace tarvonel::db {

namespace {

void runSql(Connection &conn, const QString &sql)
{
    Statement(conn, sql, {}, Statement::Reuse::Yes).run();
}

[[noreturn]] void itemNotFound(const QString &what)
{
    throw AppError(AppError::ItemNotFound, "Item not found in this collection.", what);
}

[[noreturn]] void fileNotFound(const QString &path)
{
    throw AppError(AppError::FileNotFound, QString("Could not find file '%1'.").arg(path), path);
}

// Checks that a database file exists and is not empty before SQLite sees it.
void checkDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        fileNotFound(path);
    if (info.size() == 0)
        throw AppError(AppError::NotADatabase, QString("The file '%1' is not a database or it is damaged.").arg(path),
                       path);
}

std::shared_ptr<Connection> connect(const QString &path, int flags, Database::Mode mode)
{
    sqlite3 *db = nullptr;
    // URI names are taken only where the layer builds them (attachReadOnly); every path it is
    // given is made absolute first, so an ordinary name is never read as a URI.
    // A connection is only ever used by the thread that opened it: SQLite need not lock it for each call.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   flags | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    auto conn = std::make_shared<Connection>(db, path, mode); // closes the handle on every error below
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, path);
    sqlite3_busy_timeout(db, BusyWaitMs);
    // A double-quoted word is always a name, never a string: "NoSuchField" is an error, not text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return conn;
}

// Reads the schema once: a file that is no database (3049) or is locked (3260) fails here.
void probe(Connection &conn, const QString &schema)
{
    try {
        Statement(conn, "SELECT count(*) FROM " + Database::quoteIdentifier(schema) + ".sqlite_master").run();
    } catch (const AppError &e) {
        if (e.number() == AppError::NotADatabase)
            throw AppError(e.number(), QString("The file '%1' is not a database or it is damaged.").arg(conn.path),
                           conn.path);
        throw AppError(e.number(), e.description(), conn.path);
    }
}

} // namespace

Database::Database() = default;
Database::Database(std::shared_ptr<Connection> conn) : m_conn(std::move(conn))
{
}
Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&) noexcept = default;
Database::~Database() = default;

Database Database::open(const QString &path, Mode mode)
{
    const QString file = QFileInfo(path).absoluteFilePath(); // absolute: never read as a URI
    checkDatabaseFile(file);
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    auto conn = connect(file, flags, mode);
    if (mode != Mode::ReadOnly && sqlite3_db_readonly(conn->handle, "main") == 1)
        throw AppError(
            AppError::CannotOpenFile,
            QString("The file '%1' cannot be opened for writing: it is read-only or you lack permission.").arg(file),
            file);
    if (mode == Mode::Exclusive)
        runSql(*conn, "PRAGMA locking_mode = EXCLUSIVE");
    probe(*conn, "main");
    if (mode != Mode::ReadOnly)
        runSql(*conn, "PRAGMA journal_mode = DELETE");
    if (mode == Mode::Exclusive) {
        // In exclusive locking mode the lock taken here is kept until the file is closed.
        try {
            runSql(*conn, "BEGIN EXCLUSIVE");
            runSql(*conn, "COMMIT");
        } catch (const AppError &e) {
            throw AppError(e.number(), e.description(), file);
        }
    }
    return Database(std::move(conn));
}

Database Database::create(const QString &path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(file))
        throw AppError(AppError::DatabaseExists, QString("The database '%1' already exists.").arg(file), file);
    auto conn = connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Mode::Shared);
    runSql(*conn, "PRAGMA journal_mode = DELETE");
    runSql(*conn, "PRAGMA user_version = 0"); // writes the header: the file is a database from now on
    return Database(std::move(conn));
}

bool Database::isOpen() const
{
    return m_conn && m_conn->isOpen();
}

void Database::close()
{
    if (m_conn)
        m_conn->close();
    m_conn.reset();
}

QString Database::path() const
{
    return m_conn ? m_conn->path : QString();
}

namespace {

Connection &checked(const std::shared_ptr<Connection> &conn)
{
    if (!conn || !conn->isOpen())
        throw AppError(AppError::ObjectClosed, "Object invalid or no longer set: the database is closed.");
    return *conn;
}

} // namespace

int Database::execute(const QString &sql, const QVariantList &params)
{
    Connection &conn = checked(m_conn);
    Statement st(conn, sql, params, Statement::Reuse::Yes);
    const auto before = sqlite3_total_changes64(conn.handle);
    st.run();
    return sqlite3_total_changes64(conn.handle) == before ? 0 : sqlite3_changes(conn.handle);
}

void Database::executeScript(const QString &sql)
{
    Connection &conn = checked(m_conn);
    char *message = nullptr;
    conn.endReadScope();
    conn.changed();
    const int rc = sqlite3_exec(conn.handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwSqliteError(conn.handle, rc, sql);
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    Statement st(checked(m_conn), sql, params, Statement::Reuse::Yes);
    return st.step() ? st.value(0) : QVariant();
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(checked(m_conn).handle);
}

Recordset Database::openRecordset(const QString &sql, const QVariantList &params, bool readOnly)
{
    checked(m_conn);
    return Recordset(RecordsetImpl::open(m_conn, sql, params, readOnly));
}

Recordset Database::openSnapshot(const QString &sql, const QVariantList &params)
{
    checked(m_conn);
    return Recordset(RecordsetImpl::openSnapshot(m_conn, sql, params));
}

Recordset Database::openTable(const QString &table)
{
    checked(m_conn);
    return Recordset(RecordsetImpl::openTable(m_conn, table));
}

namespace {

// A transaction is begun for writing: it takes the write lock at once, waiting (the busy timeout)
// while another copy of the program writes. A deferred begin would read first and then fail at
// once with "locked" when its first write met another writer, since waiting could deadlock. A
// read-only file can only be read, so its transactions stay deferred.
const char *beginSql(Connection &conn)
{
    return sqlite3_db_readonly(conn.handle, "main") == 1 ? "BEGIN" : "BEGIN IMMEDIATE";
}

} // namespace

void Database::beginTransaction(Begin begin)
{
    Connection &conn = checked(m_conn);
    if (conn.transactionDepth == 0) {
        conn.endReadScope();
        runSql(conn, begin == Begin::Exclusive ? "BEGIN EXCLUSIVE" : beginSql(conn));
        conn.transactionDoomed = false;
    }
    ++conn.transactionDepth;
}

void Database::commit()
{
    Connection &conn = checked(m_conn);
    if (conn.transactionDepth == 0)
        throw AppError(AppError::NoTransaction, "Commit or rollback without a transaction.");
    if (--conn.transactionDepth > 0)
        return; // an inner scope: the outermost one commits
    if (conn.transactionDoomed) {
        conn.transactionDoomed = false;
        runSql(conn, "ROLLBACK");
        throw AppError(AppError::Generic, "The transaction was rolled back by an inner step; nothing of it was saved.");
    }
    try {
        runSql(conn, "COMMIT");
    } catch (...) {
        // A failed commit (a lock, a full disk) leaves nothing half-done.
        if (!sqlite3_get_autocommit(conn.handle))
            sqlite3_exec(conn.handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::rollback()
{
    Connection &conn = checked(m_conn);
    if (conn.transactionDepth == 0)
        throw AppError(AppError::NoTransaction, "Commit or rollback without a transaction.");
    --conn.transactionDepth;
    if (conn.transactionDepth == 0) {
        const bool open = !sqlite3_get_autocommit(conn.handle);
        conn.transactionDoomed = false;
        if (open)
            runSql(conn, "ROLLBACK");
        return;
    }
    if (!conn.transactionDoomed) {
        // An inner scope gives up: undo everything now and keep a transaction open, so that
        // what the outer scopes still write is undone when they end.
        if (!sqlite3_get_autocommit(conn.handle))
            runSql(conn, "ROLLBACK");
        runSql(conn, beginSql(conn));
        conn.transactionDoomed = true;
    }
}

bool Database::inTransaction() const
{
    return m_conn && m_conn->isOpen() && m_conn->transactionDepth > 0;
}

void Database::attach(const QString &path, const QString &alias)
{
    Connection &conn = checked(m_conn);
    const QString quotedAlias = quoteIdentifier(alias);
    const QString file = QFileInfo(path).absoluteFilePath();
    checkDatabaseFile(file);
    Statement(conn, "ATTACH DATABASE ? AS " + quotedAlias, {file}).run();
    try {
        probe(conn, alias);
    } catch (...) {
        sqlite3_exec(conn.handle, ("DETACH DATABASE " + quotedAlias).toUtf8().constData(), nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::attachReadOnly(const QString &path, const QString &alias)
{
    Connection &conn = checked(m_conn);
    const QString quotedAlias = quoteIdentifier(alias);
    const QString file = QFileInfo(path).absoluteFilePath();
    checkDatabaseFile(file);
    // A file: URI with mode=ro; every character that could end the path is percent-encoded.
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    Statement(conn, "ATTACH DATABASE ? AS " + quotedAlias, {uri}).run();
    try {
        if (sqlite3_db_readonly(conn.handle, alias.toUtf8().constData()) != 1)
            throw AppError(AppError::Generic, QString("The file '%1' was not attached read-only.").arg(file), file);
        probe(conn, alias);
    } catch (...) {
        sqlite3_exec(conn.handle, ("DETACH DATABASE " + quotedAlias).toUtf8().constData(), nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::detach(const QString &alias)
{
    runSql(checked(m_conn), "DETACH DATABASE " + quoteIdentifier(alias));
}

QStringList Database::tableNames() const
{
    return SchemaReader(checked(m_conn)).tableNames();
}

bool Database::hasTable(const QString &table) const
{
    // Asks for the one name (compared exactly) instead of listing every table.
    Statement st(checked(m_conn),
                 "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 {table}, Statement::Reuse::Yes);
    return st.step();
}

QList<FieldDef> Database::fields(const QString &table) const
{
    SchemaReader schema(checked(m_conn));
    const QString stored = schema.storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    return schema.fields(stored);
}

bool Database::hasField(const QString &table, const QString &field) const
{
    // The table is found without regard to case, the field by its exact name; no field's type
    // or default is read.
    Statement st(checked(m_conn),
                 "SELECT 1 FROM sqlite_master AS m, pragma_table_info(m.name) AS f WHERE m.type = 'table' "
                 "AND m.name = ? COLLATE NOCASE AND f.name = ?",
                 {table, field}, Statement::Reuse::Yes);
    return st.step();
}

void Database::createTable(const QString &table, const QList<FieldDef> &fields)
{
    Connection &conn = checked(m_conn);
    if (fields.isEmpty())
        throw AppError(AppError::Generic, "A table needs at least one field.", table);
    QStringList columns;
    for (const FieldDef &f : fields)
        columns << f.columnSql();
    runSql(conn, "CREATE TABLE " + quoteIdentifier(table) + " (" + columns.join(", ") + ")");
}

void Database::dropTable(const QString &table)
{
    Connection &conn = checked(m_conn);
    const QString stored = SchemaReader(conn).storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    runSql(conn, "DROP TABLE " + quoteIdentifier(stored));
}

void Database::addField(const QString &table, const FieldDef &field)
{
    Connection &conn = checked(m_conn);
    const QString stored = SchemaReader(conn).storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    if (field.type == FieldType::Counter)
        throw AppError(AppError::Generic, "An AutoNumber field can only be made with its table.", field.name);
    runSql(conn, "ALTER TABLE " + quoteIdentifier(stored) + " ADD COLUMN " + field.columnSql());
}

void Database::deleteField(const QString &table, const QString &field)
{
    Connection &conn = checked(m_conn);
    SchemaReader schema(conn);
    const QString stored = schema.storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    QString column;
    for (const FieldDef &f : schema.fields(stored))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            column = f.name;
    if (column.isEmpty())
        itemNotFound(table + "." + field);

    Transaction transaction(*this);
    for (const SchemaReader::Index &index : schema.indexes(stored)) {
        if (index.origin != "c")
            continue;
        for (const QString &c : index.columns)
            if (c.compare(column, Qt::CaseInsensitive) == 0) {
                runSql(conn, "DROP INDEX " + quoteIdentifier(index.storedName));
                break;
            }
    }
    runSql(conn, "ALTER TABLE " + quoteIdentifier(stored) + " DROP COLUMN " + quoteIdentifier(column));
    transaction.commit();
}

QList<IndexDef> Database::indexes(const QString &table) const
{
    SchemaReader schema(checked(m_conn));
    const QString stored = schema.storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    QList<IndexDef> list;
    for (const SchemaReader::Index &index : schema.indexes(stored))
        if (index.origin != "u" && index.columns.size() == 1)
            list << index.def;
    return list;
}

QStringList Database::uniqueKeyFields(const QString &table) const
{
    SchemaReader schema(checked(m_conn));
    const QString stored = schema.storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    QStringList fields;
    for (const SchemaReader::Index &index : schema.indexes(stored))
        if (index.def.unique)
            for (const QString &column : index.columns)
                if (!fields.contains(column, Qt::CaseInsensitive))
                    fields << column;
    return fields;
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    Connection &conn = checked(m_conn);
    SchemaReader schema(conn);
    const QString stored = schema.storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    for (const SchemaReader::Index &existing : schema.indexes(stored))
        if (existing.def.name.compare(index.name, Qt::CaseInsensitive) == 0)
            throw AppError(AppError::IndexExists, QString("Index '%1' already exists.").arg(index.name),
                           stored + "." + index.name);
    quoteIdentifier(index.name); // refuses a name that could not be quoted
    bool known = false;
    for (const FieldDef &f : schema.fields(stored))
        known = known || f.name.compare(index.field, Qt::CaseInsensitive) == 0;
    if (!known)
        itemNotFound(stored + "." + index.field);
    const QString name = quoteIdentifier(SchemaReader::storedIndexName(stored, index.name));
    runSql(conn, QString("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg(index.unique ? "UNIQUE " : "", name, quoteIdentifier(stored), quoteIdentifier(index.field)));
}

void Database::deleteIndex(const QString &table, const QString &index)
{
    Connection &conn = checked(m_conn);
    SchemaReader schema(conn);
    const QString stored = schema.storedTableName(table);
    if (stored.isEmpty())
        itemNotFound(table);
    for (const SchemaReader::Index &existing : schema.indexes(stored))
        if (existing.def.name.compare(index, Qt::CaseInsensitive) == 0 && existing.origin == "c") {
            runSql(conn, "DROP INDEX " + quoteIdentifier(existing.storedName));
            return;
        }
    itemNotFound(stored + "." + index);
}

QString Database::quoteIdentifier(const QString &name)
{
    if (name.isEmpty() || name.contains('"') || name.contains(QChar(0)))
        throw AppError(AppError::SyntaxError,
                       QString("'%1' is not a valid name.").arg(QString(name).replace(QChar(0), ' ')));
    return '"' + name + '"';
}

QString Database::likePattern(const QString &wildcardPattern)
{
    QString out;
    out.reserve(wildcardPattern.size() + 4);
    for (int i = 0; i < wildcardPattern.size(); ++i) {
        const QChar c = wildcardPattern.at(i);
        if (c == '*') {
            out += '%';
        } else if (c == '?') {
            out += '_';
        } else if (c == '[' && i + 2 < wildcardPattern.size() && wildcardPattern.at(i + 2) == ']') {
            out += likeLiteral(wildcardPattern.at(i + 1)); // [*], [?], [#]: the character itself
            i += 2;
        } else {
            out += likeLiteral(c);
        }
    }
    return out;
}

QString Database::likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

void Database::endReads()
{
    if (m_conn)
        m_conn->endReadScope();
}

ReadScope::ReadScope(Database &db) : m_conn(db.connection())
{
    Connection *conn = m_conn.get();
    if (!conn || !conn->isOpen() || conn->transactionDepth > 0 || conn->readScopeOpen ||
        !sqlite3_get_autocommit(conn->handle))
        return; // inside a transaction or an outer scope, whose reads these join
    // A deferred begin takes no lock yet: the first read takes it, and keeps it to the end.
    if (sqlite3_exec(conn->handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        conn->readScopeOpen = true;
        m_began = true;
    }
}

ReadScope::~ReadScope()
{
    if (m_began)
        m_conn->endReadScope();
}

Transaction::Transaction(Database &db, Database::Begin begin) : m_db(db)
{
    m_db.beginTransaction(begin);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.rollback();
    } catch (...) {
        // Destructors must not throw; a closed database has nothing left to roll back.
    }
}

void Transaction::commit()
{
    m_done = true; // whatever commit() does, this scope has ended
    m_db.commit();
}

} // namespace tarvonel::db
