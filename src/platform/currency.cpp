/*
 * Implements money as a signed 64-bit count of ten-thousandths and does every intermediate step in
 * 128-bit integers, so products and quotients are exact until their single final rounding. Doubles
 * and text first become a DecimalText, a digit string with a power-of-ten exponent and a sign;
 * toTicks shifts those digits to four decimals and rounds half away from zero. Multiplying or
 * dividing by a double combines the factor's 15 significant digits with the ticks and applies its
 * exponent afterwards. Each path that narrows back to 64 bits checks the range and throws AppError
 * 6, and inMoney turns only that error into an empty result.
 */
#include "platform/currency.h"

#include "platform/apperror.h"
#include "platform/decimaltext.h"
#include "platform/exactnumber.h"
#include "platform/valueconversions.h"
#include "platform/valuetypes.h"

#include <QByteArray>
#include <cmath>
#include <limits>

namespace tarvonel {

namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

// The largest positive tick count; a negative count may be one larger in magnitude, since int64
// reaches -2^63.
constexpr UInt128 MaxMagnitude = UInt128(std::numeric_limits<int64_t>::max());

// The value rounded half away from zero to 4 decimals, as ticks; overflow is an error.
int64_t toTicks(const DecimalText &d)
{
    QByteArray digits = d.digits;
    // Ticks are the value times 10^4, so the digits move exponent + 4 places: digits "1005" with
    // exponent -3 (1.005) give shift 1 and become 10050 ticks.
    const long long shift = static_cast<long long>(d.exponent) + 4;
    bool roundUp = false;
    if (shift >= 0) {
        if (shift > 40) {
            // Only a zero survives such a shift.
            if (digits.count('0') != digits.size())
                throw AppError(AppError::Overflow, "Overflow");
            return 0;
        }
        digits.append(QByteArray(int(shift), '0'));
    } else {
        // A negative shift drops that many trailing digits, and the first digit dropped decides
        // the rounding: digits "12345" with exponent -5 (0.12345) drop the 5, and 1234 rounds up
        // to 1235 ticks.
        const qsizetype cut = qsizetype(-shift);
        // Cutting more digits than there are leaves a value below half a tick, which becomes 0;
        // cutting exactly all of them still tests the first digit, so 0.00005 becomes 1 tick.
        if (cut > digits.size()) {
            digits.clear();
        } else {
            roundUp = digits[digits.size() - cut] >= '5';
            digits.chop(cut);
        }
    }
    UInt128 magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + UInt128(c - '0');
        // The check runs after each digit, so the 128-bit accumulator never overflows; one above
        // MaxMagnitude is let through so that -2^63 can still be read.
        if (magnitude > MaxMagnitude + 1)
            throw AppError(AppError::Overflow, "Overflow");
    }
    if (roundUp)
        ++magnitude;
    // The round-up can push the magnitude one higher, so the limit, which depends on the sign, is
    // tested only after it.
    if (magnitude > MaxMagnitude + (d.negative ? 1 : 0))
        throw AppError(AppError::Overflow, "Overflow");
    // The negation happens in 128 bits, so a magnitude of 2^63 becomes INT64_MIN without an
    // overflow in 64 bits.
    return d.negative ? int64_t(-Int128(magnitude)) : int64_t(magnitude);
}

// Significant digits of a decimal as an integer (at most 15 digits come from a double).
Int128 digitsValue(const DecimalText &d)
{
    Int128 v = 0;
    for (char c : d.digits)
        v = v * 10 + (c - '0');
    return v;
}

// Callers keep n at 38 or below, which is the largest power of ten a signed 128-bit integer holds.
Int128 powerOfTen(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// numerator / denominator (both >= 0, denominator > 0) rounded half away from zero.
UInt128 divideRounded(UInt128 numerator, UInt128 denominator)
{
    const UInt128 q = numerator / denominator;
    const UInt128 r = numerator % denominator;
    // Comparing r with denominator - r tests 2r >= denominator without computing 2r: 25 / 10 gives
    // q 2 and r 5, and since 5 >= 5 the result is 3.
    return r >= denominator - r ? q + 1 : q;
}

int64_t signedTicks(bool negative, UInt128 magnitude)
{
    if (magnitude > MaxMagnitude + (negative ? 1 : 0))
        throw AppError(AppError::Overflow, "Overflow");
    return negative ? int64_t(-Int128(magnitude)) : int64_t(magnitude);
}

UInt128 magnitudeOf(int64_t ticks)
{
    // Negating in 128 bits gives INT64_MIN its magnitude of 2^63.
    return ticks < 0 ? UInt128(-Int128(ticks)) : UInt128(ticks);
}

// A numeric field value as an exact number: money exactly, other numbers and numeric text as a
// double taken at 15 significant digits. The money roundings of field values all go through it,
// so they follow the same exact arithmetic as the pricing.
ExactNumber exactValue(const QVariant &value)
{
    if (valueKind(value) == ValueKind::Money)
        return ExactNumber(value.value<Currency>());
    return ExactNumber::fromDouble(conv::toDouble(value));
}

} // namespace

