#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel {

// Null-safe conversions of a field value: to numbers, flags and text, zero padding and the
// quotes of query text. Stateless.
namespace conv {

// Conversions of a possibly Null field value used everywhere: Null or non-numeric gives 0 / "".
bool isNumeric(const QVariant &value);
double toDouble(const QVariant &value);
qint64 toLong(const QVariant &value);
bool toBool(const QVariant &value); // stored flags are tested "<> 0"; Null is False
QString toText(const QVariant &value);
// Integer part toward minus infinity as a 16-bit integer; Null or non-numeric gives 0;
// out of range is an overflow error (AppError 6).
qint16 toInteger(const QVariant &value);

QVariant nzText(const QVariant &value);   // Null gives " "
QVariant nzNumber(const QVariant &value); // Null or non-numeric gives 0
QVariant nzStar(const QVariant &value);   // Null or blank gives "*"

// Pads the decimal text of the value with leading zeros to the width. A Null or "" value
// pads 0; a negative one pads its absolute value with the sign in front.
QString zeroPad(const QVariant &value, int width);

// A stored phone of 10 or more characters as "(abc) def-ghij" (the last four after the dash);
// one space for a shorter or Null one.
QString phoneText(const QVariant &phone);

QString stripQuotes(const QVariant &text);  // a Null argument is an error (AppError 94)
QString escapeQuotes(const QVariant &text); // a Null argument gives ""

} // namespace conv
} // namespace tarvonel
