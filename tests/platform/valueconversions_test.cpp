// Value conversions, money rounding of field values and the numeric key filter.
#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/exactnumber.h"
#include "platform/ui/numerickeyfilter.h"
#include "platform/valueconversions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvonel;

namespace {

// An invalid QVariant, which these tests treat as the null field value.
const QVariant Null;

// Gives 0 when no AppError is thrown, so a check expecting an error number fails if the call
// succeeds; other exceptions pass through.
int errorNumber(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

struct RoundCase {
    const char *name;
    double (*round)(const QVariant &);
    QVariant value;
    double expected;
};

class RoundingTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTest, GivesTheNearestDoubleOfTheDecimalResult)
{
    const RoundCase &c = GetParam();
    // Exact comparison: the result is the double nearest to the decimal value.
    const double result = c.round(c.value);
    EXPECT_EQ(result, c.expected) << c.name << " of " << c.value.toString().toStdString();
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit is compared on its own; -0.004 must
    // round to +0.0.
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected)) << c.name << ": no negative zero";
}

// As a double 1.005 lies just below 1.005, yet roundMoney gives 1.01, so it rounds the decimal
// value. 0.125 is exact in binary and gives 0.13, so halves go away from zero; the minus rows show
// this holds for negatives too. Text holding a number is rounded like the number; text that is not
// a number, empty text and Null all give 0. -10050 ticks round to -1.01, and with 12500 ticks
// reading as 1.25 elsewhere, that is -1.005. roundUpCents moves away from zero, yet 1.0009 stays
// 1.0 while 1.0049 becomes 1.01. 1.15 and 0.29 times 100 fall just below 115 and 29 as doubles,
// yet truncateCents keeps them. roundUpWhole drops an excess of 0.00004 but rounds 0.00005 up.
INSTANTIATE_TEST_SUITE_P(ValueConversions, RoundingTest,
                         ::testing::Values(RoundCase{"roundMoney", Currency::roundMoney, 1.005, 1.01},
                                           RoundCase{"roundMoney", Currency::roundMoney, -1.005, -1.01},
                                           RoundCase{"roundMoney", Currency::roundMoney, 2.345, 2.35},
                                           RoundCase{"roundMoney", Currency::roundMoney, -2.345, -2.35},
                                           RoundCase{"roundMoney", Currency::roundMoney, 2.344, 2.34},
                                           RoundCase{"roundMoney", Currency::roundMoney, 0.125, 0.13},
                                           RoundCase{"roundMoney", Currency::roundMoney, 1234567.895, 1234567.9},
                                           RoundCase{"roundMoney", Currency::roundMoney, 7, 7.0},
                                           RoundCase{"roundMoney", Currency::roundMoney, -0.004, 0.0},
                                           RoundCase{"roundMoney", Currency::roundMoney, Null, 0.0},
                                           RoundCase{"roundMoney", Currency::roundMoney, QString("abc"), 0.0},
                                           RoundCase{"roundMoney", Currency::roundMoney, QString(""), 0.0},
                                           RoundCase{"roundMoney", Currency::roundMoney, QString("1.005"), 1.01},
                                           RoundCase{"roundMoney", Currency::roundMoney,
                                                     QVariant::fromValue(Currency::fromTicks(-10050)), -1.01},
                                           RoundCase{"roundUpCents", Currency::roundUpCents, 2.344, 2.35},
                                           RoundCase{"roundUpCents", Currency::roundUpCents, 1.0049, 1.01},
                                           RoundCase{"roundUpCents", Currency::roundUpCents, 1.0009, 1.0},
                                           RoundCase{"roundUpCents", Currency::roundUpCents, -2.344, -2.35},
                                           RoundCase{"truncateCents", Currency::truncateCents, 2.349, 2.34},
                                           RoundCase{"truncateCents", Currency::truncateCents, -2.349, -2.34},
                                           RoundCase{"truncateCents", Currency::truncateCents, 1.005, 1.0},
                                           RoundCase{"truncateCents", Currency::truncateCents, 1.15, 1.15},
                                           RoundCase{"truncateCents", Currency::truncateCents, 0.29, 0.29},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, 2.1, 3.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, 2, 2.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, 2.00004, 2.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, 2.00005, 3.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, 2.99996, 3.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, -2.1, -3.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, 0.3, 1.0},
                                           RoundCase{"roundUpWhole", Currency::roundUpWhole, Null, 0.0}));

