// The one reading of a field value's type: which values are numbers, integers or text.
#include "platform/currency.h"
#include "platform/valuetypes.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

TEST(ValueTypesTest, EveryHeldTypeHasOneKind)
{
    struct Case {
        QVariant value;
        ValueKind kind;
        bool number;
        bool integer;
        bool textual;
    };
    // Only the invalid variant and nullptr are Empty; a null QString is still Text. A bool counts
    // as a number but not an integer, and so does Money. char is Signed and uchar is Unsigned,
    // both integers, not text. QChar is Text and QByteArray is Bytes, both textual but not
    // numbers. Dates, date-times and times share one kind, and any type not listed, such as a
    // string list, is Other.
    const Case cases[] = {
        {QVariant(), ValueKind::Empty, false, false, false},
        {QVariant::fromValue(nullptr), ValueKind::Empty, false, false, false},
        {true, ValueKind::Bool, true, false, false},
        {QVariant::fromValue<char>('A'), ValueKind::Signed, true, true, false},
        {QVariant::fromValue<signed char>(-3), ValueKind::Signed, true, true, false},
        {QVariant::fromValue<short>(-3), ValueKind::Signed, true, true, false},
        {-3, ValueKind::Signed, true, true, false},
        {QVariant::fromValue<long>(-3), ValueKind::Signed, true, true, false},
        {qlonglong(-3), ValueKind::Signed, true, true, false},
        {QVariant::fromValue<uchar>(3), ValueKind::Unsigned, true, true, false},
        {QVariant::fromValue<ushort>(3), ValueKind::Unsigned, true, true, false},
        {3u, ValueKind::Unsigned, true, true, false},
        {QVariant::fromValue<ulong>(3), ValueKind::Unsigned, true, true, false},
        {qulonglong(3), ValueKind::Unsigned, true, true, false},
        {2.5, ValueKind::Floating, true, false, false},
        {2.5f, ValueKind::Floating, true, false, false},
        {QVariant::fromValue(Currency::fromTicks(25000)), ValueKind::Money, true, false, false},
        {QString("12"), ValueKind::Text, false, false, true},
        {QString(), ValueKind::Text, false, false, true},
        {QChar('7'), ValueKind::Text, false, false, true},
        {QByteArray("12"), ValueKind::Bytes, false, false, true},
        {QDate(2024, 2, 29), ValueKind::Date, false, false, false},
        {QDateTime(QDate(2024, 2, 29), QTime(1, 2)), ValueKind::Date, false, false, false},
        {QTime(1, 2), ValueKind::Date, false, false, false},
        {QStringList{"1"}, ValueKind::Other, false, false, false},
    };
    for (const auto &c : cases) {
        // The type name labels each failure, since several rows hold values that print alike.
        SCOPED_TRACE(c.value.metaType().name());
        EXPECT_EQ(valueKind(c.value), c.kind);
        EXPECT_EQ(isNumber(c.value), c.number);
        EXPECT_EQ(isInteger(c.value), c.integer);
        EXPECT_EQ(isTextual(c.value), c.textual);
    }
}

} // namespace