// Defined here so that the header's constexpr checked helpers can throw AppError without the
// header including it.
void Currency::throwOverflow()
{
    throw AppError(AppError::Overflow, "Overflow");
}

Currency Currency::fromDouble(double value)
{
    // A whole amount (most often 0) has fewer than fifteen digits here and no decimals to round.
    if (value == std::trunc(value) && std::fabs(value) < 1e14)
        return fromTicks(int64_t(value) * Scale);
    // Everything else, including whole values of 1e14 and above (which the check above keeps from
    // overflowing 1e18 ticks), goes through toTicks, which checks the range.
    return fromTicks(toTicks(DecimalText::at15(value)));
}

Currency Currency::fromString(const QString &text, bool *ok)
{
    DecimalText d;
    const bool parsed = DecimalText::parse(text, d);
    if (ok)
        *ok = parsed;
    // A refused text gives 0 ticks without reaching toTicks.
    return parsed ? fromTicks(toTicks(d)) : Currency();
}

Currency Currency::fromVariant(const QVariant &value)
{
    switch (valueKind(value)) {
    case ValueKind::Money:
        return value.value<Currency>();
    case ValueKind::Bool:
        return fromTicks(value.toBool() ? Scale : 0);
    case ValueKind::Signed:
        // Integers beyond about 9.22e14 overflow when they are scaled to ticks.
        return fromTicks(checkedMul(value.toLongLong(), Scale));
    case ValueKind::Unsigned: {
        const qulonglong n = value.toULongLong();
        // Refused before the conversion to int64, which would otherwise wrap it into a negative
        // value.
        if (n > qulonglong(std::numeric_limits<int64_t>::max()))
            throwOverflow();
        return fromTicks(checkedMul(int64_t(n), Scale));
    }
    case ValueKind::Floating:
        return fromDouble(value.toDouble());
    case ValueKind::Text:
    case ValueKind::Bytes:
        return fromString(value.toString());
    default:
        return {};
    }
}

// The amount is rounded to at most 4 decimals, and any further decimals are zeros: 12345678 ticks
// with 2 decimals round to 12345700, giving whole part 1234 and fraction 5700, so "1234.57"; a
// negative decimals count is taken as 0.
QString Currency::toString(int decimals) const
{
    const int shown = qMax(decimals, 0);
    const Currency rounded = roundedTo(qMin(shown, 4));
    const UInt128 magnitude = magnitudeOf(rounded.m_ticks);
    const auto whole = static_cast<unsigned long long>(magnitude / Scale);
    const auto fraction = static_cast<unsigned long long>(magnitude % Scale);
    QString text = (rounded.m_ticks < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (shown > 0) {
        // rightJustified puts back the leading zeros of the fraction: 500 ticks (0.05) become
        // "0500".
        QString fractionText = QString::number(fraction).rightJustified(4, '0').left(qMin(shown, 4));
        text += '.' + fractionText.leftJustified(shown, '0');
    }
    return text;
}

QString Currency::toGroupedString(int decimals) const
{
    QString text = toString(decimals);
    const qsizetype sign = text.startsWith('-') ? 1 : 0;
    const qsizetype point = text.indexOf('.');
    // Commas go in every three digits leftward from the point, stopping before the sign:
    // "-1234567.50" gets one at index 5, then at 2, giving "-1,234,567.50".
    for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > sign; i -= 3)
        text.insert(i, ',');
    return text;
}

Currency Currency::roundedTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    // With decimals 2 the unit is 100 ticks, and with negative decimals it is one whole.
    const int64_t unit = int64_t(powerOfTen(4 - qMax(decimals, 0)));
    // The magnitude is rounded and the sign put back afterwards, which rounds half away from zero:
    // -12350 ticks rounded to 2 decimals give 123 remainder 50, so 124 units and -12400 ticks.
    const UInt128 units = divideRounded(magnitudeOf(m_ticks), UInt128(unit));
    return fromTicks(signedTicks(m_ticks < 0, units * UInt128(unit)));
}