TEST(ValueConversionsTest, ZeroPadPadsAndLeavesItsArgument)
{
    struct Case {
        QVariant value;
        int width;
        const char *text;
    };
    // The result is padded to the full width with the sign counted in it: -5 at width 3 gives
    // "-05", and -1234567 at width 9 gives "-01234567". Null and empty text pad a zero, and a
    // uchar is padded as the number 65, not as a character.
    const Case cases[] = {
        {5, 2, "05"},
        {123, 2, "123"},
        {0, 6, "000000"},
        {-5, 3, "-05"},
        {-123, 3, "123"}, // as long as the width: never cut, the sign is lost
        {-5, 2, "-5"},
        {Null, 2, "00"},
        {QString(""), 3, "000"},
        {QString("42"), 4, "0042"},
        {QString("-7"), 3, "-07"},
        {-2.5, 5, "-02.5"},
        {qlonglong(-1234567), 9, "-01234567"},
        {7, 0, "7"},
        {QVariant::fromValue<signed char>(-5), 3, "-05"},
        {QVariant::fromValue<uchar>(65), 3, "065"},
    };
    for (const auto &c : cases) {
        // A copy is passed so the check below can prove zeroPad leaves its argument unchanged.
        QVariant value = c.value;
        EXPECT_EQ(conv::zeroPad(value, c.width), QString(c.text)) << c.text;
        EXPECT_EQ(value, c.value) << c.text; // the argument is left as it was
    }
    // Text that is not a number is a type mismatch here, although the rounding functions read it
    // as 0.
    QVariant text = QString("abc");
    EXPECT_EQ(errorNumber([&] { conv::zeroPad(text, 4); }), AppError::TypeMismatch);
}

TEST(ValueConversionsTest, ExtendRoundedMultipliesAndRoundsToCents)
{
    // 2 times 1.115 is 2.23 exactly, and -3 times 0.335 is -1.005, which rounds away from zero to
    // -1.01. Null in either factor gives a default Currency, while non-numeric text is an error.
    EXPECT_EQ(Currency::extendRounded(2, 1.115, 1), Currency::fromCents(223));
    EXPECT_EQ(Currency::extendRounded(-3, 0.335, 1), Currency::fromCents(-101));
    EXPECT_EQ(Currency::extendRounded(QString("2"), 1.115, 1), Currency::fromCents(223));
    EXPECT_EQ(Currency::extendRounded(2, Null, 1), Currency());
    EXPECT_EQ(Currency::extendRounded(Null, 1.5, 2), Currency());
    EXPECT_EQ(errorNumber([] { Currency::extendRounded(2, QString("abc"), 1); }), AppError::TypeMismatch);
}

