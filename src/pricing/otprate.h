#pragma once

#include "platform/currency.h"

#include <QtGlobal>

namespace tarvonel {

// One TaxRates_OTP row as the tax calculation reads it.
struct OtpRate {
    qint64 otpNumber = 0; // OTP_Number: the OTP class (999 the default of its level)
    Currency otpRate;     // OTP_Rate: a fraction, or an amount per taxed unit (per 200 for class 6)
    qint64 otpOption = 0; // OTP_Option: how the tax is computed, 1 to 9
};

} // namespace tarvonel
