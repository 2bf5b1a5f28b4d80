#pragma once

#include <QVariant>

namespace tarvonel {

// What a field value holds: the one reading of a QVariant's type that every conversion,
// binding and file writer of ours goes by.
enum class ValueKind {
    Empty, // invalid or null
    Bool,
    Signed,   // the signed integers, char included
    Unsigned, // the unsigned integers
    Floating, // double and float
    Money,    // Currency
    Text,     // QString and QChar
    Bytes,    // QByteArray
    Date,     // QDate, QDateTime and QTime
    Other,
};

ValueKind valueKind(const QVariant &value);

// A value held as a number: a flag, an integer, a floating number or money. Text is not a
// number here, not even text of digits, and neither is an empty value.
bool isNumber(const QVariant &value);

// An integer of either sign (a flag is not one).
bool isInteger(const QVariant &value);

// Text or bytes: the values whose number, if any, has to be read from their characters.
bool isTextual(const QVariant &value);

} // namespace tarvonel
