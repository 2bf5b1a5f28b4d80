/*
 * Converts possibly Null QVariant field values to numbers, flags and text, pads numbers with
 * zeros, rounds money and handles quotes in query text. The public functions share small anonymous
 * helpers: isNullValue, isTextType and isNumberType classify a value, and parseNumericText decides
 * whether text counts as a number. The money roundings do not round the double directly. They take
 * the digits and exponent that DecimalText::at15 gives, cut or round those digits as text, and
 * convert back with decimalToDouble. Bad input is reported by throwing AppError; nothing is kept
 * between calls.
 */
#include "shared/module1.h"

#include "platform/decimaltext.h"

#include "platform/apperror.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace tarvonel {
namespace Module1 {

namespace {

bool isNullValue(const QVariant &value)
{
    // An invalid QVariant, such as a default-constructed one, and a valid one holding a null both
    // count as Null.
    return !value.isValid() || value.isNull();
}

bool isTextType(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

bool isNumberType(const QVariant &value)
{
    // Currency is a user type with no fixed id, so it is tested before the switch over built-in
    // ids.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Numeric text: blanks around an optional sign, digits with at most one point, an optional
// exponent. No thousands separators.
bool parseNumericText(const QString &text, double *result)
{
    // The pattern is static, so it is compiled once. " -1.5e3 " and "5." match; "1,000", "." and
    // "" do not.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Text the pattern accepts but whose value is no finite double, such as an exponent of 400, is
    // treated as not numeric.
    if (!ok || !std::isfinite(d))
        return false;
    // isNumeric passes nullptr because it needs only the test.
    if (result)
        *result = d;
    return true;
}

[[noreturn]] void throwTypeMismatch()
{
    throw AppError(AppError::TypeMismatch, "Type mismatch");
}

// The integer part of a non-negative decimal, as digits without leading zeros ("0" for none).
QByteArray integerPart(const DecimalText &d)
{
    // The value is digits x 10^exponent. Digits "12345" with exponent -2 (123.45) chop to "123";
    // with exponent -7 every digit goes and the result is "0"; with exponent 1 the result is
    // "123450".
    QByteArray whole = d.digits;
    if (d.exponent >= 0)
        whole.append(QByteArray(d.exponent, '0'));
    else
        whole.chop(qMin<qsizetype>(-d.exponent, whole.size()));
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    return whole.isEmpty() ? QByteArray("0") : whole;
}

// One added to a number written in decimal digits.
QByteArray incremented(QByteArray digits)
{
    // Trailing nines become zeros and carry: "199" gives "200", and "999" gives "1000" through the
    // prepend.
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits[i] == '9'; --i)
        digits[i] = '0';
    if (i < 0)
        digits.prepend('1');
    else
        ++digits[i];
    return digits;
}

// A non-negative decimal rounded half away from zero to four decimals, as the digits of
// that value times 10^4 (at least five digits: the last four are the decimals).
QByteArray fourDecimals(const DecimalText &d)
{
    QByteArray scaled = d.digits;
    const int shift = d.exponent + 4;
    if (shift >= 0) {
        scaled.append(QByteArray(shift, '0'));
    } else {
        const qsizetype cut = -shift;
        // Only the first dropped digit decides. When more digits are cut than there are, the value
        // is below 0.00001, so there is no round-up.
        const bool roundUp = cut <= scaled.size() && scaled[scaled.size() - cut] >= '5';
        scaled.chop(qMin(cut, scaled.size()));
        if (scaled.isEmpty())
            scaled = "0";
        if (roundUp)
            scaled = incremented(scaled);
    }
    // 2.99996 (digits "299996", exponent -5) cuts one '6', giving "29999" then "30000". 0.5 gives
    // "5000", padded to "05000".
    return scaled.rightJustified(5, '0');
}

// The decimal value sign x digits / 10^decimals as the nearest double.
double decimalToDouble(bool negative, const QByteArray &digits, int decimals)
{
    QByteArray text = digits;
    if (decimals > 0) {
        // Digits "5" with 2 decimals become "005", then "0.05".
        if (text.size() <= decimals)
            text.prepend(QByteArray(decimals - text.size() + 1, '0'));
        text.insert(text.size() - decimals, '.');
    }
    const double d = text.toDouble();
    return negative && d != 0 ? -d : d;   // no negative zero
}

// The shared rounding to cents: (|value| + addend) x 100 in double precision, taken at
// 15 significant digits, its integer part divided by 100 in decimal.
double roundCents(const QVariant &value, double addend)
{
    if (!isNumeric(value))
        return 0;
    const double d = toDouble(value);
    // The sign is set aside, so -2.345 rounds like 2.345 to -2.35. With addend 0.005, 2.345 gives
    // 235 at 15 digits and 2.35; with no addend, 2.349 gives 234.9, cut to 2.34; with 0.009, 2.341
    // gives 2.35.
    const double x = (std::fabs(d) + addend) * 100.0;
    return decimalToDouble(d < 0, integerPart(DecimalText::at15(x)), 2);
}

// The number's decimal text, as a conversion to text gives it.
QString numberText(double d)
{
    // Whole values below 1e15 print without a point or exponent (3.0 gives "3"); others print with
    // 15 significant digits (1e20 gives "1e+20").
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qlonglong>(d));
    return QString::number(d, 'g', 15);
}

} // namespace

bool isNumeric(const QVariant &value)
{
    if (isNullValue(value))
        return false;
    if (isNumberType(value))
        return true;
    if (isTextType(value))
        return parseNumericText(value.toString(), nullptr);
    return false;
}

double toDouble(const QVariant &value)
{
    if (isNullValue(value))
        return 0;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    if (isNumberType(value))
        return value.toDouble();
    double d = 0;
    if (isTextType(value) && parseNumericText(value.toString(), &d))
        return d;
    return 0;
}

qint64 toLong(const QVariant &value)
{
    if (isNullValue(value) || !isNumeric(value))
        return 0;
    // Integer types return their exact value instead of passing through a double, which would lose
    // precision above 2^53.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        if (value.toULongLong() > qulonglong(std::numeric_limits<qint64>::max()))
            throw AppError(AppError::Overflow, "Overflow");
        return value.toLongLong();
    default:
        break;
    }
    // Fractions round to the nearest whole number, a half to the even one.
    const double rounded = std::nearbyint(toDouble(value));
    // -2^63 fits and 2^63 does not. The test is written negated so that a NaN also fails: "2.5"
    // gives 2, "3.5" gives 4, and 1e19 overflows.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw AppError(AppError::Overflow, "Overflow");
    return static_cast<qint64>(rounded);
}

