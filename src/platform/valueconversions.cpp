/*
 * Turns a possibly Null field value into a number, flag or text, pads numbers with zeros, and
 * removes or doubles single quotes. Each public conversion reads the value's kind through
 * valueKind and the isNumber and isTextual tests. Null and invalid values give 0, False or empty
 * text, and text counts as a number only when parseNumericText accepts it. toLong, zeroPad and
 * toInteger raise an AppError overflow rather than wrap, and zeroPad raises a type mismatch for
 * values that are not numbers.
 */
#include "platform/valueconversions.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/valuetypes.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace tarvonel {
namespace conv {

namespace {

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Numeric text: blanks around an optional sign, digits with at most one point, an optional
// exponent. No thousands separators.
bool parseNumericText(const QString &text, double *result)
{
    // Only digits, one point and an exponent get through, so "5." and ".5" pass while "1,000" and
    // "abc" are refused; a match too large for a double, such as "1e999", is refused by the ok
    // flag or the finiteness check.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    // isNumeric passes a null result when only the test is wanted.
    if (result)
        *result = d;
    return true;
}

[[noreturn]] void throwTypeMismatch()
{
    throw AppError(AppError::TypeMismatch, "Type mismatch");
}

// The number's decimal text, as a conversion to text gives it.
QString numberText(double d)
{
    // Whole values below 1e15 print with no point or exponent, so 3.0 gives "3"; others use 15
    // significant digits, so 0.1 gives "0.1" and not the double's longer binary expansion.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qlonglong>(d));
    return QString::number(d, 'g', 15);
}

} // namespace

bool isNumeric(const QVariant &value)
{
    if (isNullValue(value))
        return false;
    if (isNumber(value))
        return true;
    if (isTextual(value))
        return parseNumericText(value.toString(), nullptr);
    return false;
}

double toDouble(const QVariant &value)
{
    if (isNullValue(value))
        return 0;
    // Money is read through Currency's own conversion, ahead of the isNumber branch that would
    // also accept it.
    if (valueKind(value) == ValueKind::Money)
        return value.value<Currency>().toDouble();
    if (isNumber(value))
        return value.toDouble();
    double d = 0;
    // Non-numeric text, dates and other kinds give 0 rather than an error.
    if (isTextual(value) && parseNumericText(value.toString(), &d))
        return d;
    return 0;
}

qint64 toLong(const QVariant &value)
{
    if (isNullValue(value) || !isNumeric(value))
        return 0;
    switch (valueKind(value)) {
    case ValueKind::Bool:
        return value.toBool() ? 1 : 0;
    case ValueKind::Signed:
        return value.toLongLong();
    case ValueKind::Unsigned:
        // Values of 2^63 and above would turn negative as a signed 64-bit number, so they raise
        // overflow instead.
        if (value.toULongLong() > qulonglong(std::numeric_limits<qint64>::max()))
            throw AppError(AppError::Overflow, "Overflow");
        return value.toLongLong();
    default:
        break;
    }
    // Fractions round to the nearest whole number, a half to the even one.
    const double rounded = std::nearbyint(toDouble(value));
    // The bounds are -2^63 and 2^63 as doubles; the upper one is excluded because 2^63 itself does
    // not fit in qint64.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw AppError(AppError::Overflow, "Overflow");
    return static_cast<qint64>(rounded);
}

bool toBool(const QVariant &value)
{
    if (isNullValue(value))
        return false;
    if (valueKind(value) == ValueKind::Bool)
        return value.toBool();
    if (isTextual(value)) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble(value) != 0;
}

QString toText(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    // If Currency gives four decimals, the loops trim "12.5000" to "12.5" and "3.0000" to "3".
    if (valueKind(value) == ValueKind::Money) {
        QString text = value.value<Currency>().toString(4);
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        return text;
    }
    switch (valueKind(value)) {
    case ValueKind::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Signed:
        // Also the char types, whose own text would be their character.
        return QString::number(value.toLongLong());
    // Read as unsigned so values above the signed 64-bit range print their true digits.
    case ValueKind::Unsigned:
        return QString::number(value.toULongLong());
    case ValueKind::Floating:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

QString phoneText(const QVariant &phone)
{
    // A Null phone shows as one space rather than "() -".
    const QString text = phone.isNull() ? QString() : phone.toString();
    if (text.size() < 10)
        return QStringLiteral(" ");
    // "5551234567" gives "(555) 123-4567"; with more than ten characters the middle part is still
    // characters four to six, so any characters between it and the last four are dropped.
    return "(" + text.left(3) + ") " + text.mid(3, 3) + "-" + text.right(4);
}

QString zeroPad(const QVariant &argument, int width)
{
    QVariant value = argument;
    bool negative = false;
    // Null or empty text pads as zero: width 3 gives "000".
    if (isNullValue(value) || (isTextual(value) && value.toString().isEmpty())) {
        value = 0;
    } else if (isNumeric(value) && toDouble(value) < 0) {
        negative = true;
        switch (valueKind(value)) {
        case ValueKind::Signed: {
            // Negating the lowest int or the lowest 64-bit integer overflows.
            const qlonglong n = value.toLongLong();
            if (n == std::numeric_limits<qlonglong>::min() ||
                (value.typeId() == QMetaType::Int && n == std::numeric_limits<int>::min()))
                throw AppError(AppError::Overflow, "Overflow");
            value = -n;
            break;
        }
        case ValueKind::Money:
            value = QVariant::fromValue(-value.value<Currency>());
            break;
        // Floating values and negative numeric text such as "-5" land here and become their
        // absolute double.
        default:
            value = std::fabs(toDouble(value));
            break;
        }
    } else if (!isNumeric(value)) {
        throwTypeMismatch();
    }

    QString text;
    // Flags and text go through their double, so "007" becomes "7" and " 5 " becomes "5" before
    // padding.
    if (valueKind(value) == ValueKind::Bool || isTextual(value))
        text = numberText(toDouble(value));
    else
        text = toText(value).trimmed();

    // Text already at or past the width is returned whole. For a negative value the sign takes the
    // place of the first zero: -42 at width 5 gives "00042", then "-0042".
    if (text.size() < width) {
        text = text.rightJustified(width, '0');
        if (negative)
            text = '-' + text.right(width - 1);
    }
    return text;
}

qint16 toInteger(const QVariant &value)
{
    if (!isNumeric(value))
        return 0;
    // floor goes toward minus infinity: -2.5 gives -3, 32767.9 gives 32767, and 32768 raises
    // overflow.
    const double whole = std::floor(toDouble(value));
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        throw AppError(AppError::Overflow, "Overflow");
    return static_cast<qint16>(whole);
}

QVariant nzText(const QVariant &value)
{
    return isNullValue(value) ? QVariant(QStringLiteral(" ")) : value;
}

QVariant nzNumber(const QVariant &value)
{
    return isNumeric(value) ? value : QVariant(0);
}

QVariant nzStar(const QVariant &value)
{
    // Text of blanks only, such as "   ", also gives "*".
    if (isNullValue(value) || toText(value).trimmed().isEmpty())
        return QStringLiteral("*");
    return value;
}

QString stripQuotes(const QVariant &text)
{
    // Null is an error here, while escapeQuotes turns Null into "" through toText.
    if (isNullValue(text))
        throw AppError(AppError::InvalidUseOfNull, "Invalid use of Null");
    const QString source = toText(text);
    QString result;
    result.reserve(source.size());
    for (const QChar ch : source) {
        if (ch != '\'')
            result += ch;
    }
    return result;
}

QString escapeQuotes(const QVariant &text)
{
    // Each single quote is doubled, so O'Brien becomes O''Brien inside quoted query text.
    const QString source = toText(text);
    QString result;
    result.reserve(source.size() + 4);
    for (const QChar ch : source) {
        if (ch == '\'')
            result += QLatin1String("''");
        else
            result += ch;
    }
    return result;
}

} // namespace conv
} // namespace tarvonel
