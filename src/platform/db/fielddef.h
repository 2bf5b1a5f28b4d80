#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel::db {

// The field types of the host's databases, kept under their own names as declared types.
enum class FieldType { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo, Counter };

// One field of a table definition, as stored: exact name, type, size (text only) and default.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                // characters, for Text; 0 otherwise
    QVariant defaultValue;       // null: no default
    bool allowZeroLength = true; // text fields always allow "" here

    // The declared type stored in the file: TEXT(50), LONG, CURRENCY, BIT, DATETIME, ...
    QString declaredType() const;
    static FieldDef fromDeclared(const QString &name, const QString &declared, const QVariant &defaultValue);
    // The field type of a declared type, without regard to case: TEXT(n), VARCHAR(n), TEXT, MEMO,
    // LONGTEXT, LONG, INTEGER, INT, SMALLINT, SHORT, BYTE, CURRENCY, MONEY, SINGLE, REAL, FLOAT,
    // DOUBLE, DATETIME, DATE, BIT, BOOLEAN, YESNO, COUNTER, AUTOINCREMENT, ... Anything after the
    // type (COLLATE NOCASE, NOT NULL) is ignored; an unknown or empty type is Memo. The size of a
    // text type goes to *size (255 when the type gives none; 0 for other types).
    static FieldType typeFromDeclared(const QString &declared, int *size = nullptr);

    // The column definition for CREATE TABLE and ALTER TABLE ADD COLUMN: quoted name, declared
    // type, COLLATE NOCASE for text, and the default as a literal. A Counter is the table's
    // INTEGER PRIMARY KEY AUTOINCREMENT.
    QString columnSql() const;
    // The default as a safe SQL literal (numbers as numbers, text quoted with quotes doubled,
    // booleans 1/0, dates as ISO text); empty when there is no default. Error 13 when the
    // default does not fit the type.
    QString defaultLiteral() const;
    // A default as the file stores it (SQL literal text) back into a value of the field's type.
    static QVariant defaultFromLiteral(const QString &literal, FieldType type);

    bool operator==(const FieldDef &other) const = default;
};

// One single-field index of a table, named within its table.
struct IndexDef {
    QString name;
    QString field;
    bool unique = false;

    bool operator==(const IndexDef &other) const = default;
};

} // namespace tarvonel::db
