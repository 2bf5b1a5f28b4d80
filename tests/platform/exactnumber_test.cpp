// Exact numbers: the money roundings of the pricing without binary floating point.
#include "platform/apperror.h"
#include "platform/decimaltext.h"
#include "platform/exactnumber.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tarvonel;

namespace {

// One row of the rounding table: the input and the three expected results, all as decimal text;
// the first two are compared as Currency and the last through exact(), so no double enters the
// test.
struct RoundCase {
    const char *value; // exact decimal text
    const char *roundMoney;
    const char *roundUpCents;
    const char *roundUpWhole;
};

// Drops the point and divides by ten to the count of decimals: "1.005" gives ratio(1005, 1000) and
// "-0.004" gives ratio(-4, 1000), the sign travelling on the digits; text without a point is read
// as a whole number.
ExactNumber exact(const char *text)
{
    // Decimal text with up to 10 decimals, taken exactly.
    const QString t = QString::fromLatin1(text);
    const qsizetype point = t.indexOf('.');
    if (point < 0)
        return ExactNumber(t.toLongLong());
    // remove works in place, so it runs on a copy of the const text.
    const QString digits = QString(t).remove('.');
    qint64 scale = 1;
    for (qsizetype i = point + 1; i < t.size(); ++i)
        scale *= 10;
    return ExactNumber::ratio(digits.toLongLong(), scale);
}

TEST(ExactNumberTest, RoundsMoneyLikeTheHelperModule)
{
    const RoundCase cases[] = {
        {"1.005", "1.01", "1.01", "2"},
        {"-1.005", "-1.01", "-1.01", "-2"},
        {"1.231", "1.23", "1.24", "2"},
        {"1.2309", "1.23", "1.23", "2"},
        {"1.23095", "1.23", "1.23", "2"},
        {"14.2", "14.2", "14.2", "15"},
        {"14.00004", "14", "14", "14"},
        {"14.00005", "14", "14", "15"},
        {"2.99996", "3", "3", "3"},
        {"11.1111111111", "11.11", "11.12", "12"},
        {"0", "0", "0", "0"},
        {"-0.004", "0", "-0.01", "-1"},
    };
    for (const RoundCase &c : cases) {
        const ExactNumber v = exact(c.value);
        EXPECT_EQ(v.roundMoney(), Currency::fromString(c.roundMoney)) << c.value;
        EXPECT_EQ(v.roundUpCents(), Currency::fromString(c.roundUpCents)) << c.value;
        EXPECT_EQ(v.roundUpWhole(), exact(c.roundUpWhole)) << c.value;
    }
}

TEST(ExactNumberTest, KeepsQuotientsExactUntilRounded)
{
    // 10 / 0.9 kept exact: 11.1111...; a Currency variable keeps 4 decimals.
    const ExactNumber q = ExactNumber(Currency::fromCents(1000)) / (ExactNumber(1) - ExactNumber::ratio(10, 100));
    // q itself is 100/9; 111111 ticks is 11.1111 when a tick is 1/10000, as the Currency check
    // further down shows with 12345 ticks equal to 12345/10000.
    EXPECT_EQ(q.toCurrency(), Currency::fromTicks(111111));
    // Multiplying back by 9/10 gives exactly 10 only because q holds no rounding.
    EXPECT_EQ(q * ExactNumber::ratio(9, 10), ExactNumber(10));
    // A stored Double is taken at 15 significant digits.
    EXPECT_EQ(ExactNumber::fromDouble(0.1) + ExactNumber::fromDouble(0.2), ExactNumber::fromDouble(0.3));
    EXPECT_EQ(ExactNumber::fromDouble(-1.5), -ExactNumber::ratio(3, 2));
    EXPECT_EQ(ExactNumber::fromVariant(QVariant()), ExactNumber());
    // Every integer type, flags, and numbers read from text, a single character included.
    EXPECT_EQ(ExactNumber::fromVariant(true), ExactNumber(1));
    EXPECT_EQ(ExactNumber::fromVariant(QVariant::fromValue<char>('A')), ExactNumber(65));
    EXPECT_EQ(ExactNumber::fromVariant(qlonglong(-5000000000)), ExactNumber(-5000000000));
    EXPECT_EQ(ExactNumber::fromVariant(7u), ExactNumber(7));
    EXPECT_EQ(ExactNumber::fromVariant(QString(" 2.5")), ExactNumber::ratio(5, 2));
    EXPECT_EQ(ExactNumber::fromVariant(QByteArray("2.5")), ExactNumber::ratio(5, 2));
    EXPECT_EQ(ExactNumber::fromVariant(QChar('5')), ExactNumber(5));
    // The largest ulong is refused with AppError rather than read as some other number.
    EXPECT_THROW(ExactNumber::fromVariant(QVariant::fromValue<ulong>(std::numeric_limits<ulong>::max())), AppError);
    EXPECT_EQ(ExactNumber::fromVariant(QVariant::fromValue(Currency::fromTicks(12345))),
              ExactNumber::ratio(12345, 10000));
    // floor goes toward minus infinity: -7/2 = -3.5 gives -4, not -3.
    EXPECT_EQ((ExactNumber(-7) / 2).floor(), ExactNumber(-4));
    EXPECT_EQ(exact("2.5").toString(), "2.5");
    EXPECT_EQ((ExactNumber(-1) / 3).toString(), "-0.3333333333");
}

// The default ExactNumber as divisor must throw AppError numbered 11; reaching FAIL means nothing
// was thrown.
TEST(ExactNumberTest, DivisionByZeroIsError11)
{
    try {
        (void)(ExactNumber(1) / ExactNumber());
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 11);
    }
}

} // namespace

