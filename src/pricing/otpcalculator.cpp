#include "pricing/otpcalculator.h"

#include "pricing/otpline.h"
#include "pricing/otpratetables.h"
#include "pricing/otpstate.h"
#include "pricing/packrule.h"
#include "pricing/pricingitem.h"

namespace tarvonel {

namespace {

bool unitSaleOutsideCigarettes(const PricingItem &item, const QString &dChar)
{
    return dChar == QLatin1String("U") && item.salesCategory != 1;
}

// The kinds of percentage bases met: 1 cost bases (options 2, 3, 7), 2 the price base (option 4),
// 3 both (or option 5); the unit options change nothing.
qint64 nextOptionCalc(qint64 calc, qint64 option)
{
    switch (option) {
    case 2:
    case 3:
    case 7:
        return calc == 2 || calc == 3 ? 3 : 1;
    case 4:
        return calc == 1 || calc == 3 ? 3 : 2;
    case 5:
        return 3;
    default:
        return calc;
    }
}

} // namespace

void OtpCalculator::calcOTP(qint64 myOTP, int mySelect, const PricingItem &item, const OtpLine &line,
                            OtpState &state) const
{
    // 1-2. The row of the class in the level's rows, else the level's default row (not for cigarettes).
    std::optional<OtpRate> row = m_rates.find(mySelect, myOTP);
    if (!row && myOTP != CigaretteClass)
        row = m_rates.find(mySelect, DefaultClass);
    if (!row)
        return;

    // 3-5. Rate, option and the kinds of percentage bases met.
    ExactNumber rate(row->otpRate);
    if (myOTP == CigaretteClass)
        rate = rate / ExactNumber(200);
    state.myOtherRate = rate;
    state.myOtherOption = row->otpOption;
    state.myOtherOptionCalc = nextOptionCalc(state.myOtherOptionCalc, row->otpOption);

    // 6. The amounts by option.
    const bool unitSale = unitSaleOutsideCigarettes(item, line.dChar);
    Currency amount;
    Currency cost;
    switch (row->otpOption) {
    case 2:
        amount = cost = (rate * ExactNumber(line.wsNet)).roundMoney();
        break;
    case 3:
        amount = cost = (rate * ExactNumber(line.wsBase)).roundMoney();
        break;
    case 4:
        amount = cost = (rate * ExactNumber(line.wsPrice)).roundMoney();
        break;
    case 5:
        amount = (rate * ExactNumber(line.wsPrice)).roundMoney();
        cost = (rate * ExactNumber(line.wsBase)).roundMoney();
        break;
    case 7:
        // A percentage option with no base of its own: it taxes nothing.
        break;
    case 1:
    case 8:
        // Per ounce; option 8 taxes whole ounces, a part of an ounce counting as one.
        state.taxunits = unitSale ? item.unitOunces : item.unitOunces * ExactNumber(qint64(item.pack));
        if (row->otpOption == 8)
            state.taxunits = state.taxunits.roundUpWhole();
        amount = cost = (state.taxunits * rate).roundMoney();
        break;
    case 6:
        // Per unit: one unit of a broken case, else the units of the case.
        state.taxunits = unitSale ? ExactNumber(1) : ExactNumber(qint64(item.pack));
        amount = cost = (state.taxunits * rate).roundMoney();
        break;
    case 9:
        // The item's own taxed units, per unit of a broken case to 2 decimals.
        state.taxunits =
            unitSale ? (item.specialTaxUnits / PackRule::divisor(item.pack)).roundedTo(2) : item.specialTaxUnits;
        amount = cost = (state.taxunits * rate).roundMoney();
        break;
    default:
        // Any other option taxes the units the caller set.
        amount = cost = (state.taxunits * rate).roundMoney();
        break;
    }

    // 7. The level's pair of amounts.
    switch (mySelect) {
    case 0:
        state.OTP_amountState = amount;
        state.OTP_costState = cost;
        break;
    case 1:
        state.OTP_amountCounty = amount;
        state.OTP_costCounty = cost;
        break;
    case 2:
        state.OTP_amountCity = amount;
        state.OTP_costCity = cost;
        break;
    default:
        break;
    }
}

void OtpCalculator::taxLevels(qint64 myOTP, qint64 taxCode, qint64 countyCode, qint64 cityCode, const PricingItem &item,
                              const OtpLine &line, OtpState &state) const
{
    state.clearAmounts();
    if (taxCode != 0)
        calcOTP(myOTP, OtpRateTables::State, item, line, state);
    if (countyCode != 0)
        calcOTP(myOTP, OtpRateTables::County, item, line, state);
    if (cityCode != 0)
        calcOTP(myOTP, OtpRateTables::City, item, line, state);
}

ExactNumber OtpCalculator::lineTaxUnits(const PricingItem &item, const QString &dChar)
{
    return unitSaleOutsideCigarettes(item, dChar) ? item.cigSticks / PackRule::divisor(item.pack) : item.cigSticks;
}

qint64 OtpCalculator::otpClass(const PricingItem &item)
{
    return item.salesCategory == 1 ? CigaretteClass : qint64(item.otpClass);
}

} // namespace tarvonel
