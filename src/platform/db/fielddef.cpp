/*
 * Translates a table field definition between the app's FieldType values and SQLite column text.
 * declaredType and typeFromDeclared map a type to and from a declared type string, and
 * fromDeclared builds a FieldDef from a schema's name, declared type and default. defaultLiteral
 * turns the stored QVariant default into SQL literal text checked against the field's type, and
 * columnSql assembles a full column definition from these. defaultFromLiteral reads a stored
 * default literal back into a QVariant shaped by the type. Defaults that do not fit their type
 * raise AppError TypeMismatch.
 */
#include "platform/db/fielddef.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/valuetypes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <optional>

namespace tarvonel::db {

namespace {

double numberOf(const QVariant &v)
{
    // Money values go through Currency so they can be compared and formatted as plain doubles.
    if (valueKind(v) == ValueKind::Money)
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

bool isDate(const QVariant &v)
{
    return valueKind(v) == ValueKind::Date;
}

QString quoted(const QString &text)
{
    // Text holding a NUL is refused with TypeMismatch; otherwise single quotes are doubled, so
    // O'Brien becomes 'O''Brien'.
    if (text.contains(QChar(0)))
        throw AppError(AppError::TypeMismatch, "A default value cannot hold a NUL character.");
    return "'" + QString(text).replace("'", "''") + "'";
}

// "true"/"yes"/"-1"/"1" and "false"/"no"/"0"; nullopt for anything else.
std::optional<bool> boolFromText(const QString &text)
{
    // Matching ignores surrounding spaces and case, so " Yes " is true and "OFF" is false; "on"
    // and "off" are accepted as well.
    const QString t = text.trimmed().toLower();
    if (t == "true" || t == "yes" || t == "on" || t == "-1" || t == "1")
        return true;
    if (t == "false" || t == "no" || t == "off" || t == "0")
        return false;
    return std::nullopt;
}

[[noreturn]] void badDefault(const FieldDef &field)
{
    throw AppError(AppError::TypeMismatch, QString("The default value '%1' does not fit the type of field '%2'.")
                                               .arg(field.defaultValue.toString(), field.name));
}

} // namespace

QString FieldDef::declaredType() const
{
    switch (type) {
    case FieldType::Boolean:
        return "BIT";
    case FieldType::Byte:
        return "BYTE";
    case FieldType::Integer:
        return "SMALLINT";
    case FieldType::Long:
        return "LONG";
    case FieldType::Currency:
        return "CURRENCY";
    case FieldType::Single:
        return "SINGLE";
    case FieldType::Double:
        return "DOUBLE";
    case FieldType::Date:
        return "DATETIME";
    case FieldType::Text:
        // A size of 0 or below falls back to 255, so size 50 gives TEXT(50) and size 0 gives
        // TEXT(255).
        return QString("TEXT(%1)").arg(size > 0 ? size : 255);
    case FieldType::Memo:
        return "LONGTEXT";
    case FieldType::Counter:
        return "COUNTER";
    }
    // Reached only for a value outside the enumerators, which is written as the Memo type name.
    return "LONGTEXT";
}

FieldType FieldDef::typeFromDeclared(const QString &declared, int *size)
{
    // The leading run of letters, digits and underscores is the type word; for " varchar (40) not
    // null" the word is VARCHAR and the size read below is 40.
    const QString t = declared.trimmed().toUpper();
    int end = 0;
    while (end < t.size() && (t.at(end).isLetterOrNumber() || t.at(end) == '_'))
        ++end;
    const QString word = t.left(end);

    int declaredSize = 0;
    int pos = end;
    while (pos < t.size() && t.at(pos).isSpace())
        ++pos;
    // Only digits directly after the parenthesis are read, so "(10,2)" yields 10 and "( 10)"
    // yields 0, which later becomes 255.
    if (pos < t.size() && t.at(pos) == '(') {
        int close = pos + 1;
        while (close < t.size() && t.at(close).isDigit())
            ++close;
        declaredSize = t.mid(pos + 1, close - pos - 1).toInt();
    }

    // Sets *size only for text results; every other return leaves the 0 written just below.
    auto text = [&](int n) {
        if (size)
            *size = n;
        return FieldType::Text;
    };
    if (size)
        *size = 0;

    static const QHash<QString, FieldType> known = {
        {"MEMO", FieldType::Memo},
        {"LONGTEXT", FieldType::Memo},
        {"LONGCHAR", FieldType::Memo},
        {"NOTE", FieldType::Memo},
        {"NTEXT", FieldType::Memo},
        {"CLOB", FieldType::Memo},
        {"LONG", FieldType::Long},
        {"INTEGER", FieldType::Long},
        {"INT", FieldType::Long},
        {"INT4", FieldType::Long},
        {"INTEGER4", FieldType::Long},
        {"BIGINT", FieldType::Long},
        {"SMALLINT", FieldType::Integer},
        {"SHORT", FieldType::Integer},
        {"INT2", FieldType::Integer},
        {"INTEGER2", FieldType::Integer},
        {"BYTE", FieldType::Byte},
        {"TINYINT", FieldType::Byte},
        {"INTEGER1", FieldType::Byte},
        {"CURRENCY", FieldType::Currency},
        {"MONEY", FieldType::Currency},
        {"SINGLE", FieldType::Single},
        {"REAL", FieldType::Single},
        {"FLOAT4", FieldType::Single},
        {"IEEESINGLE", FieldType::Single},
        {"DOUBLE", FieldType::Double},
        {"FLOAT", FieldType::Double},
        {"FLOAT8", FieldType::Double},
        {"IEEEDOUBLE", FieldType::Double},
        {"NUMBER", FieldType::Double},
        {"NUMERIC", FieldType::Double},
        {"DECIMAL", FieldType::Double},
        {"DATETIME", FieldType::Date},
        {"DATE", FieldType::Date},
        {"TIME", FieldType::Date},
        {"TIMESTAMP", FieldType::Date},
        {"BIT", FieldType::Boolean},
        {"BOOLEAN", FieldType::Boolean},
        {"BOOL", FieldType::Boolean},
        {"YESNO", FieldType::Boolean},
        {"LOGICAL", FieldType::Boolean},
        {"COUNTER", FieldType::Counter},
        {"AUTOINCREMENT", FieldType::Counter},
        {"AUTONUMBER", FieldType::Counter},
        {"IDENTITY", FieldType::Counter},
    };
    // Text words are checked before the table so their declared size can be passed through text().
    static const QStringList textWords = {"TEXT",      "VARCHAR", "CHAR",         "NVARCHAR", "NCHAR",
                                          "CHARACTER", "STRING",  "ALPHANUMERIC", "VARYING"};
    if (textWords.contains(word))
        return text(declaredSize > 0 ? declaredSize : 255);
    const auto found = known.constFind(word);
    if (found != known.constEnd())
        return *found;
    // Something else: follow SQLite's affinity rules.
    if (t.contains("INT"))
        return FieldType::Long;
    // These fallbacks test the whole upper-cased text rather than the word: "UNSIGNED BIG INT" is
    // Long, and "NATIONAL CHAR(8)" is Text of size 255, because a size is read only right after
    // the first word.
    if (t.contains("CHAR"))
        return text(declaredSize > 0 ? declaredSize : 255);
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB"))
        return FieldType::Double;
    // Anything unmatched, including an empty declaration, ends as Memo.
    return FieldType::Memo;
}

FieldDef FieldDef::fromDeclared(const QString &name, const QString &declared, const QVariant &defaultValue)
{
    FieldDef field;
    field.name = name;
    // typeFromDeclared writes the text size straight into field.size, leaving 0 for non-text
    // types.
    field.type = typeFromDeclared(declared, &field.size);
    field.defaultValue = defaultValue;
    return field;
}

QString FieldDef::defaultLiteral() const
{
    const QVariant &v = defaultValue;
    // An invalid or null default yields an empty string, which columnSql treats as no DEFAULT
    // clause.
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        // A date value stored in a text field is written as the ISO text from Statement::isoText;
        // other values use their string form.
        return quoted(isDate(v) ? Statement::isoText(v) : v.toString());
    case FieldType::Date:
        if (isDate(v))
            return quoted(Statement::isoText(v));
        if (v.typeId() == QMetaType::QString)
            return quoted(v.toString());
        // badDefault never returns, so the Date case does not fall into Boolean.
        badDefault(*this);
    case FieldType::Boolean: {
        // Any nonzero number gives 1; text goes through boolFromText, so "-1" and "yes" give 1 and
        // "maybe" is refused.
        if (isNumber(v))
            return numberOf(v) != 0 ? "1" : "0";
        const auto b = boolFromText(v.toString());
        if (!b)
            badDefault(*this);
        return *b ? "1" : "0";
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: {
        bool ok = false;
        qlonglong n = 0;
        // A string must parse whole as an integer after trimming, so "12.0" fails here even though
        // the number 12.0 passes the branch below.
        if (v.typeId() == QMetaType::QString) {
            n = v.toString().trimmed().toLongLong(&ok);
        } else if (isNumber(v)) {
            const double d = numberOf(v);
            // A number must be finite and whole, so 3.0 gives 3 and 3.5 is refused; only a double
            // is narrowed by cast, and other numeric kinds go through toLongLong.
            ok = std::isfinite(d) && d == std::floor(d);
            n = v.typeId() == QMetaType::Double ? qlonglong(d) : v.toLongLong();
        }
        if (!ok)
            badDefault(*this);
        return QString::number(n);
    }
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        bool ok = false;
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            d = v.toString().trimmed().toDouble(&ok);
        } else if (isNumber(v)) {
            d = numberOf(v);
            ok = true;
        }
        if (!ok || !std::isfinite(d))
            badDefault(*this);
        // The shortest round-trip form keeps the literal exact without padding digits, so 0.1 is
        // written 0.1 and 1e20 as 1e+20.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    }
    // Reached only for a type value outside the enumerators.
    badDefault(*this);
}

QString FieldDef::columnSql() const
{
    const QString quotedName = Database::quoteIdentifier(name);
    // A Counter returns before the declared type and default are added, so any default set on it
    // is not written.
    if (type == FieldType::Counter)
        return quotedName + " INTEGER PRIMARY KEY AUTOINCREMENT";
    QString sql = quotedName + " " + declaredType();
    // Text and Memo columns compare without regard to case through SQLite's NOCASE collation.
    if (type == FieldType::Text || type == FieldType::Memo)
        sql += " COLLATE NOCASE";
    const QString literal = defaultLiteral();
    if (!literal.isEmpty())
        sql += " DEFAULT " + literal;
    return sql;
}

QVariant FieldDef::defaultFromLiteral(const QString &literal, FieldType type)
{
    QString t = literal.trimmed();
    // Stored defaults may be wrapped in parentheses, possibly nested: "((5))" becomes 5 and
    // "('a')" becomes 'a'.
    while (t.size() >= 2 && t.startsWith('(') && t.endsWith(')'))
        t = t.mid(1, t.size() - 2).trimmed();
    if (t.isEmpty() || t.compare("NULL", Qt::CaseInsensitive) == 0)
        return {};

    QVariant raw;
    bool isText = false;
    // A single- or double-quoted literal is unquoted with its doubled quote characters collapsed,
    // so 'it''s' becomes it's; isText records that it was quoted.
    if (t.size() >= 2 && ((t.startsWith('\'') && t.endsWith('\'')) || (t.startsWith('"') && t.endsWith('"')))) {
        const QString quote = t.left(1);
        raw = t.mid(1, t.size() - 2).replace(quote + quote, quote);
        isText = true;
    } else if (t.compare("TRUE", Qt::CaseInsensitive) == 0 || t.compare("FALSE", Qt::CaseInsensitive) == 0) {
        raw = qlonglong(t.compare("TRUE", Qt::CaseInsensitive) == 0 ? 1 : 0);
    } else {
        // Integers are tried before doubles, so "42" stays a qlonglong and only forms such as
        // "4.5" or "1e3" become a double.
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok) {
            raw = n;
        } else {
            const double d = t.toDouble(&ok);
            if (!ok)
                return t; // an expression such as CURRENT_TIMESTAMP, reported as written
            raw = d;
        }
    }

    // The raw value is then shaped by the field type; a value that does not fit is returned as raw
    // rather than rejected.
    switch (type) {
    case FieldType::Boolean: {
        if (!isText)
            return raw.toDouble() != 0;
        const auto b = boolFromText(raw.toString());
        return b ? QVariant(*b) : raw;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: {
        if (raw.typeId() == QMetaType::LongLong)
            return raw;
        bool ok = false;
        const qlonglong n = raw.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = raw.toString().toDouble(&ok);
        // A whole double within about the qlonglong range is narrowed, so '7.0' gives 7 while 7.5
        // is returned as it was.
        if (ok && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return qlonglong(d);
        return raw;
    }
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        bool ok = false;
        const double d = raw.toString().toDouble(&ok);
        return ok ? QVariant(d) : raw;
    }
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Date:
        // For these types an unquoted default is returned as the trimmed literal text, so a bare 5
        // on a Text field is the string "5".
        return isText ? raw : QVariant(t);
    }
    return raw;
}

} // namespace tarvonel::db
