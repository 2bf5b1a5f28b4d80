// A stored REAL in a CURRENCY column reads rounded to four decimals, half away from zero, after
// being taken at 15 significant digits: amounts near and far from whole ticks, small and large.
#include "platform/db/statement.h"

#include <QRandomGenerator>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

using tarvonel::db::Statement;

namespace {

// The rule worked out on the decimal text: the 15 significant digits d and the exponent x give
// d * 10^(x - 14); four decimals of that, half away from zero.
double byText(double value)
{
    const QString text = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const qsizetype e = text.indexOf('e');
    const qint64 digits = QString(text.left(e)).remove('.').toLongLong();
    const int exponent = text.mid(e + 1).toInt();
    double ticks = 0;
    if (exponent >= 10) {
        return value;
    } else if (10 - exponent <= 18) {
        qint64 divisor = 1;
        for (int i = 0; i < 10 - exponent; ++i)
            divisor *= 10;
        ticks = double(digits / divisor + (digits % divisor >= (divisor + 1) / 2 ? 1 : 0));
    }
    const double result = ticks / 10000.0;
    return value < 0 ? -result : result;
}

TEST(MoneyTicks, RoundsAsTheRuleSays)
{
    const struct {
        double stored;
        double read;
    } cases[] = {
        {9.99, 9.99},        {1.25, 1.25},         {0.00004, 0.0},
        {0.00005, 0.0001},   {-0.00005, -0.0001},  {1.23456, 1.2346},
        {-1.23454, -1.2345}, {2.50004999, 2.5},    {1234567.89015, 1234567.8902},
        {0.1 + 0.2, 0.3},    {10.0 / 3.0, 3.3333}, {-10.0 / 3.0, -3.3333},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Statement::roundToTicks(c.stored), c.read) << QString::number(c.stored, 'g', 17).toStdString();
}

TEST(MoneyTicks, AgreesWithTheRuleOnManyAmounts)
{
    QRandomGenerator random(20261214);
    for (int i = 0; i < 100000; ++i) {
        // Whole ticks as arithmetic leaves them (a little off), exact ones, and arbitrary amounts.
        const double scale = std::pow(10.0, random.bounded(0, 9));
        const double ticks = std::round(random.generateDouble() * scale * 10000.0);
        const double nudge =
            i % 3 == 0 ? 0.0 : (random.generateDouble() - 0.5) * std::pow(10.0, -random.bounded(0, 16));
        const double value = (i % 2 ? -1 : 1) * (ticks / 10000.0 + nudge);
        ASSERT_EQ(Statement::roundToTicks(value), byText(value)) << QString::number(value, 'g', 17).toStdString();
    }
}

} // namespace
