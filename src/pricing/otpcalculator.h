#pragma once

#include "platform/exactnumber.h"

#include <QString>

namespace tarvonel {

class OtpRateTables;
struct OtpLine;
struct OtpState;
struct PricingItem;

// Computes the other-tobacco (OTP) tax of a line for the state, county and city levels from the
// customer's TaxRates_OTP rows, by the row's option (1 to 9), on the price side and the cost side.
class OtpCalculator {
public:
    static constexpr qint64 CigaretteClass = 6; // cigarettes: rates per 200 units, no default row
    static constexpr qint64 DefaultClass = 999; // the default row of a level

    explicit OtpCalculator(const OtpRateTables &rates) : m_rates(rates) {}

    // The tax of level mySelect (0 state, 1 county, 2 city) for the item's class myOTP: writes the
    // level's pair of amounts and the running state. A class with no row (and, unless it is 6,
    // no default row) leaves the level's amounts as they were.
    void calcOTP(qint64 myOTP, int mySelect, const PricingItem &item, const OtpLine &line, OtpState &state) const;

    // What the order screen does around calcOTP for a line: the six amounts to 0, then calcOTP
    // for level 0 when the order's TaxCode is not 0, 1 when its countyCode is not 0 and 2 when
    // its cityCode is not 0. The caller adds state.amountTotal() to the price and list price
    // and state.costTotal() to the cost.
    void taxLevels(qint64 myOTP, qint64 taxCode, qint64 countyCode, qint64 cityCode, const PricingItem &item,
                   const OtpLine &line, OtpState &state) const;

    // The taxed units the order screen sets before the taxes: Cig_Sticks, or Cig_Sticks / Pack
    // for a unit sale of an item outside sales category 1.
    static ExactNumber lineTaxUnits(const PricingItem &item, const QString &dChar);
    // The item's OTP class: I_Field02, or 6 for a cigarette (sales category 1).
    static qint64 otpClass(const PricingItem &item);

private:
    const OtpRateTables &m_rates;
};

} // namespace tarvonel