TEST(ValueConversionsTest, ToIntegerFloorsIntoSixteenBits)
{
    struct Case {
        QVariant value;
        qint16 expected;
    };
    // Values are floored, not truncated: -7.1 gives -8 and -32767.5 gives -32768, still in range.
    // Text is trimmed before it is read, text that is not a number gives 0, and true gives 1.
    const Case cases[] = {
        {7.9, 7},  {-7.1, -8},          {QString("12"), 12}, {QString(" 12.5 "), 12},
        {Null, 0}, {QString("abc"), 0}, {32767, 32767},      {-32767.5, qint16(-32768)},
        {true, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conv::toInteger(c.value), c.expected) << c.value.toString().toStdString();
    // Values outside 16 bits raise Overflow rather than wrapping.
    EXPECT_EQ(errorNumber([] { conv::toInteger(40000); }), AppError::Overflow);
    EXPECT_EQ(errorNumber([] { conv::toInteger(-32769); }), AppError::Overflow);
}

TEST(ValueConversionsTest, NullSubstitutes)
{
    // Only Null becomes a single space; empty text and numbers pass through unchanged.
    EXPECT_EQ(conv::nzText(Null), QVariant(QString(" ")));
    EXPECT_EQ(conv::nzText(QString("")), QVariant(QString("")));
    EXPECT_EQ(conv::nzText(5), QVariant(5));

    EXPECT_EQ(conv::nzNumber(Null), QVariant(0));
    EXPECT_EQ(conv::nzNumber(QString("abc")), QVariant(0));
    // Numeric text is kept as text; only Null and non-numeric text become 0.
    EXPECT_EQ(conv::nzNumber(QString("12.5")), QVariant(QString("12.5"))); // stays text
    EXPECT_EQ(conv::nzNumber(2.5), QVariant(2.5));

    // Null, empty text and text of spaces alone become "*"; any other value, even 0 or text with
    // inner spaces, is returned as is.
    EXPECT_EQ(conv::nzStar(Null), QVariant(QString("*")));
    EXPECT_EQ(conv::nzStar(QString("   ")), QVariant(QString("*")));
    EXPECT_EQ(conv::nzStar(QString("")), QVariant(QString("*")));
    EXPECT_EQ(conv::nzStar(QString(" ab c ")), QVariant(QString(" ab c ")));
    EXPECT_EQ(conv::nzStar(0), QVariant(0));
}

TEST(ValueConversionsTest, ConversionsOfFieldValues)
{
    struct Case {
        QVariant value;
        bool numeric;
        double number;
        qint64 whole;
        bool flag;
        const char *text;
    };
    // A null variant that holds the QString type must read like the untyped Null.
    const QVariant typedNull(QMetaType::fromType<QString>());
    // Text is numeric only in plain notation, with surrounding spaces and exponents allowed, but
    // not a comma separator. "True" and "yes" read as true flags although they are not numbers,
    // and any nonzero number, -1 included, is true. toLong sends halves to the even whole number
    // (2.5 to 2, 3.5 to 4), unlike money rounding. A char is read as its code, 'A' giving 65, and
    // a byte array as its text.
    const Case cases[] = {
        {Null, false, 0, 0, false, ""},
        {typedNull, false, 0, 0, false, ""},
        {QString(""), false, 0, 0, false, ""},
        {QString("12.5"), true, 12.5, 12, true, "12.5"},
        {QString(" 7 "), true, 7, 7, true, " 7 "},
        {QString("-.5e1"), true, -5, -5, true, "-.5e1"},
        {QString("1,234"), false, 0, 0, false, "1,234"},
        {QString("abc"), false, 0, 0, false, "abc"},
        {QString("True"), false, 0, 0, true, "True"},
        {QString("yes"), false, 0, 0, true, "yes"},
        {QString("No"), false, 0, 0, false, "No"},
        {QString("0"), true, 0, 0, false, "0"},
        {true, true, 1, 1, true, "True"},
        {false, true, 0, 0, false, "False"},
        {-1, true, -1, -1, true, "-1"},   // a flag stored as -1 is True
        {2.5, true, 2.5, 2, true, "2.5"}, // a half goes to the even whole number
        {3.5, true, 3.5, 4, true, "3.5"},
        {0.0, true, 0, 0, false, "0"},
        {qlonglong(5000000000), true, 5e9, 5000000000, true, "5000000000"},
        {QVariant::fromValue(Currency::fromTicks(12500)), true, 1.25, 1, true, "1.25"},
        {QByteArray("12.5"), true, 12.5, 12, true, "12.5"},
        {QChar('7'), true, 7, 7, true, "7"},
        {QVariant::fromValue<uchar>(200), true, 200, 200, true, "200"}, // a number, not a character
        {QVariant::fromValue<char>('A'), true, 65, 65, true, "65"},
        {7u, true, 7, 7, true, "7"},
        {qulonglong(9), true, 9, 9, true, "9"},
    };
    for (const auto &c : cases) {
        const std::string label = c.value.toString().toStdString();
        EXPECT_EQ(conv::isNumeric(c.value), c.numeric) << label;
        EXPECT_EQ(conv::toDouble(c.value), c.number) << label;
        EXPECT_EQ(conv::toLong(c.value), c.whole) << label;
        EXPECT_EQ(conv::toBool(c.value), c.flag) << label;
        EXPECT_EQ(conv::toText(c.value), QString(c.text)) << label;
    }
    // Doubles and unsigned values beyond the signed 64-bit range raise Overflow instead of
    // wrapping.
    EXPECT_EQ(errorNumber([] { conv::toLong(1e20); }), AppError::Overflow);
    for (const QVariant &huge :
         {QVariant(std::numeric_limits<qulonglong>::max()), QVariant::fromValue(std::numeric_limits<ulong>::max())})
        EXPECT_EQ(errorNumber([&] { conv::toLong(huge); }), AppError::Overflow);
}

TEST(ValueConversionsTest, QuotesAreRemovedOrDoubledLeavingTheArgument)
{
    QVariant name = QString("O'Brien's");
    EXPECT_EQ(conv::escapeQuotes(name), QString("O''Brien''s"));
    EXPECT_EQ(conv::stripQuotes(name), QString("OBriens"));
    EXPECT_EQ(name, QVariant(QString("O'Brien's")));

    QVariant null;
    EXPECT_EQ(conv::escapeQuotes(null), QString(""));
    EXPECT_FALSE(null.isValid());
    // Null leaves escapeQuotes with empty text and the variable still invalid, while stripQuotes
    // on Null raises error 94.
    EXPECT_EQ(errorNumber([] { conv::stripQuotes(QVariant()); }), 94);
}

TEST(ValueConversionsTest, NumericKeyFilter)
{
    struct Case {
        qint16 key;
        qint16 result;
        bool beeps;
    };
    // Digits and the keys 8 and 46 pass through unchanged without a beep; every other key becomes
    // 0 and calls the beep exactly once.
    const Case cases[] = {
        {'7', '7', false}, {'0', '0', false}, {'9', '9', false}, {8, 8, false},  {46, 46, false},
        {'-', 0, true},    {',', 0, true},    {'A', 0, true},    {'e', 0, true}, {13, 0, true},
    };
    for (const auto &c : cases) {
        int beeps = 0;
        EXPECT_EQ(filterNumericKey(c.key, [&] { ++beeps; }), c.result) << c.key;
        EXPECT_EQ(beeps, c.beeps ? 1 : 0) << c.key;
    }
    // Without a beep callback the key is still replaced by 0.
    EXPECT_EQ(filterNumericKey('x'), 0); // no beep given: still dropped
}

} // namespace

// Field values and the pricing round money by one rule: for every value the field-value
// rounding gives what the exact arithmetic of the pricing gives.
TEST(ValueConversionsTest, RoundsMoneyExactlyAsThePricingDoes)
{
    // The values sit on or just beside half-cent and whole-number edges, plus one tiny value,
    // where rounding the double would part from rounding the exact decimal.
    for (double v : {1.005, -1.005, 2.345, 0.125, 1234567.895, 19.994999, 19.995, 0.0049, 1.0009, 2.00005, 2.99996,
                     -7.125, 123.4550001, 1e-7}) {
        const ExactNumber exact = ExactNumber::fromDouble(v);
        EXPECT_EQ(Currency::roundMoney(v), exact.roundMoney().toDouble()) << v;
        EXPECT_EQ(Currency::roundUpCents(v), exact.roundUpCents().toDouble()) << v;
        EXPECT_EQ(Currency::roundUpWhole(v), exact.roundUpWhole().toDouble()) << v;
        // The product is rounded once, after exact multiplication, so the result matches the exact
        // number times 3 rounded to money.
        EXPECT_EQ(Currency::extendRounded(v, 3, 1), (exact * 3).roundMoney()) << v;
    }
}
