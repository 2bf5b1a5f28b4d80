#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel {

// The customer number as the look-up windows take it from the customer information screen:
// the text of its number field.
namespace CustomerNumber {

// The number as a query value: the whole number the text holds, or Null (which matches no row)
// when the text is empty or not a whole number.
QVariant parameter(const QString &text);

} // namespace CustomerNumber
} // namespace tarvonel
