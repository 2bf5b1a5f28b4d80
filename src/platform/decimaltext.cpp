/*
 * Splits decimal number text into a sign, a run of digits and a power-of-ten exponent, so that the
 * value equals the digits times ten to that exponent. at15 builds the same form for a double,
 * taken at 15 significant digits. For example, "-12.5e3" gives negative, digits "125" and exponent
 * 3 - 1 = 2.
 */
#include "platform/decimaltext.h"

#include "platform/apperror.h"

#include <cmath>

namespace tarvonel {

bool DecimalText::parse(const QString &text, DecimalText &out)
{
    const QByteArray s = text.trimmed().toLatin1();
    qsizetype i = 0;
    const qsizetype n = s.size();
    out = DecimalText();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        out.negative = s[i++] == '-';
    bool sawDigit = false;
    bool sawPoint = false;
    int fractionDigits = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            out.digits.append(c);
            sawDigit = true;
            if (sawPoint)
                ++fractionDigits;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit)
        return false;
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            expNegative = s[i++] == '-';
        // An "e" with no digits after it, as in "1e" or "1e-", is refused.
        if (i >= n)
            return false;
        for (; i < n; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            // The exponent stops growing once it reaches 100000, so it stays below about a million
            // and cannot overflow. Later digits are still checked.
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return false;
    // The count of fraction digits shifts the exponent down: "1.25" gives digits "125" and
    // exponent -2.
    out.exponent = int(exponent - fractionDigits);
    return true;
}

DecimalText DecimalText::at15(double value)
{
    if (!std::isfinite(value))
        throw AppError(AppError::Overflow, "Overflow");
    DecimalText d;
    // The 'g' format may use exponent notation: 1e20 prints as "1e+20", which parses to digits "1"
    // and exponent 20.
    parse(QString::number(value, 'g', 15), d);
    return d;
}

} // namespace tarvonel
