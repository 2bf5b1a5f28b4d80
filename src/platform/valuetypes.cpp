/*
 * Maps a QVariant's type onto the ValueKind categories. The number, integer and text tests are
 * built on that one switch, so every caller sorts values the same way.
 */
#include "platform/valuetypes.h"

#include "platform/currency.h"

namespace tarvonel {

ValueKind valueKind(const QVariant &value)
{
    // Checked first, so a null QString or a null int is Empty rather than Text or Signed.
    if (!value.isValid() || value.isNull())
        return ValueKind::Empty;
    // Currency is a registered type with no case in the switch below, so it is matched by its
    // metatype before the switch.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return ValueKind::Money;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return ValueKind::Bool;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return ValueKind::Signed;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ValueKind::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Floating;
    case QMetaType::QString:
    case QMetaType::QChar:
        return ValueKind::Text;
    case QMetaType::QByteArray:
        return ValueKind::Bytes;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return ValueKind::Date;
    // Types with no case, such as lists or maps, are Other, and none of the tests below count them
    // as numbers or text.
    default:
        return ValueKind::Other;
    }
}

bool isNumber(const QVariant &value)
{
    switch (valueKind(value)) {
    case ValueKind::Bool:
    case ValueKind::Signed:
    case ValueKind::Unsigned:
    case ValueKind::Floating:
    case ValueKind::Money:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant &value)
{
    const ValueKind kind = valueKind(value);
    return kind == ValueKind::Signed || kind == ValueKind::Unsigned;
}

bool isTextual(const QVariant &value)
{
    const ValueKind kind = valueKind(value);
    return kind == ValueKind::Text || kind == ValueKind::Bytes;
}

} // namespace tarvonel
