// Exact numbers: the money roundings of the pricing without binary floating point.
#include "platform/apperror.h"
#include "platform/exactnumber.h"

#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

struct RoundCase {
    const char *value;          // exact decimal text
    const char *roundMoney;
    const char *roundUpCents;
    const char *roundUpWhole;
};

ExactNumber exact(const char *text)
{
    // Decimal text with up to 10 decimals, taken exactly.
    const QString t = QString::fromLatin1(text);
    const qsizetype point = t.indexOf('.');
    if (point < 0)
        return ExactNumber(t.toLongLong());
    const QString digits = QString(t).remove('.');
    qint64 scale = 1;
    for (qsizetype i = point + 1; i < t.size(); ++i)
        scale *= 10;
    return ExactNumber::ratio(digits.toLongLong(), scale);
}

TEST(ExactNumberTest, RoundsMoneyLikeTheHelperModule)
{
    const RoundCase cases[] = {
        {"1.005", "1.01", "1.01", "2"},       {"-1.005", "-1.01", "-1.01", "-2"},
        {"1.231", "1.23", "1.24", "2"},       {"1.2309", "1.23", "1.23", "2"},
        {"1.23095", "1.23", "1.23", "2"},     {"14.2", "14.2", "14.2", "15"},
        {"14.00004", "14", "14", "14"},       {"14.00005", "14", "14", "15"},
        {"2.99996", "3", "3", "3"},           {"11.1111111111", "11.11", "11.12", "12"},
        {"0", "0", "0", "0"},                 {"-0.004", "0", "-0.01", "-1"},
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
    EXPECT_EQ(q.toCurrency(), Currency::fromTicks(111111));
    EXPECT_EQ(q * ExactNumber::ratio(9, 10), ExactNumber(10));
    // A stored Double is taken at 15 significant digits.
    EXPECT_EQ(ExactNumber::fromDouble(0.1) + ExactNumber::fromDouble(0.2), ExactNumber::fromDouble(0.3));
    EXPECT_EQ(ExactNumber::fromDouble(-1.5), -ExactNumber::ratio(3, 2));
    EXPECT_EQ(ExactNumber::fromVariant(QVariant()), ExactNumber());
    EXPECT_EQ(ExactNumber::fromVariant(QVariant::fromValue(Currency::fromTicks(12345))), ExactNumber::ratio(12345, 10000));
    EXPECT_EQ((ExactNumber(-7) / 2).floor(), ExactNumber(-4));
    EXPECT_EQ(exact("2.5").toString(), "2.5");
    EXPECT_EQ((ExactNumber(-1) / 3).toString(), "-0.3333333333");
}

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
