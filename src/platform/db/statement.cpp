/*
 * Wraps one sqlite3_stmt. The constructor prepares the text, or takes a kept statement from the
 * connection's cache; it refuses any second statement and binds the parameters. step() and run()
 * execute the statement and tell the connection when a write may change rows that were read
 * earlier. The column accessors convert values to QVariant, using each column's declared type to
 * return CURRENCY, SINGLE and DOUBLE values as doubles and to round CURRENCY to four decimals.
 * Column info and per-column kinds are cached, rebuilt when SQLite re-prepares the statement, and
 * handed back with a reused statement in the destructor.
 */
#include "platform/db/statement.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/connection.h"
#include "platform/db/fielddef.h"
#include "platform/db/recordsetimpl.h"
#include "platform/db/sqlerror.h"
#include "platform/valuetypes.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace tarvonel::db {

namespace {

// A keyword matches only as a whole word: "select *" matches SELECT, but "SELECTED" does not,
// because a letter follows it.
bool startsWithWord(QStringView text, const char *word)
{
    const QLatin1StringView keyword(word);
    return text.startsWith(keyword, Qt::CaseInsensitive) &&
           (text.size() == keyword.size() || !text[keyword.size()].isLetterOrNumber());
}

// A query of rows (SELECT, WITH or VALUES, perhaps in parentheses) or a pragma read without a
// value set (a schema's version); not a transaction, a pragma setting or an attachment, which a
// read transaction would get in the way of.
bool isPlainRead(const QString &sql)
{
    // Leading whitespace and opening parentheses are skipped, so "(SELECT 1)" counts as a query.
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    const QStringView rest = QStringView(sql).mid(i);
    if (startsWithWord(rest, "PRAGMA"))
        return !rest.contains(QLatin1Char('='));
    return startsWithWord(rest, "SELECT") || startsWithWord(rest, "WITH") || startsWithWord(rest, "VALUES");
}

} // namespace

namespace {

Connection &openConnection(Database &db)
{
    if (!db.isOpen())
        throw AppError(AppError::ObjectClosed, "Object invalid or no longer set: the database is closed.");
    return *db.connection();
}

} // namespace

Statement::Statement(Database &db, const QString &sql, const QVariantList &params, Reuse reuse)
    : Statement(openConnection(db), sql, params, reuse)
{
}

Statement::Statement(Connection &conn, const QString &sql, const QVariantList &params, Reuse reuse)
    : m_conn(conn)
    , m_sql(sql)
{
    sqlite3 *db = conn.checkedHandle();
    // With reuse, the cached statement for this exact text is taken together with its kinds and
    // column info. When the cache gives no statement, m_stmt stays null and the text is prepared
    // below.
    if (reuse == Reuse::Yes) {
        m_reused = true;
        CachedStatement cached = conn.takeCached(sql);
        m_stmt = cached.stmt;
        m_kinds = std::move(cached.kinds);
        m_kindsPrepare = cached.kindsPrepare;
        m_columns = std::move(cached.columns);
    }
    if (!m_stmt) {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept and run many
        // times.
        const int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()),
                                          m_reused ? SQLITE_PREPARE_PERSISTENT : 0, &m_stmt, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throwSqliteError(db, rc, sql);
        }
        // Text that holds only whitespace or comments prepares with SQLITE_OK but yields no
        // statement.
        if (!m_stmt)
            throw AppError(AppError::SyntaxError, "The statement is empty.", sql);
        // tail points just past the first statement. Semicolons are blanked, so "SELECT 1;;"
        // passes but "SELECT 1; SELECT 2" is refused. A trailing comment is not blank, so "SELECT
        // 1; -- x" is refused too.
        QByteArray rest = QByteArray(tail ? tail : "");
        rest.replace(';', ' ');
        if (!rest.trimmed().isEmpty()) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw AppError(AppError::SyntaxError, "Only one statement can be run at a time.", sql);
        }
    }
    // Whether the statement writes is taken from SQLite, not from the text. step() uses m_writes
    // to report changes to the connection.
    m_writes = !sqlite3_stmt_readonly(m_stmt);
    m_plainRead = !m_writes && isPlainRead(sql);
    try {
        bind(params);
    } catch (...) {
        // A constructor that throws never runs the destructor, so the statement is handed back or
        // finalized here before the error is rethrown.
        if (m_reused)
            m_conn.giveBack(m_sql, {m_stmt, std::move(m_kinds), m_kindsPrepare, std::move(m_columns)});
        else
            sqlite3_finalize(m_stmt);
        throw;
    }
}

