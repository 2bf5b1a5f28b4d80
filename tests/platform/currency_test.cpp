// Currency: exact money arithmetic and rounding half away from zero.
#include "platform/apperror.h"
#include "platform/currency.h"

#include <gtest/gtest.h>
#include <limits>

using tarvonel::AppError;
using tarvonel::Currency;

namespace {

struct DoubleCase {
    double value;
    int64_t ticks;
};

TEST(CurrencyTest, FromDoubleTakesFifteenDigitsAndRoundsHalfAwayFromZero)
{
    // The last two rows are at the top of the range that converts: 1e14 gives 1e18 ticks, while
    // 1e15 would need 1e19 ticks and is tried as an error in the overflow test.
    const DoubleCase cases[] = {
        {1.005, 10050},
        {-1.005, -10050},
        {0.1 + 0.2, 3000},
        {1.23455, 12346},
        {-1.23455, -12346},
        {1.23454, 12345},
        {0.00005, 1},
        {-0.00005, -1},
        {0.00004999, 0},
        {123456789.1234, 1234567891234},
        {1e-20, 0},
        {0.0, 0},
        {-0.0, 0},
        {42.0, 420000},
        {-7.0, -70000},
        {99999999999999.0, 999999999999990000},
        {100000000000000.0, 1000000000000000000},
    };
    // The streamed value names the failing case in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).ticks(), c.ticks) << c.value;
}

// One text input, whether the parse should report success, and the expected ticks; every failed
// parse expects 0 ticks.
struct TextCase {
    const char *text;
    bool ok;
    int64_t ticks;
};

TEST(CurrencyTest, FromStringParsesPlainDecimalTextExactly)
{
    // "1.00005" has one decimal more than a tick holds, so 10000.5 ticks becomes 10001. The
    // longest number gives exactly the int64 maximum, so text reaches the full range of ticks.
    const TextCase cases[] = {
        {"12.5", true, 125000},
        {" 7 ", true, 70000},
        {"-0.0049", true, -49},
        {"1.00005", true, 10001}, // fifth decimal rounds half away from zero
        {"-1.00005", true, -10001},
        {"1.000049999999", true, 10000},
        {".5", true, 5000},
        {"5.", true, 50000},
        {"+3", true, 30000},
        {"1.5e3", true, 15000000},
        {"922337203685477.5807", true, std::numeric_limits<int64_t>::max()},
        {"1,234.56", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"-", false, 0},
    };
    for (const auto &c : cases) {
        // The flag starts opposite to the expected result, so the check below passes only if
        // fromString wrote it.
        bool ok = !c.ok;
        EXPECT_EQ(Currency::fromString(c.text, &ok).ticks(), c.ticks) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// true counts as one unit, and a char variant is taken as its code ('A' is 65). A maximal unsigned
// long cannot fit and throws instead of reading as zero. A variant already holding a Currency
// keeps its ticks.
TEST(CurrencyTest, FromVariantTreatsNullAndNonNumericAsZero)
{
    EXPECT_EQ(Currency::fromVariant(QVariant()).ticks(), 0);
    // A typed but null double variant also reads as zero.
    EXPECT_EQ(Currency::fromVariant(QVariant(QMetaType::fromType<double>())).ticks(), 0);
    EXPECT_EQ(Currency::fromVariant(QString("abc")).ticks(), 0);
    EXPECT_EQ(Currency::fromVariant(QString("2.5")).ticks(), 25000);
    EXPECT_EQ(Currency::fromVariant(3).ticks(), 30000);
    EXPECT_EQ(Currency::fromVariant(1.005).ticks(), 10050);
    EXPECT_EQ(Currency::fromVariant(true).ticks(), 10000);
    EXPECT_EQ(Currency::fromVariant(QByteArray(" 2.5 ")).ticks(), 25000);
    EXPECT_EQ(Currency::fromVariant(QChar('5')).ticks(), 50000); // a single character is text too
    EXPECT_EQ(Currency::fromVariant(QVariant::fromValue<char>('A')).ticks(), 650000);
    EXPECT_EQ(Currency::fromVariant(QVariant::fromValue<ushort>(4)).ticks(), 40000);
    EXPECT_EQ(Currency::fromVariant(qlonglong(-3)).ticks(), -30000);
    EXPECT_THROW(Currency::fromVariant(QVariant::fromValue<ulong>(std::numeric_limits<ulong>::max())), AppError);
    EXPECT_EQ(Currency::fromVariant(QVariant::fromValue(Currency::fromTicks(7))).ticks(), 7);
}

// Ticks, the decimals to round to, the expected rounded ticks, and the text toString should give
// at those decimals.
struct RoundCase {
    int64_t ticks;
    int decimals;
    int64_t rounded;
    const char *text;
};

TEST(CurrencyTest, RoundsAndFormatsHalfAwayFromZero)
{
    // At 6 decimals, more than a tick holds, the value is unchanged and the text is padded with
    // zeros.
    const RoundCase cases[] = {
        {10050, 2, 10100, "1.01"},    // 1.005
        {-10050, 2, -10100, "-1.01"}, // -1.005
        {10049, 2, 10000, "1.00"},    {23450, 2, 23500, "2.35"},     {-23449, 2, -23400, "-2.34"},
        {-49, 2, 0, "0.00"}, // no negative zero
        {15000, 0, 20000, "2"},       {-25000, 0, -30000, "-3"},     {12345, 3, 12350, "1.235"},
        {12345, 4, 12345, "1.2345"},  {12345, 6, 12345, "1.234500"},
    };
    for (const auto &c : cases) {
        const Currency value = Currency::fromTicks(c.ticks);
        EXPECT_EQ(value.roundedTo(c.decimals).ticks(), c.rounded) << c.ticks << " " << c.decimals;
        EXPECT_EQ(value.toString(c.decimals), QString(c.text)) << c.ticks << " " << c.decimals;
    }
    // 1.005 reaches 10050 ticks, and roundedToCents rounds that up to 101 cents, as roundedTo(2)
    // does.
    EXPECT_EQ(Currency::fromDouble(1.005).roundedToCents(), Currency::fromCents(101));
    EXPECT_EQ(Currency::fromDouble(-1.005).roundedToCents(), Currency::fromCents(-101));
}

TEST(CurrencyTest, GroupsTheWholePartInThrees)
{
    // "999.995" rounds to 1000.00 before grouping, so rounding can add a digit and a separator.
    // The minus sign comes before the first group.
    const struct {
        const char *value;
        int decimals;
        const char *text;
    } cases[] = {
        {"0", 2, "0.00"},           {"999.995", 2, "1,000.00"},         {"-1234.5", 2, "-1,234.50"},
        {"-123.45", 2, "-123.45"},  {"1234567.891", 2, "1,234,567.89"}, {"12345", 0, "12,345"},
        {"-100000", 0, "-100,000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromString(c.value).toGroupedString(c.decimals), QString(c.text)) << c.value;
}

TEST(CurrencyTest, ArithmeticIsExact)
{
    // A default Currency is zero. Each 0.1 is exactly 1000 ticks, so ten of them sum to exactly
    // 100 cents.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromCents(100));
    EXPECT_EQ(Currency::fromCents(250) - Currency::fromCents(300), Currency::fromCents(-50));
    EXPECT_EQ(Currency::fromCents(125) * 3, Currency::fromCents(375));
    EXPECT_EQ(-Currency::fromCents(5), Currency::fromCents(-5));
    EXPECT_LT(Currency::fromCents(-1), Currency());

    struct ProductCase {
        double price;
        double factor;
        int64_t ticks;
    };
    // multipliedBy(double) rounds the product to ticks half away from zero. For example, 1.115 × 2
    // = 2.23 gives 22300, and 1.0 × 0.00005 is half a tick, which gives 1.
    const ProductCase products[] = {
        {1.115, 2.0, 22300}, {0.3333, 3.0, 9999}, {1.0, 0.00005, 1}, // 0.00005 rounds half away from zero
        {-1.0, 0.00005, -1}, {2.5, 1e-30, 0},     {1.2345, 1000.0, 12345000},
    };
    for (const auto &p : products) {
        const Currency price = Currency::fromDouble(p.price);
        EXPECT_EQ(price.multipliedBy(p.factor).ticks(), p.ticks) << p.price << " x " << p.factor;
    }
    // 1.2345 x 0.0005 = 0.00061725 and -1.2345 x 0.0015 = -0.00185175 at 4 decimals.
    EXPECT_EQ(Currency::fromTicks(12345).multipliedBy(Currency::fromTicks(5)).ticks(), 6);
    EXPECT_EQ(Currency::fromTicks(-12345).multipliedBy(Currency::fromTicks(15)).ticks(), -19);
    // 5000 ticks is 0.5 and 1 tick is 0.0001. Their product, 0.00005, is half a tick and rounds to
    // 1.
    EXPECT_EQ(Currency::fromTicks(5000).multipliedBy(Currency::fromTicks(1)).ticks(), 1); // 0.00005

    struct QuotientCase {
        double amount;
        double divisor;
        int64_t ticks;
    };
    // The quotient is rounded half away from zero: 2 / 3 = 0.66666… gives 6667, and 1 / 0.0001 =
    // 10000 gives 100000000 ticks.
    const QuotientCase quotients[] = {
        {10.0, 3.0, 33333},       {-10.0, 3.0, -33333}, {2.0, 3.0, 6667},
        {1.0, 0.0001, 100000000}, {1.0, 0.3, 33333},    {0.0001, 2.0, 1}, // 0.00005 rounds away from zero
        {5.0, 1e25, 0},
    };
    for (const auto &q : quotients)
        EXPECT_EQ(Currency::fromDouble(q.amount).dividedBy(q.divisor).ticks(), q.ticks)
            << q.amount << " / " << q.divisor;
}

TEST(CurrencyTest, OverflowAndDivisionByZeroAreErrors)
{
    const Currency max = Currency::fromTicks(std::numeric_limits<int64_t>::max());
    // Fails if the operation returns, and otherwise checks the AppError number: overflows expect 6
    // and division by zero expects 11. Any other exception type escapes and fails the test.
    const auto expectError = [](int number, const auto &operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), number);
        }
    };
    expectError(6, [&] { (void)(max + Currency::fromTicks(1)); });
    // -max is one above the int64 minimum, so subtracting 2 ticks goes one below it.
    expectError(6, [&] { (void)(-max - Currency::fromTicks(2)); });
    expectError(6, [&] { (void)(max * 2); });
    expectError(6, [&] { (void)max.multipliedBy(Currency::fromCents(200)); });
    expectError(6, [&] { (void)max.multipliedBy(1.5); });
    expectError(6, [&] { (void)max.dividedBy(0.5); });
    // max is 922337203685477.5807. Rounding it to a whole number gives 922337203685478, whose
    // ticks exceed int64.
    expectError(6, [&] { (void)max.roundedTo(0); });
    expectError(6, [] { (void)Currency::fromDouble(1e15); });
    // "1e30" is well-formed text but out of range, so it throws, whereas unparseable text only
    // reports failure.
    expectError(6, [] { (void)Currency::fromString("1e30"); });
    expectError(11, [] { (void)Currency::fromCents(1).dividedBy(0.0); });
}

} // namespace
