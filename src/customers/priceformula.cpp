/*
 * Turns the formula dialog's typed adjustment into an exact, cent-rounded value and applies it to
 * a row's base field. exactNumber splits the text into digits and a decimal exponent and builds an
 * ExactNumber without floating point. fromDialog keeps the rounded amount or percentage factor.
 * apply adds it to the base cost or takes it off a price level, rounding once at the end.
 */
#include "customers/priceformula.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/decimaltext.h"
#include "platform/exactnumber.h"
#include "platform/valueconversions.h"

namespace tarvonel {

namespace {

// Typed decimal text as an exact number (no binary floating point between the keys and the
// rounding). A number beyond what money can hold is an overflow.
std::optional<ExactNumber> exactNumber(const QString &typed)
{
    // Both checks must accept the text. If either rejects it, fromDialog returns no formula.
    DecimalText decimal;
    if (!conv::isNumeric(typed) || !DecimalText::parse(typed, decimal))
        return std::nullopt;
    QByteArray digits = decimal.digits;
    int exponent = decimal.exponent;
    // Digits beyond the twelfth decimal cannot move a number across a cent (or, divided by 100,
    // across a hundredth): they are dropped.
    while (exponent < -12 && !digits.isEmpty()) {
        digits.chop(1);
        ++exponent;
    }
    // Leading zeros are dropped so that the size check counts only significant digits; a lone "0"
    // stays.
    while (digits.size() > 1 && digits.startsWith('0'))
        digits.remove(0, 1);
    // Digits run out only when all of them lay beyond the twelfth decimal; such a number counts as
    // 0.
    if (digits.isEmpty())
        return ExactNumber();
    // This throws rather than returning nothing. "5e17" (one digit, exponent 17) passes, while
    // "5e18" or 19 significant digits exceed 18 and are an overflow.
    if (digits.size() > 18 || exponent > 18 - int(digits.size()))
        throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
    qint64 whole = digits.toLongLong();
    if (decimal.negative)
        whole = -whole;
    // Here the exponent lies between -12 and 17, so scale is at most 10^17 and fits in qint64.
    qint64 scale = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        scale *= 10;
    // For example, digits "125" with exponent -1 become ratio(125, 10), that is 12.5.
    return exponent >= 0 ? ExactNumber(whole) * ExactNumber(scale) : ExactNumber::ratio(whole, scale);
}

} // namespace

std::optional<PriceFormula> PriceFormula::fromDialog(Base base, const QString &adjustment, bool percent)
{
    const std::optional<ExactNumber> typed = exactNumber(adjustment);
    if (!typed)
        return std::nullopt;
    PriceFormula formula;
    formula.m_base = base;
    formula.m_adjustment = percent ? Adjustment::Percent : Adjustment::Amount;
    // The percentage factor is rounded here, once, so apply multiplies every row by the already
    // rounded factor.
    formula.m_value = percent ? (*typed / ExactNumber(100)).roundMoney() : typed->roundMoney();
    return formula;
}

QString PriceFormula::fieldName() const
{
    switch (m_base) {
    case Base::Price1:
        return QStringLiteral("Price1");
    case Base::Price2:
        return QStringLiteral("Price2");
    case Base::Price3:
        return QStringLiteral("Price3");
    case Base::Price4:
        return QStringLiteral("Price4");
    // BaseCost leaves the switch and ends at the default return below.
    case Base::BaseCost:
        break;
    }
    return QStringLiteral("BaseCost");
}

QString PriceFormula::text() const
{
    const QString field = fieldName();
    // The sign mirrors apply: plus for the base cost, minus for a price level.
    const QString op = m_base == Base::BaseCost ? QStringLiteral(" + ") : QStringLiteral(" - ");
    const QString number = ExactNumber(m_value).toString();
    switch (m_adjustment) {
    case Adjustment::None:
        break;
    case Adjustment::Amount:
        return field + op + number;
    case Adjustment::Percent:
        return field + op + field + QStringLiteral(" * ") + number;
    }
    // Adjustment::None leaves the switch: the base unchanged.
    return field + QStringLiteral(" * 1");
}

std::optional<Currency> PriceFormula::apply(const QVariant &baseValue) const
{
    if (baseValue.isNull())
        return std::nullopt;
    // The field is read as Currency first, so the base is already money before exact arithmetic
    // starts.
    const ExactNumber base = ExactNumber(Currency::fromVariant(baseValue));
    ExactNumber change;
    switch (m_adjustment) {
    case Adjustment::None:
        return base.roundMoney();
    case Adjustment::Amount:
        change = ExactNumber(m_value);
        break;
    case Adjustment::Percent:
        // For example, Price1 at 10.00 with factor 0.13 gives a change of 1.30 and a result of
        // 8.70.
        change = base * ExactNumber(m_value);
        break;
    }
    // This is the only rounding step in apply.
    return (m_base == Base::BaseCost ? base + change : base - change).roundMoney();
}

} // namespace tarvonel
