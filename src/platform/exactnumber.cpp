/*
 * Implements ExactNumber as a reduced fraction of two 128-bit integers whose denominator is kept
 * positive. Every result is built through make, which divides out the gcd, so equal values have
 * equal fields and operator== can compare them field by field. Each product and sum goes through
 * mul and add, which throw an Overflow AppError instead of wrapping. Doubles enter through
 * fromDouble, which takes the 15-significant-digit decimal of the value. Values leave as Currency,
 * double or text only after the explicit rounding helpers at the end.
 */
#include "platform/exactnumber.h"

#include "platform/apperror.h"
#include "platform/decimaltext.h"
#include "platform/valuetypes.h"

#include <QByteArray>
#include <cmath>
#include <limits>

namespace tarvonel {

namespace {

using Int = __int128;

[[noreturn]] void overflow()
{
    throw AppError(AppError::Overflow, "Overflow");
}

[[noreturn]] void divisionByZero()
{
    throw AppError(AppError::DivisionByZero, "Division by zero");
}

// Each checked product of the file goes through here, so a result beyond the 128-bit range becomes
// an Overflow error rather than a wrapped value.
Int mul(Int a, Int b)
{
    Int r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

Int add(Int a, Int b)
{
    Int r = 0;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

Int absolute(Int a)
{
    return a < 0 ? -a : a;
}

// Euclid's algorithm on magnitudes, so the result is never negative; gcd(0, d) is d, which lets
// make turn 0/d into 0/1.
Int gcd(Int a, Int b)
{
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// 10^n by repeated checked multiplication; roundedTo caps n at 18, and 10^18 fits easily.
Int powerOfTen(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p = mul(p, 10);
    return p;
}

// num / den (den > 0) rounded half away from zero.
Int divideRounded(Int num, Int den)
{
    const Int magnitude = absolute(num);
    Int q = magnitude / den;
    const Int r = magnitude % den;
    // r >= den - r means the remainder is at least half the divisor: -7/2 gives magnitude 7, q 3
    // and r 1, and 1 >= 1 raises q to 4, so the result is -4.
    if (r >= den - r)
        ++q;
    return num < 0 ? -q : q;
}

// num / den (den > 0) rounded toward minus infinity.
Int divideFloor(Int num, Int den)
{
    Int q = num / den;
    // C++ division truncates toward zero, so an inexact negative quotient is one too high: -7/2
    // gives -3 and is lowered to -4.
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

// Builds the decimal text digit by digit from the low end, working on the magnitude of the 128-bit
// value.
QString intText(Int value)
{
    if (value == 0)
        return QStringLiteral("0");
    const bool negative = value < 0;
    Int m = absolute(value);
    QString digits;
    while (m > 0) {
        digits.prepend(QChar(char('0' + int(m % 10))));
        m /= 10;
    }
    return negative ? '-' + digits : digits;
}

} // namespace

ExactNumber::ExactNumber(Currency money)
{
    *this = make(money.ticks(), Currency::Scale);
}

// Normalises every value: a zero denominator throws, the sign moves to the numerator and the gcd
// is divided out, and zero always becomes 0/1. Example: make(6, -4) becomes -6/4, the gcd 2
// reduces it, and the result is -3/2.
ExactNumber ExactNumber::make(Int num, Int den)
{
    if (den == 0)
        divisionByZero();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Int g = gcd(num, den);
    ExactNumber n;
    if (g > 1) {
        num /= g;
        den /= g;
    }
    n.m_num = num;
    n.m_den = num == 0 ? 1 : den;
    return n;
}

ExactNumber ExactNumber::ratio(qint64 num, qint64 den)
{
    return make(num, den);
}

ExactNumber ExactNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    if (value == 0)
        return {};
    // A whole number of up to 15 digits is what its 15 significant digits say.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return ExactNumber(qint64(value));
    // So is a number of up to 15 digits with at most four decimals (any price or quantity): the
    // double nearest to n / 10000 is within half a unit of its last place of it, far closer than
    // any other number of 15 significant digits, so those digits are n's.
    const double tenThousandths = std::nearbyint(value * 10000);
    // The division back is checked, so only values that really are a whole count of
    // ten-thousandths take this path: 0.1 gives 1000, and 1000 / 10000 equals 0.1, giving 1/10;
    // 1e-7 gives 0, which fails the test.
    if (std::fabs(tenThousandths) < 1e15 && tenThousandths / 10000 == value)
        return make(Int(qint64(tenThousandths)), 10000);
    const DecimalText d = DecimalText::at15(value);
    Int mantissa = 0;
    // The digits number at most 15, so this unchecked mantissa stays far inside the 128-bit range.
    for (char c : d.digits)
        mantissa = mantissa * 10 + (c - '0');
    int exponent = d.exponent;
    // At most 18 decimals: a smaller part is rounded off half away from zero.
    while (exponent < -18) {
        mantissa = divideRounded(mantissa, 10);
        ++exponent;
    }
    // A negative exponent becomes a power-of-ten denominator and a positive one multiplies the
    // numerator; digits 15 with exponent -8 give 15/10^8 before make reduces it.
    const Int den = exponent < 0 ? powerOfTen(-exponent) : Int(1);
    const Int num = exponent > 0 ? mul(mantissa, powerOfTen(exponent)) : mantissa;
    return make(d.negative ? -num : num, den);
}

ExactNumber ExactNumber::fromVariant(const QVariant &value)
{
    // Maps each kind to its exact form; kinds not listed, such as null, give zero.
    switch (valueKind(value)) {
    case ValueKind::Money:
        return ExactNumber(value.value<Currency>());
    case ValueKind::Bool:
        return value.toBool() ? 1 : 0;
    case ValueKind::Signed:
        return ExactNumber(qint64(value.toLongLong()));
    case ValueKind::Unsigned:
        // Values above the qint64 maximum would turn negative in toLongLong, so they are rejected
        // first.
        if (value.toULongLong() > qulonglong(std::numeric_limits<qint64>::max()))
            overflow();
        return ExactNumber(qint64(value.toLongLong()));
    case ValueKind::Floating:
        return fromDouble(value.toDouble());
    case ValueKind::Text:
    case ValueKind::Bytes: {
        bool ok = false;
        // Text is read as a double and then follows the same 15-digit rule; text that is not a
        // number gives zero, not an error.
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? fromDouble(d) : ExactNumber();
    }
    default:
        return {};
    }
}

ExactNumber ExactNumber::operator+(const ExactNumber &o) const
{
    // Uses the least common multiple of the denominators: 1/6 + 1/4 has g 2, terms 1x2 and 1x3,
    // and the sum 5 over 3x4 gives 5/12.
    const Int g = gcd(m_den, o.m_den);
    const Int left = mul(m_num, o.m_den / g);
    const Int right = mul(o.m_num, m_den / g);
    return make(add(left, right), mul(m_den / g, o.m_den));
}

ExactNumber ExactNumber::operator-(const ExactNumber &o) const
{
    return *this + (-o);
}

ExactNumber ExactNumber::operator-() const
{
    ExactNumber n = *this;
    n.m_num = -n.m_num;
    return n;
}

ExactNumber ExactNumber::operator*(const ExactNumber &o) const
{
    // Cross-reduce first so that the products stay small.
    const Int g1 = gcd(m_num, o.m_den);
    const Int g2 = gcd(o.m_num, m_den);
    const Int a = g1 > 1 ? m_num / g1 : m_num;
    const Int d = g1 > 1 ? o.m_den / g1 : o.m_den;
    const Int c = g2 > 1 ? o.m_num / g2 : o.m_num;
    const Int b = g2 > 1 ? m_den / g2 : m_den;
    return make(mul(a, c), mul(b, d));
}

ExactNumber ExactNumber::operator/(const ExactNumber &o) const
{
    if (o.m_num == 0)
        divisionByZero();
    // The reciprocal of a reduced fraction is reduced too, so it is built directly; only the sign
    // has to be moved back to the numerator.
    ExactNumber inverse;
    inverse.m_num = o.m_den;
    inverse.m_den = o.m_num;
    if (inverse.m_den < 0) {
        inverse.m_num = -inverse.m_num;
        inverse.m_den = -inverse.m_den;
    }
    return *this * inverse;
}

std::strong_ordering ExactNumber::operator<=>(const ExactNumber &o) const
{
    // Cross-multiplying keeps the order correct only because make keeps both denominators
    // positive.
    const Int left = mul(m_num, o.m_den);
    const Int right = mul(o.m_num, m_den);
    if (left < right)
        return std::strong_ordering::less;
    if (left > right)
        return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

ExactNumber ExactNumber::abs() const
{
    return m_num < 0 ? -*this : *this;
}

ExactNumber ExactNumber::floor() const
{
    return make(divideFloor(m_num, m_den), 1);
}

ExactNumber ExactNumber::roundedTo(int decimals) const
{
    // Example: 2.345 (469/200) to 2 decimals gives 46900/200 = 234.5, which rounds to 235, so the
    // result is 235/100 = 2.35.
    const Int scale = powerOfTen(qBound(0, decimals, 18));
    return make(divideRounded(mul(m_num, scale), m_den), scale);
}

Currency ExactNumber::toCurrency() const
{
    // Scales to Currency ticks and rounds half away from zero, then checks that the ticks fit the
    // 64-bit count Currency holds.
    const Int ticks = divideRounded(mul(m_num, Currency::Scale), m_den);
    if (ticks > std::numeric_limits<int64_t>::max() || ticks < std::numeric_limits<int64_t>::min())
        overflow();
    return Currency::fromTicks(int64_t(ticks));
}

Currency ExactNumber::roundMoney() const
{
    return toCents(5).toCurrency();
}

Currency ExactNumber::roundUpCents() const
{
    return toCents(9).toCurrency();
}

ExactNumber ExactNumber::toCents(int addendThousandths) const
{
    // floor((|x| + a / 1000) x 100) cents with x's sign, x = n / d: floor((1000 |n| + a d) / 10 d).
    const Int raised = add(mul(absolute(m_num), 1000), mul(Int(addendThousandths), m_den));
    const Int cents = raised / mul(m_den, 10);
    return make(m_num < 0 ? -cents : cents, 100);
}

ExactNumber ExactNumber::roundUpWhole() const
{
    // Works on the magnitude and puts the sign back at the end, so -2.3 becomes -3 in the same way
    // that 2.3 becomes 3.
    const ExactNumber a = abs();
    const ExactNumber atFour = a.roundedTo(4);
    // Whole at four decimals: that whole number (2.00004 gives 2, 2.99996 gives 3).
    const ExactNumber whole = atFour.isWhole() ? atFour : (a + 1).floor();
    return m_num < 0 ? -whole : whole;
}

double ExactNumber::toDouble() const
{
    // Both parts are converted to double before dividing, so large numerators or denominators lose
    // precision here.
    return double(m_num) / double(m_den);
}

QString ExactNumber::toString() const
{
    // After roundedTo(10) the denominator divides 10^10, so scale / r.m_den is exact. Example: 1/8
    // scales to 1250000000, which gives 0 whole and fraction digits 1250000000; padded to ten
    // places and cut back to 125, the text is 0.125.
    const ExactNumber r = roundedTo(10);
    const Int scale = powerOfTen(10);
    const Int scaled = r.m_num * (scale / r.m_den);
    const Int magnitude = absolute(scaled);
    QString text = intText(magnitude / scale);
    Int fraction = magnitude % scale;
    if (fraction != 0) {
        QString digits = intText(fraction).rightJustified(10, '0');
        while (digits.endsWith('0'))
            digits.chop(1);
        text += '.' + digits;
    }
    return scaled < 0 ? '-' + text : text;
}

} // namespace tarvonel