Currency Currency::multipliedBy(const Currency &factor) const
{
    // Two 64-bit magnitudes multiply to less than 2^126; both carry four decimals, so dividing by
    // Scale brings the product back to ticks.
    const UInt128 product = magnitudeOf(m_ticks) * magnitudeOf(factor.m_ticks);
    const bool negative = (m_ticks < 0) != (factor.m_ticks < 0);
    return fromTicks(signedTicks(negative, divideRounded(product, Scale)));
}

Currency Currency::multipliedBy(double factor) const
{
    const DecimalText d = DecimalText::at15(factor);
    const bool negative = (m_ticks < 0) != d.negative;
    // The factor is its digits times 10^exponent: 1.0000 times 0.5 is 10000 x 5 = 50000, and the
    // exponent -1 then divides that to 5000 ticks.
    UInt128 product = magnitudeOf(m_ticks) * UInt128(digitsValue(d)); // < 2^63 x 10^15
    if (product == 0)
        return {};
    if (d.exponent >= 0) {
        for (int i = 0; i < d.exponent; ++i) {
            product *= 10;
            if (product > MaxMagnitude + 1)
                throwOverflow();
        }
        return fromTicks(signedTicks(negative, product));
    }
    // Here the product is below about 9.2e33, so dividing by 10^39 or more always rounds to 0, and
    // such a power would not fit in Int128 anyway.
    if (-d.exponent > 38)
        return {};
    return fromTicks(signedTicks(negative, divideRounded(product, UInt128(powerOfTen(-d.exponent)))));
}

Currency Currency::dividedBy(double divisor) const
{
    const DecimalText d = DecimalText::at15(divisor);
    const UInt128 digits = UInt128(digitsValue(d));
    if (digits == 0)
        throw AppError(AppError::DivisionByZero, "Division by zero");
    const bool negative = (m_ticks < 0) != d.negative;
    const UInt128 dividend = magnitudeOf(m_ticks);
    if (d.exponent >= 0) {
        if (d.exponent > 20) // the divisor is beyond twice any dividend
            return {};
        // With the exponent at most 20 and fewer than 10^15 digits, the divisor stays below 10^35
        // and fits.
        return fromTicks(signedTicks(negative, divideRounded(dividend, digits * UInt128(powerOfTen(d.exponent)))));
    }
    // dividend x 10^k / digits by long division, one decimal digit at a time.
    UInt128 quotient = dividend / digits;
    UInt128 remainder = dividend % digits;
    for (int k = -d.exponent; k > 0; --k) {
        remainder *= 10;
        quotient = quotient * 10 + remainder / digits;
        remainder %= digits;
        if (quotient > MaxMagnitude + 1)
            throwOverflow();
    }
    // The same half-away-from-zero test as in divideRounded.
    if (remainder >= digits - remainder)
        ++quotient;
    return fromTicks(signedTicks(negative, quotient));
}

double Currency::roundMoney(const QVariant &value)
{
    // Only the argument passed to ExactNumber::toCents sets the three cent roundings apart: 5
    // here, 9 in roundUpCents and 0 in truncateCents, matching half away from zero, the 0.009
    // addend and the cut toward zero.
    return conv::isNumeric(value) ? exactValue(value).toCents(5).toDouble() : 0;
}

double Currency::roundUpCents(const QVariant &value)
{
    return conv::isNumeric(value) ? exactValue(value).toCents(9).toDouble() : 0;
}

double Currency::truncateCents(const QVariant &value)
{
    return conv::isNumeric(value) ? exactValue(value).toCents(0).toDouble() : 0;
}

double Currency::roundUpWhole(const QVariant &value)
{
    return conv::isNumeric(value) ? exactValue(value).roundUpWhole().toDouble() : 0;
}

Currency Currency::extendRounded(const QVariant &a, const QVariant &b, const QVariant &c)
{
    // All three factors are type-checked first, so a non-numeric factor is an error even when
    // another factor is Null.
    for (const QVariant *v : {&a, &b, &c}) {
        if (valueKind(*v) != ValueKind::Empty && !conv::isNumeric(*v))
            throw AppError(AppError::TypeMismatch, "Type mismatch");
    }
    if (valueKind(a) == ValueKind::Empty || valueKind(b) == ValueKind::Empty || valueKind(c) == ValueKind::Empty)
        return {};
    // The product is formed exactly and rounded only once, at the end.
    return (exactValue(c) * (exactValue(b) * exactValue(a))).roundMoney();
}

// For example, a sum of two 2^62-tick amounts overflows and gives no value, while a division by
// zero is rethrown.
std::optional<Currency> inMoney(const std::function<Currency()> &compute)
{
    try {
        return compute();
    } catch (const AppError &e) {
        if (e.number() != AppError::Overflow)
            throw;
        return std::nullopt;
    }
}

} // namespace tarvonel