Statement::~Statement()
{
    // A reused statement goes back unfinalized, with its kinds and column info. Its next use
    // resets it, because the constructor always calls bind().
    if (m_reused)
        m_conn.giveBack(m_sql, {m_stmt, std::move(m_kinds), m_kindsPrepare, std::move(m_columns)});
    else
        sqlite3_finalize(m_stmt);
}

void Statement::bind(const QVariantList &params)
{
    // The reset lets a statement that is part-way through its rows, or taken from the cache, be
    // bound again. Clearing the bindings sets every parameter to NULL before the new values go in.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // The counts must match exactly: "WHERE a = ? AND b = ?" with a single value throws.
    if (expected != params.size())
        throw AppError(
            AppError::WrongParameterCount,
            QString("The statement expects %1 parameter(s) but %2 were given.").arg(expected).arg(params.size()),
            m_sql);
    // SQLite numbers parameters from 1.
    for (int i = 0; i < params.size(); ++i)
        bindValue(m_stmt, i + 1, params.at(i), m_sql);
}

bool Statement::step()
{
    if (!m_plainRead)
        m_conn.endReadScope(); // it runs as it would outside a ReadScope
    if (m_writes)
        m_conn.changed(); // rows read before may no longer be what the file holds
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt); // releases any lock the failed step holds
    // throwSqliteError never returns, so no value follows.
    throwSqliteError(m_conn.handle, rc, m_sql);
}

int Statement::run()
{
    while (step()) {}
    // sqlite3_changes reports the last INSERT, UPDATE or DELETE on the connection, so after a
    // plain SELECT it gives an earlier statement's count.
    return sqlite3_changes(m_conn.handle);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::originName(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

QString Statement::originTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString Statement::declaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QStringList Statement::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columnCount(); ++i)
        names << columnName(i);
    return names;
}

const ColumnInfo &Statement::columnInfo() const
{
    // SQLite raises the reprepare count each time it prepares the statement again, for instance
    // after a schema change, when column names and types may differ.
    const int prepared = sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!m_columns || m_columns->prepare != prepared || m_columns->names.size() != columnCount()) {
        auto info = std::make_shared<ColumnInfo>();
        info->prepare = prepared;
        for (int i = 0; i < columnCount(); ++i) {
            info->names << columnName(i);
            // Only the first column of a name is recorded: for "SELECT a, A", byName maps "a" to
            // 0.
            const QString key = RecordsetImpl::nameKey(info->names.last());
            if (!info->byName.contains(key))
                info->byName.insert(key, i);
            info->originTables << originTable(i);
            info->originNames << originName(i);
            info->declaredTypes << declaredType(i);
        }
        // A new object replaces the old one instead of editing it, so anyone holding the earlier
        // shared info keeps an unchanged copy.
        m_columns = std::move(info);
    }
    return *m_columns;
}

Statement::Kind Statement::kind(int column) const
{
    const int prepared = sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    // After a re-prepare, or when the column count has changed, every kind goes back to Unknown.
    // Each column is then resolved the first time it is read.
    if (prepared != m_kindsPrepare || m_kinds.size() != size_t(columnCount())) {
        m_kinds.assign(size_t(columnCount()), Kind::Unknown);
        m_kindsPrepare = prepared;
    }
    char &k = m_kinds[size_t(column)];
    if (k == Kind::Unknown) {
        // An expression column has no declared type, so it stays Plain.
        const char *declared = sqlite3_column_decltype(m_stmt, column);
        k = Kind::Plain;
        if (declared) {
            switch (FieldDef::typeFromDeclared(QString::fromUtf8(declared))) {
            case FieldType::Currency:
                k = Kind::Money;
                break;
            case FieldType::Single:
            case FieldType::Double:
                k = Kind::Floating;
                break;
            default:
                break;
            }
        }
    }
    return Kind(k);
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: {
        const qlonglong v = sqlite3_column_int64(m_stmt, column);
        // A whole number stored in a Money or Floating column still comes back as a double, for
        // example 5 as 5.0. It needs no rounding because it has no fraction.
        if (kind(column) != Kind::Plain)
            return double(v);
        return v;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(m_stmt, column);
        return kind(column) == Kind::Money ? roundToTicks(v) : v;
    }
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        // The length comes from sqlite3_column_bytes, called after the text, so embedded NUL
        // characters are kept.
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        // A zero-length BLOB can come back as a null pointer, and "" turns that into an empty
        // QByteArray.
        return QByteArray(data ? data : "", sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return QVariant();
    }
}

