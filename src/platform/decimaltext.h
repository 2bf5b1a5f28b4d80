#pragma once

#include <QByteArray>
#include <QString>

namespace tarvonel {

// A decimal number held exactly as text digits: sign, digits and a power of ten
// (value = digits x 10^exponent). Money and the rounding helpers read numbers through it so
// that no value passes through binary floating point on its way to a decimal.
struct DecimalText {
    bool negative = false;
    QByteArray digits;
    int exponent = 0;

    // Plain decimal text: blanks around it, an optional sign, digits with at most one point and
    // an optional exponent. Nothing else (no thousands separators, no currency sign).
    static bool parse(const QString &text, DecimalText &out);
    // The decimal a double shows at 15 significant digits (1.005 is 1.005, not 1.00499...).
    // An infinite or NaN value is an overflow error.
    static DecimalText at15(double value);
};

} // namespace tarvonel
