#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace tarvonel {

// The shared helper module: null-safe conversions, zero padding, money rounding,
// quote handling for query text and the numeric key filter. Stateless.
namespace Module1 {

// Pads the decimal text of the value with leading zeros to the width. A Null or "" value
// pads 0; a negative one pads its absolute value with the sign in front.
QString zeroPad(const QVariant &value, int width);

// Half away from zero to 2 decimals; Null or non-numeric gives 0. Exact for values held
// as doubles (the product is taken at 15 significant digits before the cut).
double roundMoney(const QVariant &value);
double roundUpCents(const QVariant &value);   // addend 0.009 instead of 0.005
double truncateCents(const QVariant &value);  // no addend: cuts toward zero
double roundUpWhole(const QVariant &value);   // away from zero unless whole at 4 decimals
Currency extendRounded(const QVariant &a, const QVariant &b, const QVariant &c);
// Integer part toward minus infinity as a 16-bit integer; Null or non-numeric gives 0;
// out of range is an overflow error (AppError 6).
qint16 toInteger(const QVariant &value);

QVariant nzText(const QVariant &value);    // Null gives " "
QVariant nzNumber(const QVariant &value);  // Null or non-numeric gives 0
QVariant nzStar(const QVariant &value);    // Null or blank gives "*"

// Conversions of a possibly Null field value used everywhere: Null or non-numeric gives 0 / "".
bool isNumeric(const QVariant &value);
double toDouble(const QVariant &value);
qint64 toLong(const QVariant &value);
bool toBool(const QVariant &value);        // stored flags are tested "<> 0"; Null is False
QString toText(const QVariant &value);

QString stripQuotes(const QVariant &text);     // a Null argument is an error (AppError 94)
QString escapeQuotes(const QVariant &text);    // a Null argument gives ""

// Key filter for numeric boxes: digits, backspace (8) and "." (46) pass; anything else
// calls beep and gives 0.
qint16 filterNumericKey(qint16 keyCode, const std::function<void()> &beep = {});

} // namespace Module1
} // namespace tarvonel