std::optional<qint64> Statement::integer(int column) const
{
    // There is no conversion: a REAL 3.0 or the text "3" yields nothing, and the caller must use
    // value().
    if (sqlite3_column_type(m_stmt, column) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_column_int64(m_stmt, column);
}

std::optional<QByteArrayView> Statement::utf8(int column) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QVariantList Statement::row() const
{
    return row(0);
}

// When `first` is at or past the column count, the result is an empty list, and the reserve is
// clamped at 0.
QVariantList Statement::row(int first) const
{
    QVariantList values;
    const int n = columnCount();
    values.reserve(std::max(0, n - first));
    for (int i = first; i < n; ++i)
        values << value(i);
    return values;
}

QString Statement::isoText(const QVariant &value)
{
    // A date alone gets midnight. A time alone gets the day 1899-12-30, so 14:05 becomes
    // "1899-12-30 14:05:00". Milliseconds are dropped.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString("yyyy-MM-dd") + " 00:00:00";
    if (value.typeId() == QMetaType::QTime)
        return "1899-12-30 " + value.toTime().toString("HH:mm:ss");
    return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
}

void Statement::bindValue(sqlite3_stmt *stmt, int index, const QVariant &value, const QString &context)
{
    int rc = SQLITE_OK;
    switch (valueKind(value)) {
    case ValueKind::Empty:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case ValueKind::Bool:
        rc = sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
        break;
    case ValueKind::Signed:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case ValueKind::Unsigned: {
        const qulonglong v = value.toULongLong();
        // A quint64 above qint64's maximum cannot be held in SQLite's signed 64-bit integer, so it
        // throws instead of wrapping to a negative number.
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            throw AppError(AppError::Overflow, "A number is too large to store.", context);
        rc = sqlite3_bind_int64(stmt, index, qint64(v));
        break;
    }
    case ValueKind::Floating:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case ValueKind::Money:
        rc = sqlite3_bind_double(stmt, index, value.value<Currency>().toDouble());
        break;
    case ValueKind::Date: {
        const bool valid = value.typeId() == QMetaType::QDate   ? value.toDate().isValid()
                           : value.typeId() == QMetaType::QTime ? value.toTime().isValid()
                                                                : value.toDateTime().isValid();
        // An invalid date, time or date-time is stored as NULL, not as empty text.
        if (!valid) {
            rc = sqlite3_bind_null(stmt, index);
            break;
        }
        const QByteArray text = isoText(value).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed when this case
        // ends.
        rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueKind::Text: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        // An empty array is bound explicitly as a zero-length BLOB, so it is stored as an empty
        // blob rather than NULL.
        rc = bytes.isEmpty() ? sqlite3_bind_zeroblob(stmt, index, 0)
                             : sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueKind::Other:
        throw AppError(AppError::TypeMismatch,
                       QString("A value of type %1 cannot be stored.").arg(QString::fromLatin1(value.typeName())),
                       context);
    }
    if (rc != SQLITE_OK)
        throwSqliteError(sqlite3_db_handle(stmt), rc, context);
}

double Statement::roundToTicks(double value)
{
    // NaN, infinities and zero (including -0.0) are returned unchanged.
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // Most stored amounts lie within a hundredth of a whole number of ticks: rounding them at 15
    // significant digits first cannot move them by half a tick, so they need no formatting.
    if (std::fabs(value) < 1e8) {
        // Example: 12.345 gives about 123450.0000000001 ticks. That is within 0.01 of 123450, so
        // the result is exactly 12.345.
        const double ticks = std::fabs(value) * 10000.0;
        const double whole = std::round(ticks);
        if (std::fabs(ticks - whole) < 0.01)
            return value < 0 ? -(whole / 10000.0) : whole / 10000.0;
    }
    // 15 significant digits: d.dddddddddddddde±X
    char buf[40];
    // "%.14e" prints one digit, a point and 14 more digits, 15 significant in all. For example,
    // 123456789.123456 becomes "1.23456789123456e+08".
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const char *e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    if (exponent >= 10)
        return value; // no more than 4 decimals survive at 15 significant digits
    qint64 digits = 0;
    // Collects the 15 mantissa digits and skips the point, giving at most 999999999999999, which
    // fits in qint64.
    for (const char *p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    // value = digits * 10^(exponent - 14); ticks = value * 10^4 = digits / 10^(10 - exponent)
    const int shift = 10 - exponent;
    // An exponent of -6 or less means a value below 0.00001, which is under a tenth of a tick and
    // rounds to zero.
    if (shift > 15)
        return 0.0;
    qint64 divisor = 1;
    for (int i = 0; i < shift; ++i)
        divisor *= 10;
    // Adding half the divisor rounds half away from zero, because digits is never negative and the
    // sign is applied afterwards. For 123456789.123456: exponent 8, shift 2, (123456789123456 +
    // 50) / 100 = 1234567891235, which gives 123456789.1235.
    const qint64 ticks = (digits + divisor / 2) / divisor;
    const double result = double(ticks) / 10000.0;
    return value < 0 ? -result : result;
}

} // namespace tarvonel::db