namespace {

// What a double shows at 15 significant digits, taken exactly.
ExactNumber at15(double value)
{
    // Rebuilds the value as digits times ten to the exponent: a negative exponent becomes the
    // denominator, a positive one multiplies the mantissa, so digits 349 with exponent -2 give
    // ratio(349, 100).
    const DecimalText d = DecimalText::at15(value);
    qint64 mantissa = d.digits.toLongLong();
    if (d.negative)
        mantissa = -mantissa;
    qint64 scale = 1;
    for (int e = d.exponent; e < 0; ++e)
        scale *= 10;
    for (int e = d.exponent; e > 0; --e)
        mantissa *= 10;
    return ExactNumber::ratio(mantissa, scale);
}

// fromDouble must equal this separate rebuild from the 15-digit text for every listed value.
TEST(ExactNumberTest, DoublesAreTheirFifteenSignificantDigits)
{
    const double values[] = {3.49,
                             -3.49,
                             0.1,
                             0.7,
                             1.005,
                             2.675,
                             12.3456,
                             -0.0001,
                             0.00015,
                             1.0 / 3,
                             2.0 / 3,
                             123456789.1234,
                             99999999999.9999,
                             -99999999999.9999,
                             100000000000.0001,
                             123456.000049,
                             7e-7,
                             1e-12,
                             9.87654321e8,
                             0.30000000000000004,
                             5e14 + 0.5,
                             4503599627370495.5};
    for (double value : values)
        EXPECT_EQ(ExactNumber::fromDouble(value), at15(value)) << QString::number(value, 'g', 17).toStdString();
    // Every price of four decimals up to 100.
    for (qint64 n = -10000; n <= 1000000; n += 7)
        ASSERT_EQ(ExactNumber::fromDouble(double(n) / 10000), ExactNumber::ratio(n, 10000)) << n;
}

// Works the rule out by hand: magnitude plus addend/1000, times 100, floor, over 100, sign put
// back. -1.005 with addend 5: 1.005 + 0.005 = 1.010, 101, 1.01, so -1.01; addend 0 just cuts, so
// 0.0049 gives 0.
TEST(ExactNumberTest, CentsAreTheRuleWorkedThroughExactly)
{
    const char *values[] = {"0",     "1.005",   "-1.005",        "2.675",         "0.004", "-0.004", "0.0049",
                            "0.001", "-0.0091", "123456789.995", "11.1111111111", "-7.5",  "3"};
    for (const char *text : values) {
        const ExactNumber v = exact(text);
        for (int addend : {0, 5, 9}) {
            const ExactNumber cents = ((v.abs() + ExactNumber::ratio(addend, 1000)) * 100).floor() / 100;
            EXPECT_EQ(v.toCents(addend), v.isNegative() ? -cents : cents) << text << " +" << addend;
        }
    }
    // 1/3 + 0.005 = 0.3383... gives 33 cents; 2/3 + 0.005 = 0.6716... gives 67, then the sign:
    // -0.67.
    EXPECT_EQ(ExactNumber::ratio(1, 3).toCents(5), exact("0.33"));
    EXPECT_EQ(ExactNumber::ratio(-2, 3).toCents(5), exact("-0.67"));
}

} // namespace
