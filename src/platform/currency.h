#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace tarvonel {

// Money as a 64-bit count of ten-thousandths: four decimals, exact, stored as REAL in the databases.
// Arithmetic is exact; rounding to cents is half away from zero and never goes through
// binary floating point. A result beyond the 64-bit range is an overflow error (AppError 6).
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTicks(int64_t ticks)
    {
        Currency c;
        c.m_ticks = ticks;
        return c;
    }
    static Currency fromCents(int64_t cents) { return fromTicks(checkedMul(cents, 100)); }
    // A double is taken at 15 significant digits and rounded to 4 decimals, half away from zero
    // (a stored REAL of 1.005 is the price 1.005, not 1.00499999...).
    static Currency fromDouble(double value);
    // Plain decimal text ("12.5", "-0.0049", " 7 ", "1.5e3"), taken exactly and rounded to
    // 4 decimals half away from zero. "1,234.56" and "" are refused: ok is false and the result 0.
    static Currency fromString(const QString &text, bool *ok = nullptr);
    // Null or non-numeric gives 0; numbers and numeric text convert as above; True is 1.
    static Currency fromVariant(const QVariant &value);

    constexpr int64_t ticks() const { return m_ticks; }
    double toDouble() const { return double(m_ticks) / Scale; }
    QVariant toVariant() const { return toDouble(); }
    // Plain decimal text with the given decimals (2 by default), rounded half away from zero.
    QString toString(int decimals = 2) const;
    // The same with the whole part in groups of three ("-1,234,567.50"), as printed documents show it.
    QString toGroupedString(int decimals = 2) const;

    // Half away from zero to cents / to the given decimals.
    Currency roundedToCents() const { return roundedTo(2); }
    Currency roundedTo(int decimals) const;

    // The roundings of a field value to money, given as the double nearest to the decimal
    // result; Null or non-numeric gives 0. Exact for values held as doubles (taken at 15
    // significant digits before the cut), so they agree with the pricing's arithmetic.
    static double roundMoney(const QVariant &value);    // to cents, half away from zero
    static double roundUpCents(const QVariant &value);  // to cents, up from a tenth of a cent (addend 0.009)
    static double truncateCents(const QVariant &value); // to cents, cut toward zero
    static double roundUpWhole(const QVariant &value);  // away from zero unless whole at 4 decimals
    // a x b x c rounded to cents half away from zero; a Null factor gives 0, a non-numeric one
    // is a type mismatch (AppError 13).
    static Currency extendRounded(const QVariant &a, const QVariant &b, const QVariant &c);

    constexpr Currency operator+(Currency o) const { return fromTicks(checkedAdd(m_ticks, o.m_ticks)); }
    constexpr Currency operator-(Currency o) const { return fromTicks(checkedSub(m_ticks, o.m_ticks)); }
    constexpr Currency operator-() const { return fromTicks(checkedSub(0, m_ticks)); }
    Currency &operator+=(Currency o)
    {
        m_ticks = checkedAdd(m_ticks, o.m_ticks);
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_ticks = checkedSub(m_ticks, o.m_ticks);
        return *this;
    }
    // Products and quotients are rounded to 4 decimals, half away from zero.
    Currency operator*(int64_t n) const { return fromTicks(checkedMul(m_ticks, n)); }
    Currency multipliedBy(const Currency &factor) const; // exact, rounded to 4 decimals
    Currency multipliedBy(double factor) const;          // factor taken at 15 significant digits
    Currency dividedBy(double divisor) const;            // divisor taken at 15 significant digits;
                                                         // 0 is a division-by-zero error (AppError 11)

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool isZero() const { return m_ticks == 0; }

private:
    [[noreturn]] static void throwOverflow();
    static constexpr int64_t checkedAdd(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            throwOverflow();
        return r;
    }
    static constexpr int64_t checkedSub(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            throwOverflow();
        return r;
    }
    static constexpr int64_t checkedMul(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            throwOverflow();
        return r;
    }

    int64_t m_ticks = 0;
};

// Runs a computation in money; none when it goes beyond what money can hold (an amount read, or
// a result, out of range). Any other error goes on.
std::optional<Currency> inMoney(const std::function<Currency()> &compute);

} // namespace tarvonel

Q_DECLARE_METATYPE(tarvonel::Currency)
