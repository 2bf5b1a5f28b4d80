#pragma once

#include "platform/currency.h"
#include "platform/exactnumber.h"

#include <QtGlobal>

namespace tarvonel {

// The order screen's running state of the other-tobacco taxes: the taxed units, rate and option
// last used, the kinds of percentage bases met so far, and the tax of the line being priced per
// level on the price side and on the cost side.
struct OtpState {
    ExactNumber taxunits;         // in: as the caller set them; out: the units of options 1, 6, 8, 9
    ExactNumber myOtherRate;      // the rate used last
    qint64 myOtherOption = 0;     // the OTP_Option used last
    qint64 myOtherOptionCalc = 0; // 0 none; 1 cost bases met; 2 price base met; 3 both (never reset)

    Currency OTP_amountState;
    Currency OTP_amountCounty;
    Currency OTP_amountCity;
    Currency OTP_costState;
    Currency OTP_costCounty;
    Currency OTP_costCity;

    // The six amounts back to 0, before a line's levels are computed.
    void clearAmounts()
    {
        OTP_amountState = OTP_amountCounty = OTP_amountCity = Currency();
        OTP_costState = OTP_costCounty = OTP_costCity = Currency();
    }
    Currency amountTotal() const { return OTP_amountState + OTP_amountCounty + OTP_amountCity; }
    Currency costTotal() const { return OTP_costState + OTP_costCounty + OTP_costCity; }
};

} // namespace tarvonel
