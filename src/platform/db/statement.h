#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

// SQLite's handles, declared here so that its C API stays inside the db layer's sources.
struct sqlite3;
struct sqlite3_stmt;

namespace tarvonel::db {

class Database;
struct Connection;
struct ColumnInfo;

// One prepared SQL statement with every value bound to its "?" in order; finalizes itself
// (or, when kept for reuse, resets itself and returns to its connection) when destroyed.
class Statement {
public:
    enum class Reuse { No, Yes };

    // Prepares one statement; text after it (other than ";") is refused. The values are bound at once.
    Statement(Connection &conn, const QString &sql, const QVariantList &params = {}, Reuse reuse = Reuse::No);
    // The same on an open database's connection; a closed database is error 3420.
    Statement(Database &db, const QString &sql, const QVariantList &params = {}, Reuse reuse = Reuse::No);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Resets the statement and binds a new set of values (as many as it has "?").
    void bind(const QVariantList &params);
    // Steps once: true while a row is available. Errors are thrown as AppError.
    bool step();
    // Steps to the end; returns the rows changed by the statement.
    int run();

    int columnCount() const;
    QString columnName(int column) const;
    // The table column a result column comes from, or empty for an expression.
    QString originName(int column) const;
    QString originTable(int column) const;
    QString declaredType(int column) const;
    // The value of a column of the current row: INTEGER qlonglong, REAL double, TEXT QString,
    // BLOB QByteArray, NULL a null QVariant; a column declared CURRENCY comes back rounded to 4
    // decimals and a column declared CURRENCY, SINGLE or DOUBLE always as a double.
    QVariant value(int column) const;
    // For loops over many rows, a column of the current row without a QVariant on the way: its
    // whole number when it is stored as INTEGER, its UTF-8 bytes (valid until the next step) when
    // it is stored as TEXT; nothing for any other storage, which value() reads.
    std::optional<qint64> integer(int column) const;
    std::optional<QByteArrayView> utf8(int column) const;
    QVariantList row() const;
    // The values of the columns from `first` on.
    QVariantList row(int first) const;
    QStringList columnNames() const;
    // Every column's name, origin and declared type, read once for a kept statement (again after
    // SQLite prepared it anew).
    const ColumnInfo &columnInfo() const;

    const QString &sql() const { return m_sql; }

    // The bound form of one value: bool 1/0, integers, doubles, dates as ISO text, text, bytes,
    // Currency as REAL; a null QVariant is NULL. Other types are error 13.
    static void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value, const QString &context);
    // ISO text "YYYY-MM-DD HH:MM:SS" for a date or date-time value.
    static QString isoText(const QVariant &value);
    // A REAL rounded to 4 decimals, half away from zero, taking the value at 15 significant digits.
    static double roundToTicks(double value);

private:
    enum Kind : char { Unknown, Plain, Floating, Money };
    Kind kind(int column) const;

    Connection &m_conn;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    bool m_reused = false;
    bool m_writes = false;    // the statement may change what the file holds
    bool m_plainRead = false; // a query that only reads rows (may run inside a ReadScope)
    // What each column's declared type makes of its values; kept with the statement when it is reused.
    mutable std::vector<char> m_kinds;
    mutable int m_kindsPrepare = 0; // SQLite prepares a statement again when the schema changes
    mutable std::shared_ptr<const ColumnInfo> m_columns;
};

} // namespace tarvonel::db
