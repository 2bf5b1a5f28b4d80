#pragma once

#include "platform/currency.h"

namespace tarvonel {

// The other-tobacco tax of one line per level (state, county, city), on the price side and on
// the cost side.
struct OtpAmounts {
    Currency OTP_amountState;
    Currency OTP_amountCounty;
    Currency OTP_amountCity;
    Currency OTP_costState;
    Currency OTP_costCounty;
    Currency OTP_costCity;

    // The six amounts back to 0, before a line's levels are computed.
    void clearAmounts() { *this = OtpAmounts(); }
    Currency amountTotal() const { return OTP_amountState + OTP_amountCounty + OTP_amountCity; }
    Currency costTotal() const { return OTP_costState + OTP_costCounty + OTP_costCity; }
};

} // namespace tarvonel
