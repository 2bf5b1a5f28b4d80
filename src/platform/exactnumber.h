#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <compare>

namespace tarvonel {

// An exact rational number for the intermediate steps of pricing and taxes: sums, products and
// quotients of money, percentages, stored fractions and quantities, rounded only where the
// pricing rounds, never through binary floating point.
class ExactNumber {
public:
    constexpr ExactNumber() = default;
    ExactNumber(qint64 whole) : m_num(whole) {} // NOLINT: a whole number is an exact number
    ExactNumber(Currency money);                // NOLINT: money is an exact number

    // num / den; a zero denominator is error 11.
    static ExactNumber ratio(qint64 num, qint64 den);
    // A double (a stored Double field) taken at 15 significant digits, as the database layer
    // reads numbers, and at most 18 decimals.
    static ExactNumber fromDouble(double value);
    // Null or non-numeric gives 0; Currency exactly; whole numbers exactly; doubles and numeric
    // text as fromDouble; True is 1.
    static ExactNumber fromVariant(const QVariant &value);

    ExactNumber operator+(const ExactNumber &o) const;
    ExactNumber operator-(const ExactNumber &o) const;
    ExactNumber operator-() const;
    ExactNumber operator*(const ExactNumber &o) const;
    // Division by zero is error 11.
    ExactNumber operator/(const ExactNumber &o) const;
    ExactNumber &operator+=(const ExactNumber &o) { return *this = *this + o; }
    ExactNumber &operator-=(const ExactNumber &o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const ExactNumber &o) const;
    bool operator==(const ExactNumber &o) const { return m_num == o.m_num && m_den == o.m_den; }

    bool isZero() const { return m_num == 0; }
    bool isNegative() const { return m_num < 0; }
    bool isWhole() const { return m_den == 1; }
    ExactNumber abs() const;
    // Int(): the whole number at or below the value.
    ExactNumber floor() const;
    // Half away from zero to the given decimals (0 to 18).
    ExactNumber roundedTo(int decimals) const;

    // Half away from zero to 4 decimals: what a Currency variable keeps.
    Currency toCurrency() const;
    // The money roundings behind Currency::roundMoney and its kin: to cents half away from
    // zero; to cents where a part below the cent of 0.001 or more rounds away from zero
    // (sign x Int((|v| + 0.009) x 100) / 100); up to a whole number away from zero unless the
    // value is whole at 4 decimals.
    Currency roundMoney() const;
    Currency roundUpCents() const;
    ExactNumber roundUpWhole() const;
    // The cents rule behind them: sign x Int((|v| + addend) x 100) / 100 with the addend given in
    // thousandths (5 rounds half away from zero, 9 rounds up from a tenth of a cent, 0 cuts the
    // part below the cent). Exact, so it also serves values beyond the range of Currency.
    ExactNumber toCents(int addendThousandths) const;

    // For storing into a Double field and for messages; never used for money.
    double toDouble() const;
    QString toString() const; // plain decimal text, at most 10 decimals (for messages and tests)

private:
    using Int = __int128;
    static ExactNumber make(Int num, Int den);

    Int m_num = 0;
    Int m_den = 1;
};

} // namespace tarvonel