bool toBool(const QVariant &value)
{
    if (isNullValue(value))
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isTextType(value)) {
        const QString text = value.toString().trimmed();
        // Blanks around the word are ignored and the case is not: " yes " is True. Other text
        // falls to the numeric test, so "2" is True and "abc" is False.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble(value) != 0;
}

QString toText(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        // The Currency is printed with four decimals, then trailing zeros and the point are
        // dropped: 12.5000 gives "12.5", and 10.0000 gives "10".
        QString text = value.value<Currency>().toString(4);
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        return text;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

QString zeroPad(QVariant &value, int width)
{
    bool negative = false;
    // The caller's variant is changed. It is left holding 0 or the absolute value, so a width of 4
    // on Null gives "0000".
    if (isNullValue(value) || (isTextType(value) && value.toString().isEmpty())) {
        value = 0;
    } else if (isNumeric(value) && toDouble(value) < 0) {
        negative = true;
        // Small and signed integers are negated in their own type so that toText still prints them
        // as whole numbers. The most negative int or long long has no positive counterpart, so it
        // overflows.
        switch (value.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::SChar:
        case QMetaType::Char:
            value = -value.toInt();
            break;
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong: {
            const qlonglong n = value.toLongLong();
            if (n == std::numeric_limits<qlonglong>::min()
                || (value.metaType().id() == QMetaType::Int && n == std::numeric_limits<int>::min()))
                throw AppError(AppError::Overflow, "Overflow");
            if (value.metaType().id() == QMetaType::Int)
                value = int(-n);
            else
                value = -n;
            break;
        }
        default:
            if (value.metaType() == QMetaType::fromType<Currency>())
                value = QVariant::fromValue(-value.value<Currency>());
            else
                value = std::fabs(toDouble(value));
            break;
        }
    } else if (!isNumeric(value)) {
        throwTypeMismatch();
    }

    QString text;
    // Bool and text go through numberText, so True pads as "1" rather than "True", and text
    // "007.50" pads as "7.5".
    if (value.metaType().id() == QMetaType::Bool || isTextType(value))
        text = numberText(toDouble(value));
    else
        text = toText(value).trimmed();

    if (text.size() < width) {
        text = text.rightJustified(width, '0');
        if (negative)
            text = '-' + text.right(width - 1);
    }
    return text;
}

double roundMoney(const QVariant &value)
{
    return roundCents(value, 0.005);
}

double roundUpCents(const QVariant &value)
{
    return roundCents(value, 0.009);
}

double truncateCents(const QVariant &value)
{
    return roundCents(value, 0.0);
}

double roundUpWhole(const QVariant &value)
{
    if (!isNumeric(value))
        return 0;
    const double d = toDouble(value);
    const double a = std::fabs(d);
    // 2.3 gives "23000", which does not end in four zeros, so 2.3 + 1 = 3.3 is cut to 3; -2.3
    // gives -3, and an exact 2 stays 2.
    const QByteArray atFour = fourDecimals(DecimalText::at15(a));
    if (atFour.endsWith("0000")) {
        // Whole at four decimals: that whole number (2.00004 gives 2, 2.99996 gives 3).
        return decimalToDouble(d < 0, atFour.left(atFour.size() - 4), 0);
    }
    return decimalToDouble(d < 0, integerPart(DecimalText::at15(a + 1.0)), 0);
}

Currency extendRounded(const QVariant &a, const QVariant &b, const QVariant &c)
{
    for (const QVariant *v : {&a, &b, &c}) {
        // Every argument is checked before any Null is looked at, so a non-numeric argument throws
        // even when another is Null.
        if (!isNullValue(*v) && !isNumeric(*v))
            throwTypeMismatch();
    }
    if (isNullValue(a) || isNullValue(b) || isNullValue(c))
        return {};
    // For example, 3 x 0.335 x 1 = 1.005 rounds to 1.01, away from zero.
    const double p = toDouble(c) * (toDouble(b) * toDouble(a));
    return Currency::fromDouble(roundMoney(p));
}

qint16 toInteger(const QVariant &value)
{
    if (!isNumeric(value))
        return 0;
    // Floor, not truncation: -2.5 gives -3 and 2.9 gives 2. 32767.5 still fits, while -32769
    // overflows.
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
    // Text of blanks also gives "*". A numeric value never prints blank, so it is returned
    // unchanged.
    if (isNullValue(value) || toText(value).trimmed().isEmpty())
        return QStringLiteral("*");
    return value;
}

QString stripQuotes(const QVariant &text)
{
    if (isNullValue(text))
        throw AppError(94, "Invalid use of Null");
    const QString source = toText(text);
    QString result;
    result.reserve(source.size());
    // Every single quote is removed: "O'Neil" gives "ONeil".
    for (const QChar ch : source) {
        if (ch != '\'')
            result += ch;
    }
    return result;
}

QString escapeQuotes(QVariant &text)
{
    // The caller's variant is replaced with an empty string.
    if (isNullValue(text))
        text = QString("");
    const QString source = toText(text);
    QString result;
    result.reserve(source.size() + 4);
    for (const QChar ch : source) {
        // Each quote is doubled so that the text can sit inside a single-quoted SQL literal:
        // "O'Neil" gives "O''Neil".
        if (ch == '\'')
            result += QLatin1String("''");
        else
            result += ch;
    }
    return result;
}

qint16 filterNumericKey(qint16 keyCode, const std::function<void()> &beep)
{
    // '5' (53) comes back unchanged, while 'a' beeps and gives 0. The beep is skipped when it is
    // empty.
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == 46)
        return keyCode;
    if (beep)
        beep();
    return 0;
}

} // namespace Module1
} // namespace tarvonel
